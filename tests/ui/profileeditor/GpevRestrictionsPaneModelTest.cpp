/*
 * Tests the two-column table model that shows a profile's restrictions, with the name in column 0
 * and the reuse flag in column 1. The restrictions tool owns the data: tests add, rename and
 * remove there and watch the model's signals follow, while check boxes and setData() go the other
 * way and write the flag into the tool. Rows are tied to restriction ids, which stay the same when
 * a removal shifts the rows. The model must outlive the tester, spies and boxes attached to it,
 * hence the order of the declarations.
 */
#include "ui/profileeditor/GpevRestrictionsPaneModel.h"

#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileeditor/GpevRestrictionOptimizeCheckboxDelegate.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The profile model under the widget library, as the editor starts it.
class GpevRestrictionsPaneModelTest : public profileeditortest::EditorLibrariesTest {
protected:
    // Makes a new profile file and opens it on each call, so a test calls this once and keeps the
    // reference.
    GpetRestrictionsTool& Restrictions() {
        MakeProfile("restricted.vpp", 3, 0);
        return *Open("restricted.vpp").GetRestrictionsTool();
    }

    // Reads the ids through the model's UserRole data, in row order, so the result can be compared
    // directly with the ids the tool handed out.
    static std::vector<int32_t> RowIDs(const GpevRestrictionsPaneModel& model) {
        std::vector<int32_t> ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids.push_back(model.index(row, 0).data(Qt::UserRole).toInt());
        return ids;
    }
};

TEST_F(GpevRestrictionsPaneModelTest, BuiltInRestrictionGivesNoRow) {
    QZV_NEED_TOOLS("python3");
    GpetRestrictionsTool& tool = Restrictions();
    GpevRestrictionsPaneModel model(tool);
    // The tester checks the model's consistency now and again at each signal it sends; in Fatal
    // mode a breach aborts the program instead of failing one expectation.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_FALSE(model.index(0, 0).isValid());
    // The id -1 stands for the built-in restriction. It exists in the tool but has no row, so its
    // index must be invalid.
    EXPECT_FALSE(model.IndexOfRestriction(-1, 0).isValid());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString("Restriction"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString("Reuse selection"));
    EXPECT_TRUE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .startsWith("If checked, the Preflight engine"));
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
}

TEST_F(GpevRestrictionsPaneModelTest, RowsFollowTheTool) {
    QZV_NEED_TOOLS("python3");
    GpetRestrictionsTool& tool = Restrictions();
    GpevRestrictionsPaneModel model(tool);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const int32_t first = tool.Add();
    const int32_t second = tool.Add();
    const int32_t third = tool.Add();
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(RowIDs(model), (std::vector<int32_t>{first, second, third}));

    // The spy starts after the three additions, so the count of one belongs to the rename alone.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    tool.Rename(second, GString("Spot areas"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 0));
    // Argument 2 of dataChanged is the list of changed roles. A rename reports the display role
    // only, so views need not reread the flag.
    EXPECT_EQ(changed[0][2].value<QVector<int>>(), QVector<int>{Qt::DisplayRole});

    struct Case {
        const char* name;
        int row;
        QString display;
        bool hasTip;
    };
    // Row 0 was never renamed and shows a fallback text without a tool tip; a restriction with a
    // name of its own has one.
    const Case cases[] = {{"unnamed", 0, "Untitled", false}, {"named", 1, "Spot areas", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex name = model.index(c.row, 0);
        EXPECT_EQ(name.data(Qt::DisplayRole).toString(), c.display);
        EXPECT_EQ(name.data(Qt::ToolTipRole).isValid(), c.hasTip);
        // The flag is given under the edit role and the display role stays empty, so no text is
        // drawn where the check box sits.
        EXPECT_EQ(model.index(c.row, 1).data(Qt::EditRole), QVariant(false));
        EXPECT_FALSE(model.index(c.row, 1).data(Qt::DisplayRole).isValid());
        EXPECT_FALSE(name.data(Qt::EditRole).isValid());
        EXPECT_TRUE(model.flags(model.index(c.row, 1)) & Qt::ItemIsEditable);
        EXPECT_FALSE(model.flags(name) & Qt::ItemIsEditable);
        int32_t id = 0;
        EXPECT_TRUE(model.RestrictionIdOf(name, id));
        EXPECT_EQ(id, c.row == 0 ? first : second);
    }
    int32_t id = 0;
    EXPECT_FALSE(model.RestrictionIdOf(QModelIndex(), id));
}

TEST_F(GpevRestrictionsPaneModelTest, CheckBoxesWriteTheFlagAndSurviveRemovals) {
    QZV_NEED_TOOLS("python3");
    GpetRestrictionsTool& tool = Restrictions();
    GpevRestrictionsPaneModel model(tool);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The braces of an initializer list are evaluated from left to right, so ids[0] to ids[2]
    // match rows 0 to 2.
    const int32_t ids[] = {tool.Add(), tool.Add(), tool.Add()};
    QWidget host;
    std::vector<GpevRestrictionOptimizeCheckboxDelegate*> boxes;
    for (const int32_t id : ids)
        boxes.push_back(new GpevRestrictionOptimizeCheckboxDelegate(&host, &model, id));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The click passes from the box through the model into the tool, and the model then reports
    // column 1 of that row.
    boxes[1]->GetCheckBox()->click();
    EXPECT_TRUE(tool.GetReuseSelection(ids[1]));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 1));
    EXPECT_EQ(changed[0][2].value<QVector<int>>(), (QVector<int>{Qt::DisplayRole, Qt::EditRole}));
    EXPECT_FALSE(boxes[0]->GetCheckBox()->isChecked());
    // Setting the value already held succeeds but sends no signal; otherwise a box that answers
    // dataChanged by setting its state could go round in circles.
    EXPECT_TRUE(model.setData(model.index(1, 1), true, Qt::EditRole));
    EXPECT_EQ(changed.count(), 1) << "the same state sends nothing";

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    tool.Remove(ids[0]);
    ASSERT_EQ(removed.count(), 1);
    // Arguments 1 and 2 of rowsRemoved are the first and last row removed, here 0 and 0 for a
    // single row.
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(removed[0][2].toInt(), 0);
    EXPECT_EQ(RowIDs(model), (std::vector<int32_t>{ids[1], ids[2]}));
    EXPECT_TRUE(boxes[1]->GetCheckBox()->isChecked());
    // This box was made when its restriction stood in row 2, which is now row 1. It must find its
    // row by id; a remembered row number would point past the end.
    boxes[2]->GetCheckBox()->setChecked(true);
    EXPECT_TRUE(tool.GetReuseSelection(ids[2]));
    boxes[1]->GetCheckBox()->setChecked(false);
    EXPECT_FALSE(tool.GetReuseSelection(ids[1]));
    EXPECT_TRUE(boxes[2]->GetCheckBox()->isChecked());
}

TEST_F(GpevRestrictionsPaneModelTest, OnlyTheFlagCanBeSet) {
    QZV_NEED_TOOLS("python3");
    GpetRestrictionsTool& tool = Restrictions();
    GpevRestrictionsPaneModel model(tool);
    const int32_t id = tool.Add();
    tool.Rename(id, GString("Images"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    struct Case {
        const char* name;
        int column;
        int role;
    };
    // Each case misses the one writable pair, column 1 with the edit role, in either the column or
    // the role.
    const Case cases[] = {{"display role", 1, Qt::DisplayRole},
                          {"name column", 0, Qt::EditRole},
                          {"check role", 1, Qt::CheckStateRole}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(model.setData(model.index(0, c.column), true, c.role));
    }
    EXPECT_FALSE(model.setData(QModelIndex(), true, Qt::EditRole));
    EXPECT_FALSE(tool.GetReuseSelection(id));
    EXPECT_EQ(model.index(0, 0).data().toString(), QString("Images"));
    // A refused change must also be silent. The spy was made after the rename, so that signal is
    // not counted.
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
