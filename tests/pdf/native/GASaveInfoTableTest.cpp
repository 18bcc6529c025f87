#include "pdf/native/GASaveInfoTable.h"

#include "core/streams/GException.h"
#include "pdf/native/GANativeObjectFactory.h"

#include <gtest/gtest.h>

#include <map>

namespace {

GAObjectId ASaveInfoTableId(uint32_t refWord, uint16_t generation = 0) {
    GAObjectId id;
    id.mRefWord = refWord;
    id.mGeneration = generation;
    return id;
}

GASaveInfo Record(uint32_t number, uint32_t hash) {
    GASaveInfo info;
    info.mNewId = ASaveInfoTableId(number);
    info.mHash = hash;
    return info;
}

TEST(GASaveInfoTableTest, RecordsAreFoundByNumberAndGenerationWhateverTheFlagBits) {
    GASaveInfoTable table;
    table.Insert(ASaveInfoTableId(7), Record(7, 70));
    table.Insert(ASaveInfoTableId(7, 1), Record(7, 71));
    table.Insert(ASaveInfoTableId(8 | GAObjectId::kChangedBit), Record(8, 80));

    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Find(ASaveInfoTableId(7))->mHash, 70u);
    EXPECT_EQ(table.Find(ASaveInfoTableId(7, 1))->mHash, 71u);
    EXPECT_EQ(table.Find(ASaveInfoTableId(7 | GAObjectId::kChangedBit))->mHash, 70u);
    EXPECT_EQ(table.Find(ASaveInfoTableId(8))->mHash, 80u);
    EXPECT_EQ(table.Find(ASaveInfoTableId(7, 2)), nullptr);
    EXPECT_EQ(table.Find(ASaveInfoTableId(9)), nullptr);

    // A second insert replaces the record; the table keeps one per object.
    table.Insert(ASaveInfoTableId(7 | GAObjectId::kChangedBit), Record(7, 700));
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Find(ASaveInfoTableId(7))->mHash, 700u);

    EXPECT_TRUE(table.Remove(ASaveInfoTableId(7)));
    EXPECT_FALSE(table.Remove(ASaveInfoTableId(7)));
    EXPECT_EQ(table.Find(ASaveInfoTableId(7)), nullptr);
    EXPECT_EQ(table.Count(), 2);
}

TEST(GASaveInfoTableTest, IterationVisitsEveryRecordOnceAndRefusesNewKeysMeanwhile) {
    GASaveInfoTable table;
    for (uint32_t n = 1; n <= 300; ++n)
        table.Insert(ASaveInfoTableId(n), Record(n, n * 3));

    std::map<uint32_t, int> seen;
    {
        GASaveInfoTable::Iteration it(table);
        while (it.Next()) {
            ++seen[it.GetId().GetNumber()];
            EXPECT_EQ(it.GetInfo().mHash, it.GetId().GetNumber() * 3);
            // Changing a record in place, or replacing it, keeps every record where it is.
            it.GetInfo().mOffset = 1;
            table.Insert(it.GetId(), it.GetInfo());
        }
        EXPECT_FALSE(it.Next());
        EXPECT_THROW(table.Insert(ASaveInfoTableId(1000), Record(1000, 0)), GException);
        EXPECT_THROW(table.Remove(ASaveInfoTableId(1)), GException);
        EXPECT_EQ(table.Count(), 300);
    }
    ASSERT_EQ(seen.size(), 300u);
    for (const auto& entry : seen)
        EXPECT_EQ(entry.second, 1) << entry.first;

    // Once the iteration is over the table grows again.
    table.Insert(ASaveInfoTableId(1000), Record(1000, 0));
    EXPECT_TRUE(table.Remove(ASaveInfoTableId(1)));
    EXPECT_EQ(table.Count(), 300);
    EXPECT_EQ(table.Find(ASaveInfoTableId(2))->mOffset, 1);
}

TEST(GASaveInfoTableTest, CopiedEntriesCarryEveryFieldAndReplaceTheTargetsOwn) {
    GASaveInfoTable source;
    GASaveInfo info = Record(4, 44);
    info.mOffset = 1234567890123;
    info.mObjStmNumber = 9;
    info.mObjStmIndex = 3;
    info.mSection = 2;
    info.mGroupIndex = 5;
    info.mIndexInGroup = 6;
    info.mMerged = 1;
    info.mFirstPass = 1;
    info.mInFile = 1;
    info.mReferences.Append(ASaveInfoTableId(5));
    info.mReferences.Append(ASaveInfoTableId(6, 2));
    source.Insert(ASaveInfoTableId(4), info);
    source.Insert(ASaveInfoTableId(5), Record(5, 55));

    GASaveInfoTable target;
    target.Insert(ASaveInfoTableId(4), Record(40, 0));
    target.Insert(ASaveInfoTableId(8), Record(8, 88));
    GANativeObjectFactory::CopySaveEntries(target, source);

    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.Find(ASaveInfoTableId(8))->mHash, 88u);
    EXPECT_EQ(target.Find(ASaveInfoTableId(5))->mHash, 55u);
    const GASaveInfo* copy = target.Find(ASaveInfoTableId(4));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mNewId, ASaveInfoTableId(4));
    EXPECT_EQ(copy->mOffset, 1234567890123);
    EXPECT_EQ(copy->mObjStmNumber, 9u);
    EXPECT_EQ(copy->mObjStmIndex, 3u);
    EXPECT_EQ(copy->mSection, 2);
    EXPECT_EQ(copy->mGroupIndex, 5);
    EXPECT_EQ(copy->mIndexInGroup, 6);
    EXPECT_EQ(copy->mMerged, 1);
    EXPECT_EQ(copy->mFirstPass, 1);
    EXPECT_EQ(copy->mInFile, 1);
    EXPECT_EQ(copy->mHash, 44u);
    ASSERT_EQ(copy->mReferences.GetCount(), 2);
    EXPECT_EQ(copy->mReferences[1], ASaveInfoTableId(6, 2));

    // The copy is the target's own: the source can go.
    source.Find(ASaveInfoTableId(4))->mReferences.RemoveAll();
    EXPECT_EQ(copy->mReferences.GetCount(), 2);
}

} // namespace
