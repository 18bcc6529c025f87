/*
 * Checks the static table that describes visitors by id, list, kind, creator and flags. The first
 * two tests walk the table once and compare totals and running numbers per list, so a row that is
 * added, dropped or moved shows up there. The third looks up chosen ids through
 * GOVFindVisitorIdRow and compares their fields one by one. A deliberate change to the table
 * therefore needs the expected totals here changed with it.
 */
#include "visitors/library/GOVVisitorIdTable.h"

#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(GOVVisitorIdTableTest, EveryIdOnceWithItsListAndKind) {
    const GOVVisitorIdRow* rows = GOVGetVisitorIdTable();
    ASSERT_EQ(GOVGetVisitorIdCount(), 730);
    std::set<int32_t> ids;
    std::map<GOVRegistrationList, int32_t> perList;
    std::map<int32_t, int32_t> perKind;
    for (int32_t i = 0; i < GOVGetVisitorIdCount(); ++i) {
        // insert reports false for an id already in the set, so a duplicate is named in the
        // failure.
        EXPECT_TRUE(ids.insert(rows[i].id).second) << "id " << rows[i].id << " twice";
        ++perList[rows[i].list];
        ++perKind[rows[i].kind];
    }
    const std::map<GOVRegistrationList, int32_t> kListSizes = {
        {GOVRegistrationList::kKit, 10},     {GOVRegistrationList::kEdit, 20},
        {GOVRegistrationList::kControl, 8},  {GOVRegistrationList::kChange, 279},
        {GOVRegistrationList::kCheck, 264},  {GOVRegistrationList::kInform, 11},
        {GOVRegistrationList::kSelect, 136}, {GOVRegistrationList::kFurther, 2},
    };
    // Comparing whole maps also fails for a list that has rows but is not expected. The sizes add
    // up to the 730 rows.
    EXPECT_EQ(perList, kListSizes);
    // Kinds are counted apart from lists because neither follows from the other: id 1041 is a
    // kRemove in the kChange list, and id 1205 is a kCheck in kFurther, which is why there are 265
    // checks but 264 rows in kCheck.
    const std::map<int32_t, int32_t> kKindSizes = {
        {GOVisitorBase::kChange, 256}, {GOVisitorBase::kCheck, 265},
        {GOVisitorBase::kInform, 11},  {GOVisitorBase::kSelect, 160},
        {GOVisitorBase::kRemove, 10},  {GOVisitorBase::kAdd, 17},
        {GOVisitorBase::kInternal, 1}, {GOVisitorBase::kCosmeticGroup, 1},
        {GOVisitorBase::kControl, 9},
    };
    EXPECT_EQ(perKind, kKindSizes);
}

TEST(GOVVisitorIdTableTest, PlacesAndCreatorsRunInOrderPerList) {
    const GOVVisitorIdRow* rows = GOVGetVisitorIdTable();
    std::map<GOVRegistrationList, int32_t> nextPlace;
    std::map<GOVRegistrationList, int32_t> lastCreator;
    std::map<GOVRegistrationList, int32_t> creators;
    for (int32_t i = 0; i < GOVGetVisitorIdCount(); ++i) {
        const GOVVisitorIdRow& row = rows[i];
        SCOPED_TRACE(row.id);
        // A list's counter starts at 0 when first touched, so places must run 0, 1, 2 without a
        // gap within each list, even if rows of different lists alternate.
        EXPECT_EQ(row.place, nextPlace[row.list]++);
        const auto last = lastCreator.find(row.list);
        const int32_t expectedCreator = last == lastCreator.end() ? 0 : last->second;
        // Neighbouring rows of a list share a creator or step up by one: 0, 0, 1, 2 passes, 0, 2
        // fails. A list's first row may have 0 or 1.
        EXPECT_TRUE(row.creator == expectedCreator || row.creator == expectedCreator + 1);
        // Counts each change of creator. As the numbers never fall in a valid table, this is the
        // number of different creators in the list.
        if (last == lastCreator.end() || row.creator != last->second)
            ++creators[row.list];
        lastCreator[row.list] = row.creator;
    }
    const std::map<GOVRegistrationList, int32_t> kCreators = {
        {GOVRegistrationList::kKit, 3},      {GOVRegistrationList::kEdit, 6},
        {GOVRegistrationList::kControl, 8},  {GOVRegistrationList::kChange, 232},
        {GOVRegistrationList::kCheck, 188},  {GOVRegistrationList::kInform, 11},
        {GOVRegistrationList::kSelect, 132}, {GOVRegistrationList::kFurther, 2},
    };
    EXPECT_EQ(creators, kCreators);
}

TEST(GOVVisitorIdTableTest, RowsTheListsSettle) {
    const struct {
        int32_t id;
        int32_t kind;
        const char* className;
        GOVRegistrationList list;
        // With 64 bits, 0xffffffff stays 4294967295 and cannot be confused with -1.
        int64_t flags;
        int64_t subKind;
        const char* selectClass;
        int64_t selectId;
    } kCases[] = {
        {1218, GOVisitorBase::kSelect, "GOVSelectOperator", GOVRegistrationList::kKit, 0, 1,
         nullptr, 0},
        {4882, GOVisitorBase::kControl, "GOVSplitActionList", GOVRegistrationList::kKit, 0, 3,
         nullptr, 0},
        {4342, GOVisitorBase::kInternal, "GOVSetLastAdded", GOVRegistrationList::kEdit, 0, 3,
         nullptr, 0},
        {4804, GOVisitorBase::kControl, "GOVPushCMMLevel", GOVRegistrationList::kControl,
         0xffffffff, 3, nullptr, 0},
        {10000, GOVisitorBase::kChange, "GOVChangeNothing", GOVRegistrationList::kChange, 0, 3,
         nullptr, 0},
        {1041, GOVisitorBase::kRemove, "GOVRemovePSX", GOVRegistrationList::kChange, 0x1F000, 3,
         nullptr, 0},
        {4841, GOVisitorBase::kAdd, "GOVPasteFromNamedClipboard", GOVRegistrationList::kChange,
         kGOVVisitorIdOpen, kGOVVisitorIdOpen, nullptr, 0},
        {1193, GOVisitorBase::kCheck, "GOVCheckPageBox", GOVRegistrationList::kCheck, 0x20, 3,
         "GOVSelectByPageBox", 4220},
        {1135, GOVisitorBase::kCheck, "GOVCheckColorType", GOVRegistrationList::kCheck, 0x1000, 0,
         "GOVSelectColorType", -1},
        {4753, GOVisitorBase::kCheck, "GOVCheckFileSpecKeys", GOVRegistrationList::kCheck,
         0xffffffff, 2, nullptr, 0},
        {1207, GOVisitorBase::kInform, "GOVInformColors", GOVRegistrationList::kInform, 0xffffffff,
         3, nullptr, 0},
        {4704, GOVisitorBase::kSelect, "GOVSelectRegistrationMarks", GOVRegistrationList::kSelect,
         0x5000, 1, nullptr, 0},
        {1205, GOVisitorBase::kCheck, "GOVCheckCallbackOPI", GOVRegistrationList::kFurther,
         0x1F000, 0, "GOVSelectObjectsWithOPI", 2087},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(c.id);
        // Ends the test for an id that is not found, before the row is read.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kind, c.kind);
        EXPECT_STREQ(row->className, c.className);
        EXPECT_EQ(row->list, c.list);
        EXPECT_EQ(row->flags, c.flags);
        EXPECT_EQ(row->subKind, c.subKind);
        // A row without a select class must hold a null pointer; an empty string would fail.
        if (c.selectClass)
            EXPECT_STREQ(row->selectClass, c.selectClass);
        else
            EXPECT_EQ(row->selectClass, nullptr);
        EXPECT_EQ(row->selectId, c.selectId);
    }
    EXPECT_EQ(GOVFindVisitorIdRow(10000)->nameMessage, 410330);
    EXPECT_EQ(GOVFindVisitorIdRow(1014)->place, 0);
    // An id outside the table gives nullptr, so callers have to test the result.
    EXPECT_EQ(GOVFindVisitorIdRow(4999), nullptr);
}

} // namespace
