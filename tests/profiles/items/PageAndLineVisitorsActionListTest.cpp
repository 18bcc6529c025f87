// An action list holding the page-count check and the line-width change, the visitors the
// page-count and line-weight items make: saved, checked by qpdf and read back alike.

#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The visitors write their headers into item records of a new list, and after saving, fresh
// visitors read them from a second file object, so the values can only have come through the file.
TEST(PageAndLineVisitorsActionListTest, SavesPassesQpdfAndReopensEqual) {
    QZV_NEED_TOOLS("qpdf");
    scratch::ScratchFolder folder;
    const std::string native = folder.Path("checkpoint.oal");
    {
        // The inner scope destroys the writing file object before qpdf and the second object open
        // the same path.
        GmActionListFile file(recordfile::PathOf(native), true);
        GmActionList* list = file.GetActionList();
        ASSERT_NE(list, nullptr);
        list->SetName(GString("Pages and lines"));
        GOVCheckNumPages check(9, 4);
        GOVChangeLineWidth change(0.3);
        // The item is appended first, as GetItemRecord needs an existing index. The record then
        // refers to the item in the list, so WriteHeader needs no step to put it back.
        list->AppendItem();
        GOTaggedRecord first(false, false);
        list->GetItemRecord(0, first);
        check.WriteHeader(first);
        list->AppendItem();
        GOTaggedRecord second(false, false);
        list->GetItemRecord(1, second);
        change.WriteHeader(second);
        ASSERT_TRUE(file.Save());
    }
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + native + "'", &output), 0) << output;

    const GmActionListFile reopened(recordfile::PathOf(native), false);
    ASSERT_TRUE(reopened.IsValid());
    const GmActionList* list = reopened.GetActionList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ItemCount(), 2);
    GString name;
    list->GetName(name);
    EXPECT_EQ(name, GString("Pages and lines"));

    GOTaggedRecord first(false, false);
    list->GetItemRecord(0, first);
    int32_t id = 0;
    ASSERT_TRUE(first.ReadLong(GOTaggedRecord::kTagID, id));
    EXPECT_EQ(id, 1163);
    // Built with 1 and 1, so the 9 and 4 below must come from the record.
    GOVCheckNumPages check(1, 1);
    ASSERT_TRUE(check.ReadHeader(first));
    EXPECT_EQ(check.GetRequirement(), 9);
    EXPECT_EQ(check.GetNumber(), 4);

    GOTaggedRecord second(false, false);
    list->GetItemRecord(1, second);
    // The id variable is used again; the assertion stops the test on a failed read, before the old
    // 1163 could be compared.
    ASSERT_TRUE(second.ReadLong(GOTaggedRecord::kTagID, id));
    EXPECT_EQ(id, 1010);
    GOVChangeLineWidth change(10.0);
    ASSERT_TRUE(change.ReadHeader(second));
    // Allows only rounding in the last places of a double: 0.3 kept in single precision would come
    // back as about 0.300000012 and fail.
    EXPECT_DOUBLE_EQ(change.GetRequiredWidth(), 0.3);
}

} // namespace
