/*
 * Keeps one heap record per saved object behind a dictionary of pointers, so a reference from Find
 * or Insert outlives later growth of the dictionary, until that id is replaced or removed. Each
 * open Iteration raises a counter on the table, and adding or removing ids is refused while it is
 * above zero.
 */
#include "pdf/native/GASaveInfoTable.h"

#include "core/streams/GException.h"

#include <memory>

GASaveInfoTable::~GASaveInfoTable() {
    for (int32_t i = mRecords.Next(0); i >= 0; i = mRecords.Next(i + 1))
        delete mRecords.ValueAt(i);
}

GASaveInfo* GASaveInfoTable::Find(const GAObjectId& id) {
    GASaveInfo** record = mRecords.Find(id);
    return record ? *record : nullptr;
}

const GASaveInfo* GASaveInfoTable::Find(const GAObjectId& id) const {
    GASaveInfo* const* record = mRecords.Find(id);
    return record ? *record : nullptr;
}

GASaveInfo& GASaveInfoTable::Insert(const GAObjectId& id, const GASaveInfo& info) {
    // Copied before anything is freed, because info may be the very record being replaced.
    auto copy = std::make_unique<GASaveInfo>(info);
    if (GASaveInfo** present = mRecords.Find(id)) {
        delete *present;
        *present = copy.release();
        return **present;
    }
    RefuseWhileIterating();
    // The key keeps only what identifies the object: a record found under a changed-marked id
    // must be the same one.
    GAObjectId key;
    key.mRefWord = id.mRefWord & GAObjectId::kNumberMask;
    key.mGeneration = id.mGeneration;
    // The copy is given up only after Set returns, so an exception there still frees it.
    mRecords.Set(key, copy.get());
    return *copy.release();
}

bool GASaveInfoTable::Remove(const GAObjectId& id) {
    GASaveInfo** present = mRecords.Find(id);
    if (!present)
        return false;
    RefuseWhileIterating();
    GASaveInfo* record = *present;
    mRecords.Remove(id);
    delete record;
    return true;
}

void GASaveInfoTable::RefuseWhileIterating() const {
    if (mIterations > 0)
        throw GSimpleException(GException::kGeneral);
}

GASaveInfoTable::Iteration::Iteration(GASaveInfoTable& table) : mTable(table) {
    // A count, not a flag, so that nested walks work.
    ++mTable.mIterations;
}

GASaveInfoTable::Iteration::~Iteration() {
    --mTable.mIterations;
}

bool GASaveInfoTable::Iteration::Next() {
    if (mIndex == -2)
        return false;
    mIndex = mTable.mRecords.Next(mIndex + 1);
    if (mIndex < 0) {
        // Without this end mark, a further call would start over at the first record.
        mIndex = -2;
        return false;
    }
    return true;
}

const GAObjectId& GASaveInfoTable::Iteration::GetId() const {
    return mTable.mRecords.KeyAt(mIndex);
}

GASaveInfo& GASaveInfoTable::Iteration::GetInfo() const {
    return *mTable.mRecords.ValueAt(mIndex);
}
