#include "visitors/document/GAVReplacementMap.h"

GAVReplacementMap::GAVReplacementMap(int32_t sizeHint) : mIndex(sizeHint) {}

GAVReplacementMap::~GAVReplacementMap() = default;

void GAVReplacementMap::Set(const GAObject& oldObject, const GAObject& newObject) {
    const GAPinnedObject key(oldObject);
    if (const int32_t* at = mIndex.Find(key)) {
        mNew[*at] = newObject;
        return;
    }
    mIndex.Set(key, mOld.GetCount());
    mOld.Append(oldObject);
    mNew.Append(newObject);
}

const GAObject* GAVReplacementMap::Find(const GAObject& object) const {
    if (mOld.GetCount() == 0 || !object.IsValid())
        return nullptr;
    const int32_t* at = mIndex.Find(GAPinnedObject(object));
    return at ? &mNew[*at] : nullptr;
}

void GAVReplacementMap::Clear() {
    mIndex.RemoveAll();
    mOld.RemoveAll();
    mNew.RemoveAll();
}
