#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GADict;
class GBuffer;
class GOFunction;
class GString;

// A read-only view of a halftone dictionary or stream (an ExtGState's /HT, or a component of a
// type 5 halftone), made and cached per object by the object factory. Screens and threshold
// arrays are not interpreted; only the keys below are read.
class GOHalftone : public GRefCount, public GFastAllocatable {
public:
    explicit GOHalftone(const GAObject& object);
    ~GOHalftone() override;
    GOHalftone(const GOHalftone&) = delete;
    GOHalftone& operator=(const GOHalftone&) = delete;

    GAObject GetPDFObject() const { return mObject; }
    // The dictionary itself, or a stream's dictionary; GAExWrongObjectType for anything else.
    GADict GetDict() const;
    // /HalftoneType; GAExWrongObjectType when it is missing or no number.
    int32_t GetHalftoneType() const;
    // /HalftoneName as text when it is a string; empty otherwise.
    GString GetHalftoneName() const;
    // The factory's function for /TransferFunction (borrowed), null when it is missing or null;
    // GOSimpleException 1122001 when the factory makes no function of it.
    GOFunction* GetTransferFunction() const;
    // Every key but Type, HalftoneType and HalftoneName, in the dictionary's order.
    void GetComponentKeys(GTable<GBuffer>& keys) const;
    // The factory's halftone for the key's value (borrowed), null when the key is absent.
    GOHalftone* GetComponent(const GBuffer& key) const;

private:
    GAObject mObject;
};
