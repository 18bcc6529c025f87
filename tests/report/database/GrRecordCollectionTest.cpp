/*
 * Record collections are tested here through four of their duties: handing out records, storing
 * and reading them, finding base records in earlier runs, and reporting changes. A collection
 * reaches its configurations through an owner, which wraps a pool and may have a parent owner.
 * Records are made on first request and written only once they hold something. Base records need
 * two links, pool to earlier pool and collection to earlier collection. Changes travel the other
 * way, from a record through its collection to the owner and on to that owner's parents, once the
 * owner is ready.
 */
#include "report/database/GrRecordCollection.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "report/database/GrRecord.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrValueNumber.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using reportconfig::ConfigurationTest;
using reportconfig::PoolOwner;

const GName kGrRecordCollectionInstances("Instances");

void GrRecordCollectionReport(GrRecord* record, int32_t object) {
    record->AddValue(kGrRecordCollectionInstances, new GrValueNumber(1),
                     GrObjectIDPtr(new GrAnyObjectID(object)));
}

// Copies the table into a vector, so that a whole list can be compared at once. The copy does not
// follow later changes of the record's links.
std::vector<GrRecord*> BaseRecords(const GrRecord* record) {
    const GTable<GrRecord*>& base = record->GetBaseRecords();
    std::vector<GrRecord*> records;
    for (int32_t i = 0; i < base.GetCount(); ++i)
        records.push_back(base[i]);
    return records;
}

TEST_F(ConfigurationTest, ACollectionKeepsOneRecordPerConfiguration) {
    PoolOwner owner(mPool);
    GrRecordCollection collection(&owner);
    GrRecordConfiguration* first = mPool.CreateConfiguration(2, false);
    GrRecordConfiguration* equal = mPool.CreateConfiguration(2, false);
    // Equal in content but two objects: the checks below show that a collection finds its records
    // by the configuration object, so each gets a record of its own.
    ASSERT_TRUE(first->Equals(*equal));
    GrRecord* record = collection.GetRecord(first);
    EXPECT_EQ(collection.GetRecord(first), record);
    EXPECT_NE(collection.GetRecord(equal), record);
    EXPECT_EQ(record->GetCollection(), &collection);
    // Records that hold nothing are left out.
    EXPECT_EQ(collection.Write(mDoc).GetCount(), 0);
    GrRecordCollectionReport(record, 1);
    // The collection now has two records, but only the one given a value is written.
    EXPECT_EQ(collection.Write(mDoc).GetCount(), 1);
}

TEST_F(ConfigurationTest, StoredRecordsReadIntoACollection) {
    PoolOwner owner(mPool);
    GrRecordCollection collection(&owner);
    GrRecordConfiguration* first = mPool.CreateConfiguration(2, false);
    GrRecordConfiguration* second = mPool.CreateConfiguration(3, false);
    GrRecordCollectionReport(collection.GetRecord(first), 1);
    GrRecordCollectionReport(collection.GetRecord(second), 2);
    const GAArray stored = collection.Write(mDoc);
    ASSERT_EQ(stored.GetCount(), 2);

    // Read with the same owner, the stored configurations lead back to the objects already in the
    // pool, which is why first and second find their records.
    GrRecordCollection read(stored, &owner);
    EXPECT_EQ(read.GetRecordCount(), 2);
    EXPECT_NE(read.FindRecord(first), nullptr);
    EXPECT_NE(read.FindRecord(second), nullptr);

    // A later record of one configuration takes the place of an earlier one.
    GrRecord other(first, nullptr);
    // Two object ids for the same value, where the record already in the collection has one. The
    // difference tells the two apart after reading.
    GrRecordCollectionReport(&other, 7);
    GrRecordCollectionReport(&other, 8);
    const GAArray twice(mDoc, GAObjectImp::kCreateDirect);
    twice.Append(collection.FindRecord(first)->Write(mDoc));
    twice.Append(other.Write(mDoc));
    GrRecordCollection replaced(twice, &owner);
    ASSERT_EQ(replaced.GetRecordCount(), 1);
    const GrRecord::ValueTable& values =
        replaced.FindRecord(first)->GetKeyValues(kGrRecordCollectionInstances);
    ASSERT_EQ(values.Count(), 1);
    // Two ids, 7 and 8, mean the later record replaced the earlier one; merging them would have
    // left three.
    EXPECT_EQ(values.ValueAt(values.Next(0))->GetCount(), 2);

    // An element that is no dictionary ends the read; what was read before stays.
    const GAArray damaged(mDoc, GAObjectImp::kCreateDirect);
    // The good element comes first, so there is something to keep when the second one throws.
    damaged.Append(stored.Get(0));
    damaged.Append(Number(5));
    // Filled by a separate call because a constructor that throws leaves no object whose records
    // could be counted.
    GrRecordCollection partly(&owner);
    EXPECT_THROW(partly.ReadRecords(damaged), GAExWrongObjectType);
    EXPECT_EQ(partly.GetRecordCount(), 1);
    EXPECT_THROW(GrRecordCollection(damaged, &owner), GAExWrongObjectType);
}

TEST_F(ConfigurationTest, RecordsFindTheirBaseRecordsInEarlierRuns) {
    // Three runs, oldest first; each pool links to the one before.
    GrConfigurationPool oldestPool;
    GrConfigurationPool previousPool;
    previousPool.SetPrevious(&oldestPool);
    mPool.SetPrevious(&previousPool);
    PoolOwner oldestOwner(oldestPool);
    PoolOwner previousOwner(previousPool);
    PoolOwner owner(mPool);
    GrRecordCollection oldest(&oldestOwner);
    GrRecordCollection previous(&previousOwner);
    GrRecordCollection current(&owner);
    // Lets the search go on past the previous run to the oldest one.
    previous.SetBase(&oldest);

    GrRecord* oldestWarning = oldest.GetRecord(oldestPool.CreateConfiguration(2, false));
    // The previous run has an equal configuration but no record of it, and a record of an error.
    previousPool.CreateConfiguration(2, false);
    GrRecord* previousError = previous.GetRecord(previousPool.CreateConfiguration(3, false));

    GrRecord* warning = current.GetRecord(mPool.CreateConfiguration(2, false));
    GrRecord* error = current.GetRecord(mPool.CreateConfiguration(3, false));
    GrRecord* ignored = current.GetRecord(mPool.CreateConfiguration(1, false));
    // Linked pools alone give no base records; the collection has to be given its base as well.
    EXPECT_TRUE(BaseRecords(warning).empty());
    EXPECT_TRUE(BaseRecords(error).empty());

    current.SetBase(&previous);
    // The previous run has the configuration but no record for it, so the search passes on to the
    // oldest run. The error is found one run back and stops there.
    EXPECT_EQ(BaseRecords(warning), std::vector<GrRecord*>{oldestWarning});
    EXPECT_EQ(BaseRecords(error), std::vector<GrRecord*>{previousError});
    // No earlier pool has a configuration equal to this one.
    EXPECT_TRUE(BaseRecords(ignored).empty());
    // A record made after the base is set is linked at once.
    GrRecord* later = current.GetRecord(mPool.CreateConfiguration(3, false));
    // Its configuration is a new object equal to that of the error above, so a new record arrives
    // at the same base record.
    EXPECT_EQ(BaseRecords(later), std::vector<GrRecord*>{previousError});

    current.SetBase(nullptr);
    // Taking the base away also undoes links that records already had.
    EXPECT_TRUE(BaseRecords(warning).empty());
}

TEST_F(ConfigurationTest, ChangesMarkReadyOwnersUpTheChain) {
    PoolOwner top(mPool);
    PoolOwner middle(mPool, &top);
    PoolOwner bottom(mPool, &middle);
    GrRecordCollection collection(&bottom);
    GrRecord* record = collection.GetRecord(mPool.CreateConfiguration(2, false));

    // Not yet ready: nothing is marked, not even the parents.
    top.SetReady(true);
    middle.SetReady(true);
    // The owner nearest to the collection decides: while it is not ready the change stops there,
    // although both parents are.
    GrRecordCollectionReport(record, 1);
    EXPECT_FALSE(bottom.IsChanged());
    EXPECT_FALSE(middle.IsChanged());
    EXPECT_FALSE(top.IsChanged());

    bottom.SetReady(true);
    // The order matters: the withdrawal removes object 2, which the first case added.
    const struct {
        const char* what;
        std::function<void()> change;
    } kCases[] = {
        {"a value", [&] { GrRecordCollectionReport(record, 2); }},
        {"a mark", [&] { record->MarkObjectID(GrObjectIDPtr(new GrAnyObjectID(3)), false); }},
        {"a withdrawal", [&] { record->RemoveObjectID(GrAnyObjectID(2)); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // All three marks are cleared for each case, so one case cannot pass on the marks of the
        // one before.
        for (PoolOwner* owner : {&top, &middle, &bottom})
            owner->SetChanged(false);
        c.change();
        EXPECT_TRUE(bottom.IsChanged());
        EXPECT_TRUE(middle.IsChanged());
        EXPECT_TRUE(top.IsChanged());
    }

    // Saved and restored flags, and a restore with nothing saved.
    bottom.SetChanged(false);
    // Saves the cleared mark, so restoring brings back false over the true set in between.
    bottom.SaveChanged();
    bottom.SetChanged(true);
    bottom.RestoreChanged();
    EXPECT_FALSE(bottom.IsChanged());
    bottom.SetChanged(true);
    // The first restore used up the saved mark, so this one leaves the current value as it is.
    bottom.RestoreChanged();
    EXPECT_TRUE(bottom.IsChanged());
}

} // namespace
