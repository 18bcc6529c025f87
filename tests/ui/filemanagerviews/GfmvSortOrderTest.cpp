// The rows of a folder stand in name order in the user's locale, whatever order the disk lists
// the files in, and entries that come later (new files, damaged files) take their place by name
// instead of being appended; a folder the user arranged by hand keeps that order.
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtOrdering.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvSetTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace viewstest;

namespace {

std::vector<std::string> SortOrderRows(const QAbstractItemModel& model, const QModelIndex& parent) {
    std::vector<std::string> out;
    for (int row = 0; row < model.rowCount(parent); ++row)
        out.push_back(model.index(row, 0, parent).data().toString().toStdString());
    return out;
}

TEST(GfmvSortOrderTest, RowsStandInNameOrderAndLaterEntriesTakeTheirPlace) {
    ViewsTestSet fixture;
    fixture.Document("root/Untitled (2).tdoc", "Untitled (2)");
    fixture.Document("root/Untitled.tdoc", "Untitled");
    fixture.Document("root/beta.tdoc", "beta");
    scratch::WriteFile(fixture.Path("root/Delta.tdoc"), "TDMG\nthe file ends early");
    GfmFileManagerSet& set = fixture.Set();
    GfmvFileTreeModel model(GfmvToolsOfSet(&set), nullptr);
    const QModelIndex root = model.index(0, 0);
    EXPECT_EQ((std::vector<std::string>{"beta", "Delta", "Untitled", "Untitled (2)"}),
              SortOrderRows(model, root));

    fixture.Document("root/Alpha.tdoc", "Alpha");
    scratch::WriteFile(fixture.Path("root/Gamma.tdoc"), "TDMG\ncut short");
    set.GetDatabase()->ResyncRootsContaining(gfmtest::Path(fixture.Root()));
    EXPECT_EQ(
        (std::vector<std::string>{"Alpha", "beta", "Delta", "Gamma", "Untitled", "Untitled (2)"}),
        SortOrderRows(model, root));
}

} // namespace
