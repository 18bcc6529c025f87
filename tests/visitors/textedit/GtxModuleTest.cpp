/*
 * Checks that starting the module makes its visitors available by id, that stopping it takes them
 * away again, and that its action and its English texts can be found while it runs. The start
 * count is shared by the whole process, so a test that runs to its end leaves it at zero for the
 * next one. CreateVisitor hands out plain pointers, which the tests own and delete through
 * unique_ptr.
 */
#include "visitors/textedit/GtxModule.h"

#include "actiontool/GmtActionTool.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/textedit/GtxFindAndReplaceText.h"
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"
#include "visitors/textedit/GtxSelectFindText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t kFindAndReplaceID = 4909;
constexpr int32_t kMergeIntoTextLinesID = 4768;
constexpr int32_t kSelectFindTextID = 4767;
// One bit of a category mask, so it is tested with & and not with ==.
constexpr int32_t kTextCategory = 0x10;

// Finds out by really creating a visitor: an id without a creator gives null. The visitor made for
// the check is deleted on return.
bool Registered(int32_t id) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
    return visitor != nullptr;
}

TEST(GtxModuleTest, OnlyTheLastStopRemovesTheCreators) {
    // With a count left over, the second stop below would not be the last one and the creators
    // would stay registered.
    ASSERT_EQ(GtxGetModuleStartCount(), 0) << "another test left the module running";
    ASSERT_FALSE(Registered(kFindAndReplaceID));
    ASSERT_TRUE(GtxModuleStart());
    ASSERT_TRUE(GtxModuleStart());
    EXPECT_EQ(GtxGetModuleStartCount(), 2);
    GtxModuleStop();
    // Two starts and one stop leave the count at 1, so the creators must still be there.
    EXPECT_TRUE(Registered(kFindAndReplaceID));
    // A visitor that is not null shows only that some creator answers to the id. The dynamic_cast
    // also proves the class, as it gives null for an unrelated type.
    std::unique_ptr<GOVisitorBase> made(CreateVisitor(kFindAndReplaceID));
    EXPECT_NE(dynamic_cast<GtxFindAndReplaceText*>(made.get()), nullptr);
    EXPECT_TRUE(Registered(kMergeIntoTextLinesID));
    std::unique_ptr<GOVisitorBase> merge(CreateVisitor(kMergeIntoTextLinesID));
    EXPECT_NE(dynamic_cast<GtxMergeIntoTextLinesVisitor*>(merge.get()), nullptr);
    std::unique_ptr<GOVisitorBase> select(CreateVisitor(kSelectFindTextID));
    EXPECT_NE(dynamic_cast<GtxSelectFindText*>(select.get()), nullptr);
    GtxModuleStop();
    EXPECT_EQ(GtxGetModuleStartCount(), 0);
    EXPECT_FALSE(Registered(kFindAndReplaceID));
    EXPECT_FALSE(Registered(kMergeIntoTextLinesID));
    EXPECT_FALSE(Registered(kSelectFindTextID));
    // A stop without a start does nothing; a new start registers again.
    GtxModuleStop();
    EXPECT_EQ(GtxGetModuleStartCount(), 0);
    ASSERT_TRUE(GtxModuleStart());
    EXPECT_TRUE(Registered(kFindAndReplaceID));
    GtxModuleStop();
}

TEST(GtxModuleTest, TheActionLibraryOffersFindAndReplaceUnderText) {
    ASSERT_TRUE(GtxModuleStart());
    {
        // The inner block ends the life of the tool, the table and the visitor before the module
        // stops.
        GmtActionTool tool;
        GTable<int32_t> all;
        tool.CategoryActionIDs(GmtActionTool::kAllActions, all);
        EXPECT_GE(all.IndexOf(kFindAndReplaceID), 0);
        EXPECT_NE(tool.GetCategoryMask(kFindAndReplaceID) & kTextCategory, 0);
        GString name;
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(kFindAndReplaceID));
        ASSERT_NE(visitor, nullptr);
        static_cast<const GOVisitorIdentity&>(*visitor).GetName(name);
        EXPECT_EQ(name, GString("Find and replace text"));
    }
    GtxModuleStop();
}

TEST(GtxModuleTest, RegistersTheModuleTextsInEnglish) {
    ASSERT_TRUE(GtxModuleStart());
    struct Case {
        int32_t id;
        const char* text;
    };
    // The lookup gives the raw text, with placeholders such as %1 or %Replacement% not yet filled
    // in.
    const Case cases[] = {
        {4510000, "Insert text"},
        {4510001, "Move text"},
        {4510002, "Stop text editing"},
        {4510050, "Find and replace text"},
        {4510051, "Replace \"%1\" with \"%2\""},
        {4510052, "Replaced text with \"%Replacement%\""},
        {4510053,
         "Find and replace text: Failed to encode \"%Replacement%\" with font %[]FontName%"},
        {4510054, "Find and replace text: Font %[]FontName% does not contain all characters "
                  "needed for \"%Replacement%\""},
        {4510055, "Find and replace text: Font license of %[]FontName% does not allow editing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GString text;
        // A missing id ends the test, as there is no text to compare; a wrong text is noted and
        // the loop goes on.
        ASSERT_TRUE(LookupLocalizedString(c.id, text));
        EXPECT_EQ(text, GString(c.text));
    }
    GtxModuleStop();
}

} // namespace
