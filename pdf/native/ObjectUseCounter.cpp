#include "pdf/native/ObjectUseCounter.h"

int32_t& ObjectUseCounter::Insert(const GAObjectId& id) {
    if (int32_t* count = mCounts.Find(id))
        return *count;
    mCounts.Set(id, 0);
    return *mCounts.Find(id);
}

void ObjectUseCounter::CountUses(const GTable<GTable<GAObject>>& lists, ObjectUseCounter& counter) {
    for (int32_t i = 0; i < lists.GetCount(); ++i) {
        const GTable<GAObject>& list = lists[i];
        ObjectUseCounter seen;
        for (int32_t j = 0; j < list.GetCount(); ++j) {
            const GAObjectId id = IdOf(list[j]);
            if (seen.Find(id))
                continue;
            seen.Insert(id);
            ++counter.Insert(id);
        }
    }
}

void ObjectUseCounter::SplitShared(GTable<GAObject>& list, const ObjectUseCounter& counter,
                                   GTable<GAObject>& shared) {
    ObjectUseCounter seen;
    GTable<GAObject> kept;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const GAObjectId id = IdOf(list[i]);
        if (seen.Find(id))
            continue;
        seen.Insert(id);
        const int32_t* uses = counter.Find(id);
        if (uses && *uses == 1)
            kept.Append(list[i]);
        else
            shared.Append(list[i]);
    }
    list = kept;
}

GAObjectId ObjectUseCounter::IdOf(const GAObject& object) {
    GAObjectId id;
    id.mRefWord = object.GetObjNum() & GAObjectId::kNumberMask;
    id.mGeneration = object->GetGenNum();
    return id;
}
