#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

// How many lists (pages, thumbnails) use each object, keyed by the object's id.
class ObjectUseCounter {
public:
    // The count, or null when the id was never inserted.
    const int32_t* Find(const GAObjectId& id) const { return mCounts.Find(id); }
    // Enters the id with 0 when absent; answers its count.
    int32_t& Insert(const GAObjectId& id);

    // For each list, adds 1 to the count of every object it holds, once per list.
    static void CountUses(const GTable<GTable<GAObject>>& lists, ObjectUseCounter& counter);
    // Keeps in list, in order and once each, the objects whose count is 1; the others are
    // appended to shared (once per list) and dropped from the list.
    static void SplitShared(GTable<GAObject>& list, const ObjectUseCounter& counter,
                            GTable<GAObject>& shared);
    // The id a save-info table keys the object by.
    static GAObjectId IdOf(const GAObject& object);

private:
    GDict<GAObjectId, int32_t> mCounts;
};
