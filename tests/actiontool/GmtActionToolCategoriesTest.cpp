/*
 * Checks the tables behind the action tool's categories: which ids each topic lists and in what
 * order, under what bit and text, and how an id maps back to its mask of categories. The tests
 * pull the lists out of a tool as vectors and compare them whole or by their ends. Two pieces of
 * global state shape the answers, the barcode engine and the registered action prototypes, so
 * tests that depend on them set them through scoped objects before building the tool. A topic's
 * list is fixed apart from the add-barcode action, while names, kind flags and the list of all
 * actions follow what is registered.
 */
#include "actiontool/GmtActionCategories.h"
#include "actiontool/GmtActionTool.h"
#include "core/localization/GStringTable.h"
#include "tests/actiontool/ActionToolTestVisitors.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVBarcodeSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers only the availability question, which is enough to make the tool list the add-barcode
// action.
class AvailableBarcodeSupport : public GOVBarcodeSupport {
public:
    bool IsAvailable() const override { return true; }
};

// Installs a barcode engine that answers available, or none, for the length of a test.
class ScopedBarcodeSupport {
public:
    explicit ScopedBarcodeSupport(bool available) {
        GOVBarcodeSupport::SetInstance(available ? new AvailableBarcodeSupport : nullptr);
    }
    // Leaves no engine installed, whatever was there before the constructor ran, so the next test
    // starts without one.
    ~ScopedBarcodeSupport() { GOVBarcodeSupport::SetInstance(nullptr); }
};

// The table starts empty, so the result holds just what the call put there; a test that cares
// about earlier contents has to call the tool directly.
std::vector<int32_t> IDs(const GmtActionTool& tool, int32_t category) {
    GTable<int32_t> out;
    tool.CategoryActionIDs(category, out);
    return std::vector<int32_t>(out.GetElements(), out.GetElements() + out.GetCount());
}

std::vector<int32_t> UniqueIDs(const GmtActionTool& tool, int32_t category) {
    GTable<int32_t> out;
    tool.CategoryActionIDsUnique(category, out);
    return std::vector<int32_t>(out.GetElements(), out.GetElements() + out.GetCount());
}

struct CategoryCase {
    int32_t bit;
    int32_t textID;
    const char* text;
    int32_t count; // without the add-barcode action
    int32_t first;
    int32_t last;
    // Counted in the list that includes the action. Add has 14 ids without it and 15 with it, and
    // index 13 puts it just before the last id, 4929; Packaging takes it at index 14, which is the
    // very end.
    int32_t barcodeIndex; // where the add-barcode action stands with a barcode engine; -1 never
};

// Texts, counts and end ids as the editor's category lists are published.
const CategoryCase kCategories[] = {
    {0x8, 11020367, "Page", 92, 4785, 4930, -1},
    {0x10, 11020368, "Text", 82, 3185, 4939, -1},
    {0x20, 11020369, "Line Art", 43, 1082, 4927, -1},
    {0x40, 11020370, "Color", 118, 2095, 4971, -1},
    {0x80, 11020371, "Image", 40, 3231, 4950, -1},
    {0x100, 11020393, "Remove", 10, 2065, 4934, -1},
    {0x200, 11020373, "Prepress", 60, 3185, 4965, -1},
    {0x400, 11020397, "Position and Size", 47, 3309, 4921, -1},
    {0x800, 11020396, "Operators", 13, 1217, 4841, -1},
    {0x1000, 11020376, "Metadata", 93, 3181, 4973, -1},
    {0x2000, 11020398, "Document", 36, 3137, 4947, -1},
    {0x4000, 11020378, "General", 60, 1113, 4962, -1},
    {0x8000, 11020392, "Add", 14, 2013, 4929, 13},
    {0x10000, 11020399, "Layers", 26, 4828, 4873, -1},
    {0x20000, 11020405, "Packaging", 14, 4845, 4881, 14},
    {0x40000, 11020406, "PDF 2.0", 39, 4935, 4962, -1},
};

TEST(GmtActionToolCategoriesTest, FixedListsWithAndWithoutBarcodeSupport) {
    for (const bool barcode : {false, true}) {
        // Declared before the tool, so the engine is in place when the tool is built and is still
        // there when the tool is destroyed.
        const ScopedBarcodeSupport support(barcode);
        const GmtActionTool tool;
        for (const CategoryCase& c : kCategories) {
            SCOPED_TRACE(std::string(c.text) + (barcode ? " with barcodes" : " without barcodes"));
            const std::vector<int32_t> ids = IDs(tool, c.bit);
            const bool gains = barcode && c.barcodeIndex >= 0;
            // An assertion that ends the test, because the checks below read the front, the back
            // and a fixed index of the list.
            ASSERT_EQ(int32_t(ids.size()), c.count + (gains ? 1 : 0));
            EXPECT_EQ(ids.front(), c.first);
            // Packaging's last id is the add-barcode action itself, so without an engine that list
            // ends in some other id and its end is not compared. Add ends in 4929 either way and
            // is compared in both passes.
            if (c.last != kGmtAddBarcodeActionID || gains) {
                EXPECT_EQ(ids.back(), c.last);
            }
            for (size_t i = 0; i < ids.size(); ++i) {
                // Catches the action in a topic that should not have it, or at a wrong place in
                // one that should.
                if (ids[i] == kGmtAddBarcodeActionID) {
                    EXPECT_TRUE(gains && int32_t(i) == c.barcodeIndex) << "at " << i;
                }
            }
            if (gains) {
                EXPECT_EQ(ids[size_t(c.barcodeIndex)], kGmtAddBarcodeActionID);
            }
        }
    }
}

TEST(GmtActionToolCategoriesTest, CategoryBitsAndTexts) {
    struct Text {
        int32_t bit;
        int32_t id;
        const char* text;
    };
    // Built in index order, the three special categories first and then the topics, so that
    // position i here matches GetActionCategory(i): 3 + 16 gives the 19 asserted below.
    std::vector<Text> expected = {
        {0x1, 11020355, "All"}, {0x2, 11020365, "Recent"}, {0x4, 11020366, "Favorites"}};
    for (const CategoryCase& c : kCategories)
        expected.push_back({c.bit, c.textID, c.text});

    ASSERT_EQ(GmtActionTool::CategoryCount(), 19);
    ASSERT_EQ(int32_t(expected.size()), GmtActionTool::CategoryCount());
    // The texts have to be registered before GetLocalizedString is asked for them in the loop.
    RegisterActionCategoryTexts();
    for (int32_t i = 0; i < GmtActionTool::CategoryCount(); ++i) {
        SCOPED_TRACE(expected[size_t(i)].text);
        const GmtActionCategory& category = GetActionCategory(i);
        EXPECT_EQ(category.mBit, expected[size_t(i)].bit);
        EXPECT_EQ(category.mTextID, expected[size_t(i)].id);
        EXPECT_EQ(GetLocalizedString(expected[size_t(i)].id), GString(expected[size_t(i)].text));
        // Compares addresses, not contents: looking up by bit and by index must lead to the same
        // table entry.
        EXPECT_EQ(FindActionCategory(category.mBit), &category);
    }
    // The last topic has bit 0x40000, which is index 18. The next bit finds nothing and gives
    // null, whereas the next index, 19, throws.
    EXPECT_EQ(FindActionCategory(0x80000), nullptr);
    EXPECT_THROW(GetActionCategory(19), std::out_of_range);
}

// A few registered actions: 3185 stands in five topics, 3309, 1049 and 4785 in two; 1046 and every
// other listed id has no action behind it.
const std::vector<TestPrototype> kSomeActions = {
    {4785, GOVisitorBase::kCheck, "Alpha"},
    {3309, GOVisitorBase::kChange, "Beta"},
    {1049, GOVisitorBase::kChange, "Beta"},
    {3185, GOVisitorBase::kSelect, "Gamma"},
    {kGmtAddBarcodeActionID, GOVisitorBase::kAdd, "Add barcode"},
};

TEST(GmtActionToolCategoriesTest, OnlyActionsTheRegistryMakesHaveNamesAndEnterAll) {
    const ScopedBarcodeSupport support(false);
    // Names and membership of the all list come from these prototypes, so they are installed
    // before the tool is built.
    const ScopedTestPrototypes actions(kSomeActions);
    const GmtActionTool tool;

    // Page, Text, Line Art, Color, Image, Prepress, Position and Size, General, in category order.
    const std::vector<int32_t> all = {4785, 3309, 1049, 3185, 3185, 3185,
                                      3185, 3185, 3309, 1049, 4785};
    // An id enters once for each topic that lists it, so duplicates stay: 3185 appears five times
    // in a row, from Text to Prepress. Ids without a registered action are left out, which cuts
    // the topics down to eleven entries.
    EXPECT_EQ(IDs(tool, GmtActionTool::kAllActions), all);

    // Unknown ids keep their place in their topic.
    const std::vector<int32_t> page = IDs(tool, 0x8);
    ASSERT_EQ(page.size(), 92u);
    EXPECT_EQ(std::vector<int32_t>(page.begin(), page.begin() + 4),
              std::vector<int32_t>({4785, 3309, 1049, 1046}));

    EXPECT_EQ(tool.GetActionName(4785), GString("Alpha"));
    EXPECT_EQ(tool.GetActionName(1049), GString("Beta"));
    EXPECT_TRUE(tool.GetActionName(1046).IsEmpty());
    EXPECT_TRUE(tool.GetActionName(4881).IsEmpty());

    struct Mask {
        int32_t id;
        int32_t mask;
    };
    // A mask joins the bits of the categories that contain the id, and 0x1 is added only for a
    // registered action. For 3309 that is 0x1, Page (0x8) and Position and Size (0x400).
    const Mask masks[] = {
        {3185, 0x1 | 0x10 | 0x20 | 0x40 | 0x80 | 0x200},
        {3309, 0x1 | 0x8 | 0x400},
        {4785, 0x1 | 0x8 | 0x4000},
        {1046, 0x8}, // listed, but in no other category: not in all
        {4881, 0},   // no barcode engine: listed nowhere
        {123456, 0},
    };
    for (const Mask& m : masks) {
        SCOPED_TRACE(m.id);
        EXPECT_EQ(tool.GetCategoryMask(m.id), m.mask);
    }
}

TEST(GmtActionToolCategoriesTest, TheAddBarcodeActionWithABarcodeEngine) {
    const ScopedBarcodeSupport support(true);
    const ScopedTestPrototypes actions(kSomeActions);
    const GmtActionTool tool;
    EXPECT_EQ(tool.GetActionName(kGmtAddBarcodeActionID), GString("Add barcode"));
    // The engine alone puts the action in its two topics, 0x8000 and 0x20000; the 0x1 comes from
    // its prototype being registered too.
    EXPECT_EQ(tool.GetCategoryMask(kGmtAddBarcodeActionID), 0x1 | 0x8000 | 0x20000);
    // Add, then Packaging, after the other topics' actions.
    const std::vector<int32_t> all = IDs(tool, GmtActionTool::kAllActions);
    // The eleven entries found without an engine, plus one each from Add and Packaging. Both
    // topics have higher bits than General, so the new entries land at 11 and 12.
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all[11], kGmtAddBarcodeActionID);
    EXPECT_EQ(all[12], kGmtAddBarcodeActionID);
}

TEST(GmtActionToolCategoriesTest, UniqueKeepsTheFirstIdOfEveryName) {
    const ScopedBarcodeSupport support(false);
    const ScopedTestPrototypes actions(kSomeActions);
    const GmtActionTool tool;
    struct Case {
        int32_t category;
        std::vector<int32_t> expected;
    };
    // The list of all actions has no nameless entry to keep, since unregistered ids never enter
    // it: its eleven entries shrink to one each for Alpha, Beta and Gamma. None of the ten ids in
    // 0x100 is registered, so only the first, 2065, remains.
    const Case cases[] = {
        // 1049 repeats the name of 3309; 1046 is the first id without a name, and every later one
        // without a name collapses into it.
        {0x8, {4785, 3309, 1046}},
        {GmtActionTool::kAllActions, {4785, 3309, 3185}},
        {0x100, {2065}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(UniqueIDs(tool, c.category), c.expected);
    }
}

TEST(GmtActionToolCategoriesTest, WhatEachCategoryValueDoesToTheOutput) {
    const ScopedBarcodeSupport support(false);
    const ScopedTestPrototypes actions(kSomeActions);
    const GmtActionTool tool;
    struct Case {
        const char* name;
        int32_t category;
        size_t count; // after starting from {7, 8}
    };
    // The value 3 joins two category bits and matches no single category, so like 0 and 0x80000 it
    // leaves the output alone. The counts of 0 need the stored recents and favourites to be empty.
    const Case cases[] = {
        {"all replaces", GmtActionTool::kAllActions, 11},
        {"recents replace", GmtActionTool::kRecentActions, 0},
        {"favourites replace", GmtActionTool::kFavoriteActions, 0},
        {"a topic appends", 0x100, 12},
        {"no category", 3, 2},
        {"zero", 0, 2},
        {"beyond the last bit", 0x80000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<int32_t> out{7, 8};
        tool.CategoryActionIDs(c.category, out);
        EXPECT_EQ(size_t(out.GetCount()), c.count);
        // Only the topic case reaches 12, the two starting values plus ten ids; the old values
        // stay in front and 2065 is the first one appended.
        if (c.count == 12) {
            EXPECT_EQ(out[0], 7);
            EXPECT_EQ(out[2], 2065);
        }
    }
}

TEST(GmtActionToolCategoriesTest, KindFlagOfActionID) {
    const ScopedTestPrototypes actions({
        {90001, GOVisitorBase::kSelect, "select"},
        {90002, GOVisitorBase::kChange, "change"},
        {90003, GOVisitorBase::kRemove, "remove"},
        {90004, GOVisitorBase::kAdd, "add"},
        {90005, GOVisitorBase::kCheck, "check"},
        {90006, GOVisitorBase::kInform, "inform"},
        {90007, GOVisitorBase::kCosmeticGroup, "group"},
        {90008, GOVisitorBase::kControl, "control"},
        {90009, GOVisitorBase::kInternal, "internal"},
        {90010, 42, "unknown kind"},
    });
    struct Case {
        int32_t id;
        int32_t flag;
    };
    // Change, remove and add share flag 2. An internal action and one of an unknown kind give 0,
    // but an id with no prototype at all, 90099, gives 1, the same as a select action.
    const Case cases[] = {{90001, 1},  {90002, 2},  {90003, 2}, {90004, 2}, {90005, 4}, {90006, 8},
                          {90007, 16}, {90008, 32}, {90009, 0}, {90010, 0}, {90099, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(KindFlagOfActionID(c.id), c.flag);
    }
}

} // namespace
