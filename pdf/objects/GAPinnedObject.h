#pragma once

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

// Names one object by an identity that survives unloading. An indirect object is held by its
// document and id (and counts as a use in the document's factory while the pin lives); any
// other object is held itself. Pins are keys of the walks' visited sets and the clone maps.
class GAObjectFactory;

class GAPinnedObject {
public:
    explicit GAPinnedObject(const GAObject& object);
    GAPinnedObject(const GAPinnedObject& other);
    GAPinnedObject& operator=(const GAPinnedObject& other);
    ~GAPinnedObject();

    // The pinned object, loaded again through the factory when it is indirect; null once its
    // document is closed.
    GAObject GetObject() const;

    const GAObjectId& GetId() const { return mId; }

    uint32_t Hash() const;
    bool operator==(const GAPinnedObject& other) const;
    bool operator!=(const GAPinnedObject& other) const { return !(*this == other); }

private:
    GAObjectFactory* OpenFactory() const;
    void AddUse() const;
    void RemoveUse() const;

    GADoc mDoc;
    GAObject mObject;
    GAObjectId mId;
};
