/*
 * Keeps one owned record per configuration pointer, creates records on request, reads them from a
 * stored array and writes back those that hold something. To link a record to older databases, its
 * configuration is translated into counterparts, and these are looked up along the chain of bases.
 * GetRecord links a new record at once, and SetBase links again every record already held. The
 * owner and the base are plain pointers that the destructor leaves alone.
 */
#include "report/database/GrRecordCollection.h"

#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordCollectionParent.h"
#include "report/database/GrRecordConfiguration.h"

#include <memory>

GrRecordCollection::GrRecordCollection(GrRecordCollectionParent* owner)
    : mOwner(owner), mRecords(5), mBase(nullptr) {}

// Delegating: when reading fails the destructor runs and deletes the records read so far.
GrRecordCollection::GrRecordCollection(const GAArray& stored, GrRecordCollectionParent* owner)
    : GrRecordCollection(owner) {
    ReadRecords(stored);
}

GrRecordCollection::~GrRecordCollection() {
    // Next gives the first occupied slot from its argument on and a negative number when none is
    // left.
    for (int32_t i = mRecords.Next(0); i >= 0; i = mRecords.Next(i + 1))
        delete mRecords.ValueAt(i);
}

GAArray GrRecordCollection::Write(const GADoc& document) {
    const GAArray array(document, GAObjectImp::kCreateDirect);
    for (int32_t i = mRecords.Next(0); i >= 0; i = mRecords.Next(i + 1)) {
        // A record with nothing to store gives the PDF null object, for which AsDict is null, so
        // it leaves no entry in the array.
        const GAObject stored = mRecords.ValueAt(i)->Write(document);
        if (stored->AsDict())
            array.Append(stored);
    }
    return array;
}

GrRecord* GrRecordCollection::GetRecord(GrRecordConfiguration* configuration) {
    if (GrRecord* found = FindRecord(configuration))
        return found;
    // The unique_ptr owns the record until the dictionary holds it, so an exception while linking
    // or in Set frees it.
    auto record = std::make_unique<GrRecord>(configuration, this);
    LinkBaseRecords(*record);
    mRecords.Set(configuration, record.get());
    return record.release();
}

GrRecord* GrRecordCollection::FindRecord(GrRecordConfiguration* configuration) const {
    GrRecord* const* found = mRecords.Find(configuration);
    return found ? *found : nullptr;
}

void GrRecordCollection::ReadRecords(const GAArray& stored) {
    if (!stored.IsValid())
        return;
    for (int32_t i = 0; i < stored.GetCount(); ++i) {
        const GADict dict(stored.Get(i));
        // The new record is complete before the dictionary is touched, so a throw here also keeps
        // an earlier record it would have replaced. Records read here have no base records until
        // SetBase or LinkBaseRecords runs.
        auto record = std::make_unique<GrRecord>(dict, this);
        GrRecordConfiguration* configuration = record->GetConfiguration();
        if (GrRecord** earlier = mRecords.Find(configuration)) {
            delete *earlier;
            *earlier = record.release();
        } else {
            mRecords.Set(configuration, record.get());
            record.release();
        }
    }
}

void GrRecordCollection::SetBase(GrRecordCollection* base) {
    mBase = base;
    // With a null base LinkBaseRecords gives each record an empty table, which drops its old
    // links.
    for (int32_t i = mRecords.Next(0); i >= 0; i = mRecords.Next(i + 1))
        LinkBaseRecords(*mRecords.ValueAt(i));
}

void GrRecordCollection::LinkBaseRecords(GrRecord& record) {
    GTable<GrRecord*> baseRecords;
    if (mBase) {
        GTable<GrRecordConfiguration*> counterparts;
        record.GetConfiguration()->GetCounterparts(counterparts);
        for (int32_t i = 0; i < counterparts.GetCount(); ++i)
            mBase->FindBaseRecords(counterparts[i], baseRecords);
    }
    record.SetBaseRecords(baseRecords);
}

void GrRecordCollection::FindBaseRecords(GrRecordConfiguration* configuration,
                                         GTable<GrRecord*>& out) const {
    // The bases form a chain over older databases; walked as a loop so that its length costs
    // no stack.
    for (const GrRecordCollection* at = this; at; at = at->mBase) {
        GTable<GrRecordConfiguration*> collected;
        at->CollectCounterparts(configuration, collected);
        for (int32_t i = 0; i < collected.GetCount(); ++i) {
            if (GrRecord* record = at->FindRecord(collected[i]))
                out.Append(record);
        }
        // The walk goes on to an older database only while the nearer ones have given nothing.
        if (out.GetCount() > 0)
            return;
    }
}

void GrRecordCollection::CollectCounterparts(GrRecordConfiguration* configuration,
                                             GTable<GrRecordConfiguration*>& out) const {
    const GrConfigurationPool& pool = mOwner->GetConfigurationPool();
    GTable<GrRecordConfiguration*> stack;
    stack.Append(configuration);
    while (stack.GetCount() > 0) {
        GrRecordConfiguration* at = stack[stack.GetCount() - 1];
        stack.RemoveLast();
        // A member of this database's pool is an answer and is not followed further. Say A belongs
        // to the newest database, its counterpart B to the one before, and B's counterpart C to
        // the oldest: asked for A, the middle collection gives B, and the oldest goes through B to
        // C.
        if (pool.Contains(at)) {
            out.Append(at);
            continue;
        }
        GTable<GrRecordConfiguration*> counterparts;
        at->GetCounterparts(counterparts);
        for (int32_t i = 0; i < counterparts.GetCount(); ++i) {
            bool onStack = false;
            for (int32_t s = 0; s < stack.GetCount() && !onStack; ++s)
                onStack = stack[s] == counterparts[i];
            if (!onStack)
                stack.Append(counterparts[i]);
        }
    }
}

void GrRecordCollection::CompactRecords() {
    for (int32_t i = mRecords.Next(0); i >= 0; i = mRecords.Next(i + 1)) {
        mRecords.ValueAt(i)->RemoveDuplicateIDs();
        mRecords.ValueAt(i)->RemoveIncompleteIDs();
    }
}

void GrRecordCollection::ResolveObjectIDs() {
    for (int32_t i = mRecords.Next(0); i >= 0; i = mRecords.Next(i + 1))
        mRecords.ValueAt(i)->ResolveObjectIDs();
}
