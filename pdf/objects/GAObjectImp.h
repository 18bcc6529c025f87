#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"
#include "pdf/objects/GAPersistentObject.h"

#include <cstdint>

class GAArrayImp;
class GABoolImp;
class GACloneStrategy;
class GADictImp;
class GADoc;
class GADocImp;
class GAEquivalenceStrategy;
class GAHashingStrategy;
class GANameImp;
class GANullImp;
class GANumberImp;
class GAObject;
class GAStreamImp;
class GAStringImp;
struct GAWalkEntry;
template <typename T>
class GTable;
template <class K>
class GSet;

// The object part of every PDF object and document implementation: what handles hold and
// count. The kind part of the same allocation is reached through the conversion of the
// object's own kind; every other conversion answers null.
class GAObjectImp : public GRefCount, public GFastAllocatable, public GAPersistentObject {
public:
    // Kind codes (GetType).
    enum : int32_t {
        kNull = 0x1,
        kBool = 0x2,
        kNumber = 0x4,
        kName = 0x8,
        kString = 0x10,
        kArray = 0x20,
        kDict = 0x40,
        kStream = 0x80,
        kDoc = 0x100,
        kReference = 0x200,
    };
    // Storage codes (GetStorage).
    enum : int32_t {
        kStorageDirect = 0,
        kStorageIndirect = 1,
        kStorageInline = 2,
    };
    // Creation kinds, handed unchanged to the object factories.
    enum : uint32_t {
        kCreateDirect = 0,
        kCreateIndirect = 1,
        kCreateInline = 2,
    };

    ~GAObjectImp() override;

    // A copy of the graph in the target document. The set holds the containers being copied, so
    // that a cycle is told apart from a sub-object that is merely shared; it may be null.
    virtual GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                               GSet<GAObjectImp*>* visited) = 0;
    virtual GAObject Clone(GACloneStrategy& strategy, const GADoc& target);
    virtual bool IsLoaded() const = 0;
    virtual int32_t GetType() const = 0;
    virtual int32_t GetStorage() const = 0;
    virtual bool IsIndirect() const = 0;
    virtual bool IsDirect() const = 0;
    virtual bool IsInline() const = 0;
    virtual bool IsCompressed() const = 0;
    virtual bool IsInXRefStream() const = 0;
    virtual void SetCompressed(bool compressed) = 0;
    virtual uint32_t GetObjNum() const = 0;
    virtual uint16_t GetGenNum() const = 0;
    virtual GADoc GetDoc() const = 0;
    virtual int32_t GetUseCount() const = 0;
    virtual bool IsEquivalent(const GAObject& other, GAEquivalenceStrategy& strategy);
    virtual uint32_t Hash(GAHashingStrategy& strategy);
    virtual void PushWalkEntries(GTable<GAWalkEntry>& stack);
    virtual GAArrayImp* AsArray();
    virtual GABoolImp* AsBool();
    virtual GADictImp* AsDict();
    virtual GADocImp* AsDoc();
    virtual GANameImp* AsName();
    virtual GANullImp* AsNull();
    virtual GANumberImp* AsNumber();
    virtual GAStreamImp* AsStream();
    virtual GAStringImp* AsString();
    virtual int64_t GetFileOffset() const = 0;
    // True only for the object part of the file-backed kinds, which all share one base: it lets
    // their containers tell their own elements apart without a type query per element.
    virtual bool IsFileBacked() const { return false; }

    // The process-wide null object: what absent entries read as and what padding inserts. It
    // is installed by the layer's initialisation and removed by its termination; null before.
    static GAObjectImp* GetSharedNull() { return sSharedNull; }
    // Takes one reference to the new object and releases the one held on the old.
    static void SetSharedNull(GAObjectImp* object);

    // Whether the object stands for null, without a virtual call for the shared null object.
    bool IsNullObject() { return this == sSharedNull || GetType() == kNull; }

private:
    static GAObjectImp* sSharedNull;
};
