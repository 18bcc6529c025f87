#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAPinnedObject.h"

#include <cstdint>

// Old objects and the objects of the same document that take their places, in the order they
// were entered. Objects are told apart by identity (an indirect object by its document and
// number), never by content, so a direct copy of an old object is not one of its keys.
class GAVReplacementMap {
public:
    explicit GAVReplacementMap(int32_t sizeHint = 5);
    ~GAVReplacementMap();

    // A key entered again keeps its place and takes the new replacement.
    void Set(const GAObject& oldObject, const GAObject& newObject);
    // Null when the object is not a key; the answer lives until the next Set or Clear.
    const GAObject* Find(const GAObject& object) const;
    bool Contains(const GAObject& object) const { return Find(object) != nullptr; }
    int32_t GetCount() const { return mOld.GetCount(); }
    bool IsEmpty() const { return mOld.GetCount() == 0; }
    const GAObject& GetOld(int32_t index) const { return mOld[index]; }
    const GAObject& GetNew(int32_t index) const { return mNew[index]; }
    void Clear();

private:
    GDict<GAPinnedObject, int32_t> mIndex;
    GTable<GAObject> mOld;
    GTable<GAObject> mNew;
};
