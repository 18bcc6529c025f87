// The colour, separation, wrong-tint, text, ink-coverage, transparency and rendering panes as a
// user reaches them: the check's row in its category added with a double-click, one widget
// changed, OK, the file saved, and the saved record read back with pikepdf.
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The type, which box the user clicks (in the fix part, else the first or the last of the
// check part) and the bool it turns on; 0: the pane has no box, OK keeps the defaults.
enum ColorPanesWhere { kFix, kFirstCheck, kLastCheck, kNone };
// A key of 0 skips the search of the saved record, so such a row only proves that the pane opens,
// that OK is accepted and that the profile saves.
struct ColorPanesCase {
    int32_t type;
    ColorPanesWhere where;
    int32_t key;
};

// One window is open at a time. It is a member rather than a local of the loop, so that TearDown
// can still close it when a failed ASSERT leaves SaveOneBoxEach early.
class ColorPanesThroughTheEditorTest : public profileeditortest::EditorLibrariesTest {
protected:
    void TearDown() override {
        // The window goes before the base fixture, because its tool was built on the raw mSet
        // pointer. After a run without failures the loop has already reset it and this does
        // nothing.
        mWindow.reset();
        ProfileEditorTest::TearDown();
    }

    // The item records of the saved profile as pikepdf reads them.
    std::string Records(const std::string& name) {
        // Starting at -1 makes the check below fail if the command never reports a status.
        int status = -1;
        const std::string out = profilefixture::Shell(
            std::string(pikepdffixtures::kPython) +
                " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py profile " +
                profilefixture::Quote(mFolder.Native(name)),
            &status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    // Each case gets its own file, so type 8 is saved as pane-8.vpp and no case sees the items of
    // another. A failed ASSERT returns from this helper, which leaves the remaining cases of the
    // list unrun; SCOPED_TRACE puts the type into the failure message.
    void SaveOneBoxEach(const std::vector<ColorPanesCase>& cases) {
        using Case = ColorPanesCase;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type);
            const int32_t category = GpetProfileItemManager::GetCategory(c.type);
            const std::string name = "pane-" + std::to_string(c.type) + ".vpp";
            MakeProfile(name, 3, 0,
                        [category](GmProfile& profile) { profile.SetCategoryOn(category, true); });
            mWindow = std::make_unique<GpevEditorWindow>(
                std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf(name), false),
                nullptr, false, nullptr);
            GpevEditorCategoryList* list = mWindow->GetCategoryList();
            QTreeWidgetItem* categoryRow = list->FindCategoryRow(category);
            ASSERT_NE(categoryRow, nullptr);
            list->GetTree()->setCurrentItem(categoryRow);
            QTreeWidgetItem* row = nullptr;
            // The row is recognised by the type stored under Qt::UserRole, so neither the order of
            // the rows nor their translated texts matter here.
            for (int i = 0; i < categoryRow->childCount(); ++i) {
                if (categoryRow->child(i)->data(0, Qt::UserRole).toInt() == c.type)
                    row = categoryRow->child(i);
            }
            ASSERT_NE(row, nullptr) << "the check is offered";
            EXPECT_FALSE(row->text(0).isEmpty());
            // Emitting the tree's signal stands in for the mouse, so the row needs no position on
            // the screen.
            emit list->GetTree()->itemDoubleClicked(row, 0);
            auto* drop =
                qobject_cast<GpevDropPane*>(mWindow->GetPaneHolder()->GetCurrentPanes()[0]);
            ASSERT_NE(drop, nullptr);
            // The double-click must have added one item and no more; the lines below work on pane
            // 0.
            ASSERT_EQ(drop->GetItemPanes().GetCount(), 1);
            GpevProfileItemPane* pane = drop->GetItemPanes()[0];
            if (c.where != kNone) {
                QWidget* part = c.where == kFix ? pane->GetFixPart() : pane->GetCheckPart();
                // findChildren follows the order in which children were added to their parents, so
                // "first" and "last" depend on how the pane builds its boxes. Inserting a box
                // there can change which one is clicked here.
                const auto boxes = part->findChildren<GvvCheckBoxWithVariable*>();
                ASSERT_FALSE(boxes.isEmpty());
                GvvCheckBoxWithVariable* box = c.where == kLastCheck ? boxes.last() : boxes.first();
                // click() does nothing on a disabled box and would switch a checked one off, so
                // both states are ruled out before it.
                ASSERT_TRUE(box->isEnabled());
                ASSERT_FALSE(box->isChecked());
                box->click();
            }
            // A check that needs another item of the profile says so when the window is accepted;
            // the user answers with the message's default button.
            QStringList asked;
            // A modal message runs its own event loop inside the click on OK, so the code after
            // that click cannot answer it. The timer fires within that loop, and it repeats so
            // that a second question is answered too. The list is declared before the timer and
            // therefore outlives the lambda's reference to it.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&asked] {
                QWidget* modal = QApplication::activeModalWidget();
                // QMessageBox is itself a QDialog, so it has to be tried first; otherwise the
                // message would be accepted without its default button being pressed.
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    asked << box->text();
                    if (QAbstractButton* button = box->defaultButton())
                        button->click();
                    else
                        box->accept();
                } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    asked << dialog->metaObject()->className();
                    dialog->accept();
                }
            });
            answer.start(20);
            mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
            answer.stop();
            // Questions are only printed, because being asked is no failure.
            if (!asked.isEmpty())
                std::fprintf(stderr, "type %d asked: %s\n", int(c.type),
                             asked.join(" | ").toStdString().c_str());
            // The tool is reached through the window, so the commit has to come before the detach
            // and the reset, and the file is read only after both.
            ASSERT_EQ(mWindow->GetTool()->Commit(), GfmtEditorTool::kSaved);
            mWindow->DetachTool();
            mWindow.reset();
            const std::string records = Records(name);
            if (c.key) {
                // For key 30041 the text searched is "30041": ["bool", true]. The quotes around
                // the number keep a longer key that contains the same digits from matching.
                EXPECT_NE(records.find("\"" + std::to_string(c.key) + "\": [\"bool\", true]"),
                          std::string::npos)
                    << records.substr(0, 2000);
            }
        }
    }

    std::unique_ptr<GpevEditorWindow> mWindow;
};

TEST_F(ColorPanesThroughTheEditorTest, ColourSpaceChecks) {
    QZV_NEED_TOOLS("python3");
    SaveOneBoxEach({
        {8, kFix, 30041},
        {50, kFix, 11003},
        {51, kFix, 11007},
        {52, kFix, 11008},
        {53, kFix, 11005},
        {54, kFix, 11004},
        {55, kFix, 11009},
        {56, kNone, 0},
        {61, kNone, 0},
        {62, kFix, 11060},
    });
}

// The ICC-tag comparisons ask to switch colour management on when the window is accepted.
TEST_F(ColorPanesThroughTheEditorTest, MoreColourSpaceChecks) {
    QZV_NEED_TOOLS("python3");
    SaveOneBoxEach({
        {63, kFix, 11063},
        {64, kFix, 11006},
        {67, kFix, 11073},
        {68, kNone, 0},
        {71, kFix, 11086},
        {72, kFix, 11085},
        {73, kFix, 11089},
        {74, kFix, 11090},
        {135, kFix, 11091},
        {136, kFix, 11092},
    });
}

// Type 57 is the exception in this list: its box is in the check part, where the others use a box
// of the fix part.
TEST_F(ColorPanesThroughTheEditorTest, SeparationsAndSpotColours) {
    QZV_NEED_TOOLS("python3");
    SaveOneBoxEach({
        {57, kFirstCheck, 11094},
        {58, kFix, 11057},
        {59, kFix, 11058},
        {60, kFix, 11059},
        {70, kFix, 11065},
    });
}

TEST_F(ColorPanesThroughTheEditorTest, WrongTints) {
    QZV_NEED_TOOLS("python3");
    SaveOneBoxEach({
        {69, kFix, 11084},
    });
}

// Type 49 uses the last box of its check part and type 104 the first, so these two rows depend on
// the order of the boxes in their panes.
TEST_F(ColorPanesThroughTheEditorTest, TextInkCoverageAndTransparency) {
    QZV_NEED_TOOLS("python3");
    SaveOneBoxEach({
        {49, kLastCheck, 11001},
        {81, kFix, 17000},
        {82, kFix, 17001},
        {83, kFix, 17003},
        {84, kFix, 17005},
        {104, kFirstCheck, 22001},
        {105, kFix, 22006},
        {106, kFix, 22005},
        {110, kFix, 22007},
    });
}

TEST_F(ColorPanesThroughTheEditorTest, Rendering) {
    QZV_NEED_TOOLS("python3");
    SaveOneBoxEach({
        {75, kFix, 16002},
        {76, kFix, 16004},
        {77, kFix, 16015},
        {78, kFix, 16013},
        {79, kFix, 16007},
        {80, kFix, 16011},
        {93, kFix, 16017},
        {94, kFix, 16018},
    });
}

} // namespace
