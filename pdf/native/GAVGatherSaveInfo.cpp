/*
 * Enters a record in the save table for each indirect, non-null object visited, under its number
 * and generation. The key path has a base slot plus one for each open dictionary or array, and
 * VisitObject reads the innermost slot to decide on the first-pass mark.
 */
#include "pdf/native/GAVGatherSaveInfo.h"

#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"

namespace {

GAObjectId GAVGatherSaveInfoIdOf(GAObjectImp* object) {
    GAObjectId id;
    id.mRefWord = object->GetObjNum() & GAObjectId::kNumberMask;
    id.mGeneration = object->GetGenNum();
    return id;
}

} // namespace

GAVGatherSaveInfo::GAVGatherSaveInfo(GASaveInfoTable& table, int32_t hashFlag)
    : mTable(table), mHashFlag(hashFlag) {
    mKeyPath.Append(GName());
}

GAVGatherSaveInfo::~GAVGatherSaveInfo() = default;

void GAVGatherSaveInfo::VisitDictKey(const GName& key) {
    if (mKeyPath.GetCount() > 0)
        mKeyPath[mKeyPath.GetCount() - 1] = key;
}

void GAVGatherSaveInfo::VisitDict(const GADict& dict) {
    // Recording comes before the new slot is added, so the innermost key is still the one that led
    // here. It also has to precede the Find below, which marks the record just made.
    VisitObject(dict);
    if (!dict.IsDirect() && dict.GetCount() == 0) {
        if (GASaveInfo* record = mTable.Find(GAVGatherSaveInfoIdOf(dict.GetImp())))
            record->mFirstPass = 1;
    }
    mKeyPath.Append(GName());
}

void GAVGatherSaveInfo::VisitArray(const GAArray& array) {
    VisitObject(array);
    // The new slot covers the array's key: an indirect array under Fields is marked by that key,
    // its elements are not.
    mKeyPath.Append(GName());
}

void GAVGatherSaveInfo::LeaveDict(const GADict&) {
    PopKey();
}

void GAVGatherSaveInfo::LeaveArray(const GAArray&) {
    PopKey();
}

void GAVGatherSaveInfo::PopKey() {
    if (mKeyPath.GetCount() > 0)
        mKeyPath.RemoveLast();
}

void GAVGatherSaveInfo::VisitObject(const GAObject& object) {
    static const GName kFields("Fields");
    static const GName kAnnots("Annots");
    if (object.IsDirect() || object.IsNull())
        return;
    GAObjectImp* imp = object.GetImp();
    const GAObjectId id = GAVGatherSaveInfoIdOf(imp);
    GASaveInfo record;
    // The new id starts out as the object's present one.
    record.mNewId = id;
    if (mKeyPath.GetCount() > 0) {
        const GName& last = mKeyPath[mKeyPath.GetCount() - 1];
        if (last == kFields || last == kAnnots)
            record.mFirstPass = 1;
    }
    if (mHashFlag != 0) {
        // An object without a native implementation still gets its record, just without hash and
        // references.
        if (GAObjectNativeImp* native = GAObjectNativeImp::FromObject(imp)) {
            GADuplicateHasher hasher;
            native->HashInto(hasher);
            record.mHash = hasher.GetSeed();
            record.mReferences = hasher.GetReferences();
        }
    }
    mTable.Insert(id, record);
}
