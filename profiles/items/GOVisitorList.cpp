/*
 * Fills, clones, empties and hands over a table of visitor pointers, where the owning flag matters
 * only in DeleteAll.
 */
#include "profiles/items/GOVisitorList.h"

#include "visitors/framework/GOVisitorBase.h"

void GOVisitorList::Add(GOVisitorBase* visitor) {
    mVisitors.Append(visitor);
}

void GOVisitorList::AddAll(const GTable<GOVisitorBase*>& visitors) {
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        mVisitors.Append(visitors[i]);
}

void GOVisitorList::AddClones(const GOVisitorList& other) {
    // Counted first: the other list may be this one.
    const int32_t count = other.mVisitors.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GOVisitorBase* visitor = other.mVisitors[i];
        mVisitors.Append(visitor ? visitor->Clone() : nullptr);
    }
}

void GOVisitorList::DeleteAll() {
    if (mOwning)
        mVisitors.DeleteAll();
    else
        mVisitors.RemoveAll();
}

GTable<GOVisitorBase*> GOVisitorList::Release() {
    GTable<GOVisitorBase*> out = mVisitors;
    // This only forgets the pointers, so the visitors live on in the returned table and even an
    // owning list no longer deletes them.
    mVisitors.RemoveAll();
    return out;
}
