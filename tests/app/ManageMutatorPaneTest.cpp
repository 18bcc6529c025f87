/*
 * Runs the manager pane and its window over three file-manager sets on empty scratch folders, and
 * checks which manager shows, which commands it offers, which selections it follows and where the
 * window opens. One index ties everything together: 0 is action lists, 1 profiles, 2 variable
 * sets, both in ManagerSets and in the pane's stacks and GetManager. Tests that need the sets
 * declare them before the pane or window, so that the sets are destroyed last. The language test
 * at the end needs neither sets nor widgets.
 */
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "app/UiLanguage.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/platform/GFoundationStart.h"
#include "core/text/GBuffer.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtSelection.h"
#include "tests/core/files/ScratchFolder.h"
#include "ui/GQUIGeometrySettings.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileFilter.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvModule.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The three sets of action lists, profiles and variable sets, each over its own empty scratch
// folder, with the foundation and the file-manager views started for the fixture's life.
class ManagerSets {
public:
    // The scratch folder is a member, so it exists before this body runs. The foundation is
    // started first and ended last, which keeps the modules and sets inside its lifetime.
    ManagerSets() {
        // A constructor has no result to return and cannot use the ASSERT macros, so a failed
        // start ends the whole test program.
        if (!FoundationStart())
            std::abort();
        // The program's resource folders, as the editor registers them: the artwork is found.
        RegisterApplicationSpecialFolders();
        GfmvModuleInit();
        // The order here fixes the index of each set: type 5 becomes set 0, type 2 set 1 and type
        // 42 set 2. The tests pass the sets to the pane in that same order.
        const int32_t kinds[3] = {5, 2, 42};
        for (int i = 0; i < 3; ++i) {
            const std::string folder = mScratch.Path(std::to_string(kinds[i]));
            ::mkdir(folder.c_str(), 0755);
            const FileTypeEntry* kind = FindFileType(kinds[i]);
            mSets[i] = std::make_unique<GfmFileManagerSet>(kind, 0, GBuffer());
            mSets[i]->GetDatabase()->AddRoot(GPathName(folder.c_str()), kind, GPathName(), false);
        }
    }
    ~ManagerSets() {
        // The sets are released by hand because members are destroyed only after this body, which
        // would be after FoundationEnd.
        for (auto& set : mSets)
            set.reset();
        GfmvModuleExit();
        FoundationEnd();
    }
    ManagerSets(const ManagerSets&) = delete;
    ManagerSets& operator=(const ManagerSets&) = delete;

    // The fixture keeps ownership. The index is not checked and must be 0, 1 or 2.
    GfmFileManagerSet* Get(int index) const { return mSets[index].get(); }

private:
    // Declared before the sets, so it is destroyed after them and the folders outlast the
    // databases rooted in them.
    scratch::ScratchFolder mScratch;
    std::unique_ptr<GfmFileManagerSet> mSets[3];
};

// Compares addresses: the cast yields the selection's subject base, the pointer type the button's
// table holds. A button attached to nothing has an empty table and gives false.
bool FollowsTheSelection(const GfmvFileManageButton& button, GfmFileManagerSet* set) {
    const GTable<GSubjectT<>*>& subjects = button.GetSubjects();
    for (int32_t i = 0; i < subjects.GetCount(); ++i) {
        if (subjects[i] == static_cast<GSubjectT<>*>(set->GetSelection()))
            return true;
    }
    return false;
}

// Mode and index are passed separately because the mode values are not the page numbers. For one
// of the three named modes, exactly one button may be checked, and all three stacks must have
// moved to the same page.
void ExpectMode(const ManageMutatorPane& pane, int32_t mode, int index) {
    EXPECT_EQ(pane.GetMode(), mode);
    EXPECT_EQ(pane.GetProfileButton()->isChecked(), mode == ManageMutatorPane::kProfiles);
    EXPECT_EQ(pane.GetActionListButton()->isChecked(), mode == ManageMutatorPane::kActionLists);
    EXPECT_EQ(pane.GetVariableSetButton()->isChecked(), mode == ManageMutatorPane::kVariableSets);
    for (QStackedLayout* stack :
         {pane.GetTreeStack(), pane.GetButtonStack(), pane.GetFilterStack()})
        EXPECT_EQ(stack->currentIndex(), index);
    // A matching index would not notice pages added in the wrong order, so the visible widgets are
    // also compared with the manager's own.
    const ManagerWidgets& manager = pane.GetManager(index);
    EXPECT_EQ(pane.GetTreeStack()->currentWidget(), static_cast<QWidget*>(manager.mTreeView));
    EXPECT_EQ(pane.GetButtonStack()->currentWidget(), static_cast<QWidget*>(manager.mManageButton));
    EXPECT_EQ(pane.GetFilterStack()->currentWidget(), static_cast<QWidget*>(manager.mFilter));
}

} // namespace

// Each toggle button shows its manager; clicking the one shown changes nothing.
TEST(ManageMutatorPaneTest, ButtonsSwitchTheManagers) {
    ManagerSets sets;
    // The value -1 has all bits set, so the first two managers get every flag. Only the third is
    // restricted, which shows that each manager receives its own flags and not a shared value.
    ManageMutatorPane pane(sets.Get(0), -1, sets.Get(1), -1, sets.Get(2), 0x40004, nullptr);
    ExpectMode(pane, ManageMutatorPane::kActionLists, 0);
    // The flags reach the views: 0x40004 has Show Properties but neither Edit nor Rename.
    using Client = GfmvFileDatabaseToolClient;
    EXPECT_NE(pane.GetManager(0).mManageButton->GetCommandAction(Client::kEdit), nullptr);
    EXPECT_EQ(pane.GetManager(2).mManageButton->GetCommandAction(Client::kEdit), nullptr);
    EXPECT_EQ(pane.GetManager(2).mManageButton->GetCommandAction(Client::kRename), nullptr);
    EXPECT_NE(pane.GetManager(2).mManageButton->GetCommandAction(Client::kShowProperties), nullptr);

    struct Step {
        const char* name;
        QToolButton* (ManageMutatorPane::*button)() const;
        int32_t mode;
        int index;
    };
    // The pane starts on action lists, so the first row is a real change. The second clicks a
    // button that is already checked, which would uncheck a plain checkable button and leave none
    // selected.
    const Step steps[] = {
        {"profiles", &ManageMutatorPane::GetProfileButton, ManageMutatorPane::kProfiles, 1},
        {"profiles again", &ManageMutatorPane::GetProfileButton, ManageMutatorPane::kProfiles, 1},
        {"variable sets", &ManageMutatorPane::GetVariableSetButton,
         ManageMutatorPane::kVariableSets, 2},
        {"action lists", &ManageMutatorPane::GetActionListButton, ManageMutatorPane::kActionLists,
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (pane.*step.button)()->click();
        ExpectMode(pane, step.mode, step.index);
    }
    // Any mode other than 1 and 2 shows the variable sets.
    pane.SetMode(7);
    EXPECT_EQ(pane.GetTreeStack()->currentIndex(), 2);
}

// The variable-set button sits right after the action-list button, so its manager is reachable.
TEST(ManageMutatorPaneTest, VariableSetButtonFollowsTheActionListButton) {
    ManagerSets sets;
    ManageMutatorPane pane(sets.Get(0), -1, sets.Get(1), -1, sets.Get(2), -1, nullptr);
    QBoxLayout* bar = nullptr;
    // indexOf looks only at a layout's direct items and gives -1 for others, so the match is the
    // layout that holds the button itself, not one enclosing it.
    for (QBoxLayout* box : pane.findChildren<QBoxLayout*>()) {
        if (box->indexOf(pane.GetProfileButton()) >= 0)
            bar = box;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->indexOf(pane.GetProfileButton()), 0);
    EXPECT_EQ(bar->indexOf(pane.GetActionListButton()), 1);
    EXPECT_EQ(bar->indexOf(pane.GetVariableSetButton()), 2);
}

// Hiding the main window stops all three manage buttons from following their selections; showing
// it again resumes it.
TEST(ManageMutatorPaneTest, ManageButtonsFollowTheSelectionOnlyWhileTheWindowIsShown) {
    ManagerSets sets;
    ManageMutatorWindow window(sets.Get(0), -1, sets.Get(1), -1, sets.Get(2), -1);
    struct Step {
        const char* name;
        bool visible;
    };
    // The repeated hide must leave the buttons detached, and the last row shows that they can
    // still attach afterwards.
    const Step steps[] = {
        {"shown", true}, {"hidden", false}, {"hidden again", false}, {"shown again", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        window.setVisible(step.visible);
        // All three are checked, although only one manager is the current page: following depends
        // on the window, not on the page.
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(FollowsTheSelection(*window.GetPane()->GetManager(index).mManageButton,
                                          sets.Get(index)),
                      step.visible);
        }
    }
}

// The switches can be learnt by pointing: each shows its picture and names its manager, and the
// label above the tree names the manager shown, following SetMode.
TEST(ManageMutatorPaneTest, SwitchesAndLabelNameTheManagers) {
    ManagerSets sets;
    ManageMutatorPane pane(sets.Get(0), -1, sets.Get(1), -1, sets.Get(2), -1, nullptr);
    struct Case {
        int32_t mode;
        QToolButton* button;
        const char* name;
    };
    // Action lists, the starting mode, comes last, so every SetMode in the loop is a real change
    // and the label cannot pass by keeping its first text.
    const Case cases[] = {
        {ManageMutatorPane::kProfiles, pane.GetProfileButton(), "Preflight Profiles"},
        {ManageMutatorPane::kVariableSets, pane.GetVariableSetButton(), "Variable Sets"},
        {ManageMutatorPane::kActionLists, pane.GetActionListButton(), "Action Lists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.button->icon().isNull());
        // A QIcon made from a missing file is not null, yet has no sizes, so the null check alone
        // would miss absent artwork.
        EXPECT_FALSE(c.button->icon().availableSizes().isEmpty());
        EXPECT_TRUE(c.button->toolTip().contains(QString(c.name)));
        pane.SetMode(c.mode);
        EXPECT_TRUE(c.button->isChecked());
        EXPECT_EQ(pane.GetManagerLabel()->text(), QString(c.name));
    }
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        GfmvFileManageButton* manage = pane.GetManager(index).mManageButton;
        EXPECT_FALSE(manage->icon().isNull());
        // Draws the picture at the size the button uses, since a non-null icon may still give an
        // empty pixmap.
        EXPECT_FALSE(manage->icon().pixmap(manage->iconSize()).isNull());
        EXPECT_FALSE(manage->toolTip().isEmpty());
    }
}

// A first start opens larger than the minimum; the size and place chosen then come back at the
// next start, and a place stored for a larger screen is brought back onto this one.
TEST(ManageMutatorWindowTest, FirstStartIsRoomyAndLaterStartsKeepTheGeometry) {
    ManagerSets sets;
    const QString geometryFile = GetGeometrySettingsPath();
    ASSERT_FALSE(geometryFile.isEmpty());
    // A file left from an earlier run would turn the first window into a later start.
    QFile::remove(geometryFile);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Offsets count from the available area, which need not begin at 0,0. The area must be at
    // least 740 by 590 for this rectangle to lie inside it.
    const QRect placed(area.x() + 40, area.y() + 30, 700, 560);
    {
        // The block ends this window's life, so its geometry must be stored by its destruction at
        // the latest for the next window to read.
        ManageMutatorWindow window(sets.Get(0), -1, sets.Get(1), -1, sets.Get(2), -1);
        window.show();
        // The frame's size and place are dependable only once the window system has shown the
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_GT(window.width(), window.minimumWidth());
        EXPECT_GT(window.height(), window.minimumHeight());
        EXPECT_TRUE(area.contains(window.frameGeometry())) << window.x() << "," << window.y();
        window.setGeometry(placed);
    }
    {
        ManageMutatorWindow again(sets.Get(0), -1, sets.Get(1), -1, sets.Get(2), -1);
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        EXPECT_EQ(again.geometry(), placed);
        // As if the screen had been larger: far to the right and below.
        again.setGeometry(area.right() + 200, area.bottom() + 100, 700, 560);
    }
    ManageMutatorWindow third(sets.Get(0), -1, sets.Get(1), -1, sets.Get(2), -1);
    third.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&third));
    // With an area of 1920 by 1080 at 0,0, right() is 1919 and bottom() 1079, so the stored corner
    // was 2119,1179, wholly outside. The frame is tested, not just the contents, so the title bar
    // must be on screen too.
    EXPECT_TRUE(area.contains(third.frameGeometry()))
        << third.frameGeometry().x() << "," << third.frameGeometry().y();
    third.hide();
    QFile::remove(geometryFile);
}

// A language without a code, here Dutch and the C locale, gives an empty string. QString treats
// null and empty as equal, so either result passes.
TEST(ManageMutatorPaneTest, LanguageCodesOfTheSystemLanguages) {
    struct Case {
        QLocale::Language language;
        const char* code;
    };
    const Case cases[] = {
        {QLocale::Chinese, "zhCN"}, {QLocale::English, "enUS"}, {QLocale::French, "frFR"},
        {QLocale::German, "deDE"},  {QLocale::Italian, "itIT"}, {QLocale::Japanese, "jaJA"},
        {QLocale::Spanish, "esES"}, {QLocale::Dutch, ""},       {QLocale::C, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageCodeFor(c.language), QString(c.code));
    }
}
