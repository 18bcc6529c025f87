/*
 * Drives the profile editor window through its widgets and checks both what it shows and what ends
 * up in the profile. A test writes a small profile file, wraps it in a tool, may change that tool,
 * and hands it to a window held by the fixture; it then selects category rows, emits double-clicks
 * or types, and reads the result back from the tool, the panes or the file. Most state hangs off
 * the current category, so the helpers select one before they fetch its pane. Accepting the window
 * and committing the tool are separate steps, and a window is destroyed before its file name is
 * used again.
 */
#include "ui/profileeditor/GpevEditorWindow.h"

#include "actiontool/GmtDialogStates.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/WidgetDriving.h"
#include "tests/ui/profileeditor/EditorLibrariesFixture.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevGeneralPane.h"
#include "ui/profileeditor/GpevInfoErrorPane.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/profileeditor/GpevProfilePaneTabWidget.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevNumberOfPages.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Category numbers are what the tree rows carry under Qt::UserRole; 102 is the row "Page" and 115
// the row "General", as CategoryRowsAndPages checks.
constexpr int32_t kGpevEditorWindowPageCategory = 102;
constexpr int32_t kGpevEditorWindowGeneralCategory = 115;
// An item type, not a category: 43 is found on the child row "Number of pages" and comes back as
// GetID() of the stored item.
constexpr int32_t kGpevEditorWindowNumberOfPagesType = 43;

// The editor window over a profile file of the scratch database, as the view manager makes it.
class GpevEditorWindowTest : public profileeditortest::EditorLibrariesTest {
protected:
    // The window holds a tool built on the raw mSet pointer, so it is destroyed first, while the
    // fixture's state is still in place.
    void TearDown() override {
        mWindow.reset();
        ProfileEditorTest::TearDown();
    }

    // The caller owns the tool and can still change lock mode, password or settings on it before a
    // window is built over it. The file must already have been made under this name.
    std::unique_ptr<GpetProfileEditorTool> Tool(const std::string& name) {
        return std::make_unique<GpetProfileEditorTool>(mSet.get(), mFolder.PathOf(name), false);
    }
    // Takes over the tool, so the caller's pointer is null afterwards and further access goes
    // through GetTool(). The returned reference is good until mWindow is reset or assigned again.
    // Assignment builds the new window before it destroys the old one, so loops reset mWindow at
    // the end of a round to keep two windows from existing together.
    GpevEditorWindow& OpenWindow(std::unique_ptr<GpetProfileEditorTool> tool) {
        mWindow = std::make_unique<GpevEditorWindow>(std::move(tool), nullptr, false, nullptr);
        return *mWindow;
    }
    GpevEditorWindow& OpenWindow(const std::string& name) { return OpenWindow(Tool(name)); }

    // Needs a tool whose general category holds at least one item, since it takes the front
    // without a check. The item is owned by the list, so the reference ends when the list is
    // cleared.
    static GpetProfileItem& General(GpetProfileEditorTool& tool) {
        return *tool.FindItems(kGpevEditorWindowGeneralCategory)->front();
    }
    // Makes the row current in the tree, so the window follows its own selection handling as it
    // would for a user. A failed ASSERT leaves just this helper: the failure is recorded, but the
    // calling test runs on.
    static void SelectCategory(GpevEditorWindow& window, int32_t category) {
        QTreeWidgetItem* row = window.GetCategoryList()->FindCategoryRow(category);
        ASSERT_NE(row, nullptr) << category;
        window.GetCategoryList()->GetTree()->setCurrentItem(row);
    }
    // Child rows keep their item type under the same role in which top-level rows keep their
    // category, so the search has to start from the right parent. Gives null when the category has
    // no row or no child has the type.
    static QTreeWidgetItem* ItemRow(GpevEditorWindow& window, int32_t category, int32_t type) {
        QTreeWidgetItem* row = window.GetCategoryList()->FindCategoryRow(category);
        for (int i = 0; row && i < row->childCount(); ++i) {
            if (row->child(i)->data(0, Qt::UserRole).toInt() == type)
                return row->child(i);
        }
        return nullptr;
    }
    // Fetching the pane also switches the window to the general category. A test that goes on with
    // another category has to select it again afterwards.
    static GpevGeneralPane& GeneralPane(GpevEditorWindow& window) {
        SelectCategory(window, kGpevEditorWindowGeneralCategory);
        auto* pane = qobject_cast<GpevGeneralPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
        EXPECT_NE(pane, nullptr);
        return *pane;
    }

    // Sole owner of the window under test; the references the tests hold point into it.
    std::unique_ptr<GpevEditorWindow> mWindow;
};

// The mouse events of a double-click on the row's text, as the window system sends them.
void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* row) {
    // visualItemRect gives viewport coordinates, which is why the viewport gets the events and not
    // the tree. For a row scrolled out of view the point lies outside the viewport, so callers
    // scroll to the row first. The offset of 20 by 4 pixels moves the click from the row's corner
    // onto its content.
    uitest::DoubleClickAt(tree->viewport(), tree->visualItemRect(row).topLeft() + QPoint(20, 4));
}

// The page checks switched on, as after the user double-clicked the category once.
void PageChecksOn(GmProfile& profile) {
    profile.SetCategoryOn(kGpevEditorWindowPageCategory, true);
}

// A missing setting and one of another type both end as a null flag, which fails the test. A false
// result therefore can't quietly stand for a setting that was never stored.
bool StoredFlag(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* value = item.GetSetting(key);
    const bool* flag = value ? GetValueAs<bool>(value->Get()) : nullptr;
    EXPECT_NE(flag, nullptr) << key;
    return flag && *flag;
}

// Works like StoredFlag for numbers; -1 is returned after the failure has been recorded, so the
// caller's own comparison can still run.
int32_t StoredLong(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* value = item.GetSetting(key);
    const int32_t* number = value ? GetValueAs<int32_t>(value->Get()) : nullptr;
    EXPECT_NE(number, nullptr) << key;
    return number ? *number : -1;
}

// Builds each lock state on the tool before the window exists, then compares the computed level,
// the window's level and the one registered with the editor security, and finally what the level
// does to the widgets.
TEST_F(GpevEditorWindowTest, LockLevelFollowsThePartialLockAndItsExceptions) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        int32_t lockMode;
        bool allowFixes;   // 2006
        bool allowSignOff; // 2011
        bool allowReport;  // 2007
        int32_t generalItems;
        // Partial lock gives 1, and each exception that is not allowed adds a bit. With nothing
        // allowed the sum is 15; allowing just the report gives 11, so the report bit is 4. That
        // fits the case with fixes and sign-off allowed, where 1 + 4 = 5. Lock modes 0 and 1 both
        // give 0.
        int32_t level;
    };
    const Case cases[] = {
        {"not locked", 0, false, false, false, 1, 0},
        {"locked with password", 1, false, false, false, 1, 0},
        {"partial, fixes and sign-off allowed", 2, true, true, false, 1, 5},
        {"partial, nothing allowed", 2, false, false, false, 1, 15},
        {"partial, everything allowed", 2, true, true, true, 1, 1},
        {"partial, only report allowed", 2, false, false, true, 1, 11},
        {"partial, two general items", 2, true, true, true, 2, 1},
        {"partial, no general item", 2, false, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProfile("locks.vpp", 3, 0, PageChecksOn);
        std::unique_ptr<GpetProfileEditorTool> tool = Tool("locks.vpp");
        tool->GetProfile()->SetLockMode(c.lockMode);
        GpetProfileItem& general = General(*tool);
        // The exceptions are written while the general item still exists, because the list may be
        // emptied a few lines below.
        general.SetSetting(2006, MakeSettingValue<bool>(c.allowFixes));
        general.SetSetting(2011, MakeSettingValue<bool>(c.allowSignOff));
        general.SetSetting(2007, MakeSettingValue<bool>(c.allowReport));
        GpetItemList& items = *tool->FindItems(kGpevEditorWindowGeneralCategory);
        // Clearing the list destroys the item that `general` refers to, so nothing may use that
        // reference from here on. Adding a second item does no such harm: the list holds pointers,
        // and the first item stays where it is.
        if (c.generalItems == 0)
            items.clear();
        else if (c.generalItems == 2)
            items.push_back(std::make_unique<GpetGeneral>());
        // Computed before the window is opened, because OpenWindow takes the tool away and leaves
        // this pointer null.
        EXPECT_EQ(ComputeProfileLockLevel(*tool), c.level);
        GpevEditorWindow& window = OpenWindow(std::move(tool));
        EXPECT_EQ(window.GetLockLevel(), c.level);
        // The security object is shared and looks levels up by window, so this checks that the
        // level was registered for this very window.
        EXPECT_EQ(GMOvEditorSecurity::Instance().GetLockLevel(&window), c.level);
        // The button goes by the level, not by the lock mode: the "locked with password" case has
        // mode 1 but level 0, so its lock button stays hidden.
        EXPECT_EQ(window.GetLockButton()->isHidden(), c.level == 0);
        if (c.level != 0) {
            EXPECT_EQ(window.GetStatusLabel()->text(),
                      QString("Partially locked Preflight Profile. Press the lock icon to unlock "
                              "and make changes."));
        }
        // A locked window keeps the checks from change but not the general page.
        SelectCategory(window, kGpevEditorWindowPageCategory);
        EXPECT_EQ(window.GetPaneHolder()->isEnabled(), c.level == 0);
        QTreeWidgetItem* row =
            window.GetCategoryList()->FindCategoryRow(kGpevEditorWindowPageCategory);
        // Without a child row the next line would read a null pointer, so this has to stop the
        // test.
        ASSERT_GT(row->childCount(), 0);
        EXPECT_EQ(row->child(0)->isDisabled(), c.level != 0);
        SelectCategory(window, kGpevEditorWindowGeneralCategory);
        EXPECT_TRUE(window.GetPaneHolder()->isEnabled());
        // The next round writes the same file name again, so this round's window and tool have to
        // be gone by then.
        mWindow.reset();
    }
}

// Opens a partly locked profile, answers the logon dialog behind the lock button, and checks that
// editing rights, the pane holder, the button and the item rows change together or not at all.
TEST_F(GpevEditorWindowTest, LockButtonUnlocksWithThePassword) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        const char* typed; // null: the logon is cancelled
        bool unlocked;
    };
    const Case cases[] = {
        {"right password", "secret", true},
        {"cancelled", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProfile("partial.vpp", 3, 0, PageChecksOn);
        std::unique_ptr<GpetProfileEditorTool> tool = Tool("partial.vpp");
        // Both parts are needed: mode 2 makes the window open locked, and the password is what the
        // logon compares with.
        tool->GetProfile()->SetPassword(GBuffer("secret"));
        tool->GetProfile()->SetLockMode(2);
        GpevEditorWindow& window = OpenWindow(std::move(tool));
        SelectCategory(window, kGpevEditorWindowPageCategory);
        // Confirms the locked start; otherwise the "right password" case could pass without
        // anything having been unlocked.
        ASSERT_FALSE(window.GetPaneHolder()->isEnabled());
        {
            // The driver has to exist before the click, because the checks after this block expect
            // the dialog to have been answered already. The block ends its life before those
            // checks run.
            uitest::ModalDriver<GmvMutatorLogonWindow> driver([&c](GmvMutatorLogonWindow* logon) {
                EXPECT_EQ(logon->windowTitle(), QString("Locked Preflight Profile"));
                if (!c.typed) {
                    // The cancelled case ends here, so its null text never reaches the password
                    // field.
                    logon->reject();
                    return;
                }
                logon->GetPasswordField()->setText(c.typed);
                logon->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
            });
            window.GetLockButton()->click();
        }
        // Cancelling must leave all four signs of the lock as they were, so the one flag
        // `unlocked` gives the expected value for each of them.
        EXPECT_EQ(GMOvEditorSecurity::Instance().MayEdit(&window), c.unlocked);
        EXPECT_EQ(window.GetPaneHolder()->isEnabled(), c.unlocked);
        EXPECT_EQ(window.GetLockButton()->isHidden(), c.unlocked);
        EXPECT_EQ(ItemRow(window, kGpevEditorWindowPageCategory, kGpevEditorWindowNumberOfPagesType)
                      ->isDisabled(),
                  !c.unlocked);
        mWindow.reset();
    }
}

// Covers an unlocked profile, where the status line is free for notices about what the profile
// forbids.
TEST_F(GpevEditorWindowTest, WindowTitleSizeAndNotices) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        // These are not the lock exceptions 2006 and 2011. 2000 and 2010 say whether the profile
        // permits fixes and sign-off at all, and they have an effect without any lock.
        bool allowFixes;   // 2000
        bool allowSignOff; // 2010
        QString notice;
    };
    const Case cases[] = {
        {"both allowed", true, true, QString()},
        {"no fixes", false, true, "This profile does not allow automatic fixes."},
        {"no sign-off", true, false, "This profile does not allow sign-off errors."},
        {"neither", false, false,
         "This profile does not allow automatic fixes or sign-off errors."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProfile("Press Ready.vpp", 3, 0);
        std::unique_ptr<GpetProfileEditorTool> tool = Tool("Press Ready.vpp");
        General(*tool).SetSetting(2000, MakeSettingValue<bool>(c.allowFixes));
        General(*tool).SetSetting(2010, MakeSettingValue<bool>(c.allowSignOff));
        GpevEditorWindow& window = OpenWindow(std::move(tool));
        // The title uses the file name without ".vpp", with the space kept: "Press Ready.vpp"
        // shows as "Press Ready".
        EXPECT_EQ(window.windowTitle(), QString("Ostrivo Preflight Profile Editor - Press Ready"));
        EXPECT_EQ(window.minimumSize(), QSize(1040, 695));
        EXPECT_TRUE(window.GetLockButton()->isHidden());
        // Label and icon appear together, and just when there is a notice; with both switches
        // allowed the text is empty and both are hidden.
        EXPECT_EQ(window.GetStatusLabel()->isHidden(), c.notice.isEmpty());
        EXPECT_EQ(window.GetInfoIcon()->isHidden(), c.notice.isEmpty());
        EXPECT_EQ(window.GetStatusLabel()->text(), c.notice);
        mWindow.reset();
    }
}

// Checks the fixed layout of the category tree first, then which page class and tab arrangement a
// category brings up, and last that pages are reused.
TEST_F(GpevEditorWindowTest, CategoryRowsAndPages) {
    QZV_NEED_TOOLS("python3");
    MakeProfile("rows.vpp", 3, 0);
    GpevEditorWindow& window = OpenWindow("rows.vpp");
    QTreeWidget* tree = window.GetCategoryList()->GetTree();
    const char* const texts[] = {"SETUP",  "General",     "Color Management", "Restrictions",
                                 "",       "CHECK ON:",   "PDF Standards",    "Document",
                                 "Page",   "Color",       "Rendering",        "Transparency",
                                 "Fonts",  "Text",        "Line Art",         "Images",
                                 "Layers", "Annotations", "Other Objects",    "",
                                 "EXTRA:", "Action Lists"};
    // Runs parallel to `texts`: index 8 is "Page" with 102. A 0 marks headings and blank spacer
    // rows, which belong to no category.
    const int32_t categories[] = {0,   115, 114, 116, 0,   0,   100, 101, 102, 103, 104,
                                  105, 106, 107, 108, 109, 110, 111, 112, 0,   0,   113};
    ASSERT_EQ(tree->topLevelItemCount(), 22);
    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE(i);
        QTreeWidgetItem* row = tree->topLevelItem(i);
        EXPECT_EQ(row->text(0), QString(texts[i]));
        EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), categories[i]);
        // Headings and spacers must have no flags at all, so they can be neither selected nor
        // enabled; rows with a category must have some.
        EXPECT_EQ(row->flags() == Qt::NoItemFlags, categories[i] == 0);
    }
    // Row 1 is "General", the category a freshly opened window starts on.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1));

    struct Case {
        int32_t category;
        bool tabs;
        const char* pageClass;
    };
    const Case cases[] = {
        {115, false, "GpevGeneralPane"},
        {114, false, "GpevColorManagement"},
        {100, false, "GpevDropPane"},
        {101, true, "GpevDropPane"},
        {102, true, "GpevPageCategoryDropPane"},
        {112, true, "GpevDropPane"},
        {113, true, "GpevActionLists"},
    };
    GpevProfilePaneHolder* holder = window.GetPaneHolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        SelectCategory(window, c.category);
        EXPECT_EQ(window.GetTool()->GetCurrentCategory(), c.category);
        EXPECT_EQ(holder->GetCurrentCategory(), c.category);
        ASSERT_EQ(holder->GetCurrentPanes().GetCount(), 1);
        // Compares the exact class name. The cast to GpevDropPane further down also accepts
        // derived classes, such as the GpevPageCategoryDropPane of category 102, so it couldn't
        // tell the two apart.
        EXPECT_STREQ(holder->GetCurrentPanes()[0]->metaObject()->className(), c.pageClass);
        EXPECT_EQ(holder->GetTabWidget() != nullptr, c.tabs);
        if (c.tabs) {
            // No restriction defined: the one tab of "Not restricted", without close button.
            EXPECT_EQ(holder->GetTabWidget()->count(), 1);
            EXPECT_EQ(holder->GetTabWidget()->GetRestrictionIDs()[0], -1);
            EXPECT_FALSE(holder->GetTabWidget()->tabsClosable());
        }
        if (auto* drop = qobject_cast<GpevDropPane*>(holder->GetCurrentPanes()[0])) {
            EXPECT_FALSE(drop->IsShowingItems());
            // Searches all labels below the empty page, so the test doesn't depend on where the
            // hint sits in its layout.
            const auto labels = drop->GetEmptyPage()->findChildren<QLabel*>();
            bool hint = false;
            for (QLabel* label : labels)
                hint = hint || label->text() == QString("Double-click items from \"CHECK ON:\"");
            EXPECT_TRUE(hint);
        }
    }

    // Pages are kept: coming back shows the same object; choosing the shown category again
    // changes nothing.
    SelectCategory(window, 101);
    // Kept to compare identity: a rebuilt page of the same class would look alike but have another
    // address.
    QWidget* document = holder->GetCurrentPanes()[0];
    SelectCategory(window, kGpevEditorWindowGeneralCategory);
    SelectCategory(window, 101);
    EXPECT_EQ(holder->GetCurrentPanes()[0], document);
    // The spy is attached after the earlier selections, so its count starts at 0. Setting 101
    // again must leave it there, and moving on to the general category must raise it to 1.
    QSignalSpy changed(holder, &GpevProfilePaneHolder::PaneChanged);
    window.GetTool()->SetCurrentCategory(101);
    EXPECT_EQ(changed.count(), 0);
    window.GetTool()->SetCurrentCategory(kGpevEditorWindowGeneralCategory);
    EXPECT_EQ(changed.count(), 1);
    // Only a lower bound is held here, unlike the exact size checked on a newly opened window,
    // because several pages have been shown by now.
    EXPECT_GE(window.minimumWidth(), 1040);
    EXPECT_GE(window.minimumHeight(), 695);
}

// Adds the page-count check, tries to add it twice, then removes it, and follows the item list,
// the drop pane, the item row and the category's background through each step.
TEST_F(GpevEditorWindowTest, AddedChecksFillTheDropPaneAndDisableSingleRows) {
    QZV_NEED_TOOLS("python3");
    MakeProfile("add.vpp", 3, 0, PageChecksOn);
    GpevEditorWindow& window = OpenWindow("add.vpp");
    SelectCategory(window, kGpevEditorWindowPageCategory);
    QTreeWidgetItem* pages =
        ItemRow(window, kGpevEditorWindowPageCategory, kGpevEditorWindowNumberOfPagesType);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->text(0), QString("Number of pages"));
    EXPECT_FALSE(pages->isDisabled());
    QTreeWidgetItem* category =
        window.GetCategoryList()->FindCategoryRow(kGpevEditorWindowPageCategory);
    // The category row's background tells whether it holds an active item: Midlight when it has
    // none, Button once it has one.
    const QBrush idle = window.GetCategoryList()->palette().brush(QPalette::Midlight);
    EXPECT_EQ(category->background(0), idle);

    // Emitting the tree's signal runs the window's handler without mouse events, so the window
    // needn't be shown.
    emit window.GetCategoryList()->GetTree()->itemDoubleClicked(pages, 0);
    auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->GetItemPanes().GetCount(), 1);
    EXPECT_TRUE(drop->IsShowingItems());
    EXPECT_NE(qobject_cast<GpevNumberOfPages*>(drop->GetItemPanes()[0]), nullptr);
    // The single check is taken in this restriction now, and the category holds an active item.
    EXPECT_TRUE(pages->isDisabled());
    EXPECT_EQ(category->background(0), window.GetCategoryList()->palette().brush(QPalette::Button));
    // The row is disabled now, and a real double-click on it would not produce this signal.
    // Emitting it anyway checks that the handler itself refuses a second single check: the list
    // still has one item.
    emit window.GetCategoryList()->GetTree()->itemDoubleClicked(pages, 0);
    EXPECT_EQ(window.GetTool()->FindItems(kGpevEditorWindowPageCategory)->size(), 1u);

    // Deleting the row drops its pane first, then the item, and brings the hint back.
    drop->GetRemoveActions()[0]->trigger();
    EXPECT_EQ(window.GetTool()->FindItems(kGpevEditorWindowPageCategory)->size(), 0u);
    EXPECT_EQ(drop->GetItemPanes().GetCount(), 0);
    EXPECT_FALSE(drop->IsShowingItems());
    EXPECT_FALSE(pages->isDisabled());
    EXPECT_EQ(category->background(0), idle);
}

// Double-clicking a check category turns it on or off for the unrestricted tab, while the setup
// categories ignore the double-click.
TEST_F(GpevEditorWindowTest, DoubleClickOnACategorySwitchesItsChecks) {
    QZV_NEED_TOOLS("python3");
    MakeProfile("switch.vpp", 3, 0);
    GpevEditorWindow& window = OpenWindow("switch.vpp");
    GpetRestrictionsTool* restrictions = window.GetTool()->GetRestrictionsTool();
    QTreeWidget* tree = window.GetCategoryList()->GetTree();
    struct Case {
        int32_t category;
        bool switches;
    };
    const Case cases[] = {{105, true}, {102, true}, {115, false}, {114, false}, {116, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        QTreeWidgetItem* row = window.GetCategoryList()->FindCategoryRow(c.category);
        // Restriction -1 stands for "Not restricted". The state is read before each double-click,
        // so the expectation is a flip and doesn't rely on how the category started.
        const bool before = restrictions->IsEnabled(c.category, -1);
        emit tree->itemDoubleClicked(row, 0);
        EXPECT_EQ(restrictions->IsEnabled(c.category, -1), c.switches ? !before : before);
        if (c.switches && row->childCount() > 0) {
            // Item rows are enabled exactly when their category is on. If Page was off, `before`
            // is false, the double-click turns it on, and the child must not be disabled.
            EXPECT_EQ(row->child(0)->isDisabled(), before);
        }
    }
}

// Walks the whole path of a user with real mouse and key events, from a new profile to the saved
// file, and then reads the file back through a second tool.
TEST_F(GpevEditorWindowTest, NewProfileGetsAPageCountCheckThroughTheWindow) {
    QZV_NEED_TOOLS("python3", "qpdf");
    MakeProfile("New Preflight Profile.vpp", 3, 0);
    GpevEditorWindow& window = OpenWindow("New Preflight Profile.vpp");
    // Mouse events and row rectangles need a laid-out tree, so this test shows the window, where
    // others get by with emitted signals.
    window.show();
    QTreeWidget* tree = window.GetCategoryList()->GetTree();
    // A new profile's check categories start switched off: the user switches "Page" on with a
    // double-click on its row, which also selects it.
    QTreeWidgetItem* page =
        window.GetCategoryList()->FindCategoryRow(kGpevEditorWindowPageCategory);
    tree->scrollToItem(page);
    DoubleClick(tree, page);
    EXPECT_EQ(window.GetTool()->GetCurrentCategory(), kGpevEditorWindowPageCategory);
    QTreeWidgetItem* pages =
        ItemRow(window, kGpevEditorWindowPageCategory, kGpevEditorWindowNumberOfPagesType);
    ASSERT_NE(pages, nullptr);
    ASSERT_FALSE(pages->isDisabled());
    tree->scrollToItem(pages);
    // The rectangle is invalid when the row isn't laid out, for instance under a collapsed parent,
    // and the double-click would then miss it.
    ASSERT_TRUE(tree->visualItemRect(pages).isValid());
    DoubleClick(tree, pages);
    auto* drop = qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->GetItemPanes().GetCount(), 1);
    auto* pane = qobject_cast<GpevNumberOfPages*>(drop->GetItemPanes()[0]);
    ASSERT_NE(pane, nullptr);
    QComboBox* condition = pane->GetConditionPopup();
    // findText gives -1 when the text is missing, which would leave the popup without a choice;
    // the stored value checked at the end would then differ.
    condition->setCurrentIndex(condition->findText("more than"));
    // keyClicks inserts into the existing text, so an uncleared field would yield some other
    // number than 5.
    pane->GetCountField()->clear();
    QTest::keyClicks(pane->GetCountField(), "5");

    QSignalSpy accepted(&window, &QDialog::accepted);
    window.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(accepted.count(), 1);
    // The view manager's part: commit, then let go of the tool.
    ASSERT_EQ(window.GetTool()->Commit(), GfmtEditorTool::kSaved);
    window.DetachTool();
    // The window goes before the file is checked and opened again, so that what follows looks at
    // the saved file and not at the tool's memory.
    mWindow.reset();
    ExpectQpdfCheckPasses("New Preflight Profile.vpp");

    GpetProfileEditorTool& reopened = Open("New Preflight Profile.vpp");
    const GpetItemList* items = reopened.FindItems(kGpevEditorWindowPageCategory);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(items->front()->GetID(), kGpevEditorWindowNumberOfPagesType);
    // Setting 6041 holds the condition, where "more than" is stored as 4, and 6042 holds the count
    // typed into the field.
    EXPECT_EQ(StoredLong(*items->front(), 6041), 4);
    EXPECT_EQ(StoredLong(*items->front(), 6042), 5);
}

// Makes two kinds of change, an added check and a new name, then cancels; the digest must be the
// same as before the window was opened.
TEST_F(GpevEditorWindowTest, CancelLeavesTheFileAlone) {
    QZV_NEED_TOOLS("python3", "sha256sum");
    MakeProfile("keep.vpp", 3, 0, PageChecksOn);
    const std::string before = Digest("keep.vpp");
    GpevEditorWindow& window = OpenWindow("keep.vpp");
    SelectCategory(window, kGpevEditorWindowPageCategory);
    emit window.GetCategoryList()->GetTree()->itemDoubleClicked(
        ItemRow(window, kGpevEditorWindowPageCategory, kGpevEditorWindowNumberOfPagesType), 0);
    ASSERT_NE(window.GetTool()->FindItems(kGpevEditorWindowPageCategory), nullptr);
    ASSERT_EQ(window.GetTool()->FindItems(kGpevEditorWindowPageCategory)->size(), 1u);
    // Typed text is added to the name already in the field, so "keep" becomes "keepRenamed", and
    // the title must follow without a save.
    QTest::keyClicks(GeneralPane(window).GetNameEdit(), "Renamed");
    EXPECT_EQ(window.windowTitle(), QString("Ostrivo Preflight Profile Editor - keepRenamed"));
    QSignalSpy rejected(&window, &QDialog::rejected);
    uitest::ScopedScriptedUserMessage messages;
    // The answer has to be scripted before Cancel is clicked, because the question comes up during
    // that click.
    messages->Expect("AskYesNo", uitest::Press::Yes);
    window.GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(rejected.count(), 1);
    window.DetachTool();
    mWindow.reset();
    EXPECT_EQ(Digest("keep.vpp"), before);
}

// Picks a lock in the general pane and checks the mode and exceptions it writes to the tool;
// nothing is saved to a file here.
TEST_F(GpevEditorWindowTest, LockChoicesWriteTheLockStateAndExceptions) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        // Popup position and stored mode differ: position 0 is mode 0, position 1 (partial) is
        // mode 2, and position 2 (locked) is mode 1.
        int index;
        bool boxes[3]; // allow changing fixes, sign-off, report
        int32_t lockMode;
        bool settings[3]; // 2006, 2011, 2007
    };
    const Case cases[] = {
        {"partial, only sign-off", 1, {false, true, false}, 2, {false, true, false}},
        {"partial, fixes and report", 1, {true, false, true}, 2, {true, false, true}},
        {"locked clears the exceptions", 2, {true, true, true}, 1, {false, false, false}},
        {"not locked", 0, {true, true, true}, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProfile("lock.vpp", 3, 0);
        GpevEditorWindow& window = OpenWindow("lock.vpp");
        GpevGeneralPane& pane = GeneralPane(window);
        EXPECT_EQ(pane.GetLockPopup()->currentText(), QString("Not locked"));
        // A password has no use without a lock, so the button must be off here and on again for
        // any mode other than 0.
        EXPECT_FALSE(pane.GetPasswordButton()->isEnabled());
        // The exceptions can only be ticked while the partial lock is chosen.
        pane.GetLockPopup()->setCurrentIndex(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(pane.GetAllowChangingBox(i)->isEnabled());
            pane.GetAllowChangingBox(i)->setChecked(c.boxes[i]);
        }
        // For the partial cases this position is already chosen and the ticks stay. Moving on to 0
        // or 2 leaves the partial lock, and all three stored exceptions must fall back to false
        // even though the boxes were ticked.
        pane.GetLockPopup()->setCurrentIndex(c.index);
        GpetProfileEditorTool& tool = *window.GetTool();
        EXPECT_EQ(tool.GetProfile()->GetLockMode(), c.lockMode);
        EXPECT_EQ(StoredFlag(General(tool), 2006), c.settings[0]);
        EXPECT_EQ(StoredFlag(General(tool), 2011), c.settings[1]);
        EXPECT_EQ(StoredFlag(General(tool), 2007), c.settings[2]);
        EXPECT_EQ(pane.GetPasswordButton()->isEnabled(), c.lockMode != 0);
        mWindow.reset();
    }
}

// Chooses the full lock but sets no password, then presses OK and answers the question that
// follows in both ways.
TEST_F(GpevEditorWindowTest, LockWithoutPasswordIsCaughtAtOk) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        uitest::Press answer; // OK: save unlocked; Cancel: stay
        bool accepted;
        int32_t lockMode;
    };
    const Case cases[] = {{"save unlocked", uitest::Press::Ok, true, 0},
                          {"stay in the editor", uitest::Press::Cancel, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProfile("nopass.vpp", 3, 0);
        GpevEditorWindow& window = OpenWindow("nopass.vpp");
        GpevGeneralPane& pane = GeneralPane(window);
        pane.GetLockPopup()->setCurrentIndex(2);
        uitest::ScopedScriptedUserMessage messages;
        // Scripted ahead of the OK click, which is where the missing password is noticed.
        messages->Expect("AskOkCancel", c.answer);
        QSignalSpy accepted(&window, &QDialog::accepted);
        window.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0);
        ASSERT_EQ(messages->Requests().size(), 1u);
        EXPECT_EQ(messages->Requests()[0].title, QString("Preflight Profile has no password"));
        // OK to the question drops the lock, so mode and popup both return to 0. Cancel keeps the
        // user's choice, which is mode 1 at popup position 2.
        EXPECT_EQ(window.GetTool()->GetProfile()->GetLockMode(), c.lockMode);
        EXPECT_EQ(pane.GetLockPopup()->currentIndex(), c.lockMode == 0 ? 0 : 2);
        mWindow.reset();
    }
}

// Shows that the two switches treat kept pages differently: one leaves the pages alive, the other
// throws them away so they are built anew.
TEST_F(GpevEditorWindowTest, AllowSwitchesRebuildOrUpdateTheOtherPages) {
    QZV_NEED_TOOLS("python3");
    MakeProfile("switches.vpp", 3, 0);
    GpevEditorWindow& window = OpenWindow("switches.vpp");
    SelectCategory(window, 101);
    QWidget* document = window.GetPaneHolder()->GetCurrentPanes()[0];
    // A QPointer turns null when its widget is destroyed, so it can be asked later whether the
    // page still exists. The plain pointer could not tell.
    QPointer<QWidget> watched(document);
    GpevGeneralPane& pane = GeneralPane(window);
    // Sign-off only updates the kept pages.
    pane.GetAllowSignOffBox()->setChecked(false);
    EXPECT_FALSE(StoredFlag(General(*window.GetTool()), 2010));
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(window.GetStatusLabel()->text(),
              QString("This profile does not allow sign-off errors."));
    // Fixing drops them: the item panes read the switch when they are made.
    pane.GetAllowFixesBox()->setChecked(false);
    EXPECT_FALSE(StoredFlag(General(*window.GetTool()), 2000));
    EXPECT_TRUE(watched.isNull());
    // The Document page was dropped, and the one entry left matches the general pane, which is the
    // page being shown.
    EXPECT_EQ(window.GetPaneHolder()->GetPaneCache().size(), 1u);
    SelectCategory(window, 101);
    EXPECT_EQ(window.GetPaneHolder()->GetCurrentPanes().GetCount(), 1);
}

// Follows one restriction from its definition to a tab, through a rename and a check added on that
// tab, to the removal of the tab together with its check.
TEST_F(GpevEditorWindowTest, RestrictionTabsFollowTheRestrictionsTool) {
    QZV_NEED_TOOLS("python3");
    MakeProfile("tabs.vpp", 3, 0, PageChecksOn);
    GpevEditorWindow& window = OpenWindow("tabs.vpp");
    uitest::ScopedScriptedUserMessage messages;
    GpetRestrictionsTool& restrictions = *window.GetTool()->GetRestrictionsTool();
    // Add() returns the id that the tab list, the selection and Rename() use from here on.
    const int32_t spot = restrictions.Add();
    restrictions.Rename(spot, GString("Spot"));
    SelectCategory(window, kGpevEditorWindowPageCategory);
    GpevProfilePaneHolder* holder = window.GetPaneHolder();
    GpevProfilePaneTabWidget* tabs = holder->GetTabWidget();
    ASSERT_NE(tabs, nullptr);
    // Defining a restriction does not give the category a tab; it just makes one available, which
    // is why the add button is enabled.
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_FALSE(tabs->tabsClosable());
    EXPECT_TRUE(tabs->GetAddButton()->isEnabled());

    // The corner button adds the one restriction the category lacks; the tab becomes current.
    tabs->GetAddButton()->click();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->GetRestrictionIDs()[1], spot);
    EXPECT_EQ(tabs->tabText(1), QString("Spot"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(restrictions.GetSelected(kGpevEditorWindowPageCategory), spot);
    EXPECT_TRUE(tabs->tabsClosable());
    // The only defined restriction is in use now, so there is nothing left to add.
    EXPECT_FALSE(tabs->GetAddButton()->isEnabled());
    // The holder keeps one pane per tab in tab order, so pane 1 belongs to "Spot".
    EXPECT_EQ(holder->GetCurrentPanes().GetCount(), 2);
    restrictions.Rename(spot, GString("Spot colours"));
    EXPECT_EQ(tabs->tabText(1), QString("Spot colours"));

    // A check added now goes into the current tab's page only.
    emit window.GetCategoryList()->GetTree()->itemDoubleClicked(
        ItemRow(window, kGpevEditorWindowPageCategory, kGpevEditorWindowNumberOfPagesType), 0);
    auto* first = qobject_cast<GpevDropPane*>(holder->GetCurrentPanes()[0]);
    auto* second = qobject_cast<GpevDropPane*>(holder->GetCurrentPanes()[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetItemPanes().GetCount(), 0);
    EXPECT_EQ(second->GetItemPanes().GetCount(), 1);

    // A tab with items asks first; only OK removes it.
    struct Case {
        const char* name;
        int32_t stored;
        int answer; // -1: not asked; else the button pressed
        bool removed;
    };
    // Order matters, because both cases work on the same tab and check. The cancelled one must
    // come first and leave them there; the second then removes them.
    const Case cases[] = {{"asked, cancelled", GmtDialogStates::kAsk, 0, false},
                          {"asked, removed", GmtDialogStates::kAsk, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting lives in a shared instance and outlasts a round, so it is set anew before
        // each request.
        GmtDialogStates::Instance().SetRemoveNonEmptyRestrictionTabs(c.stored);
        if (c.answer < 0) {
            tabs->RemoveTabRequested(1);
        } else {
            uitest::ModalDriver<GQUIPrefAlertDialogBase> driver(
                [&c](GQUIPrefAlertDialogBase* dialog) {
                    EXPECT_EQ(dialog->windowTitle(), QString("Remove tab"));
                    dialog->findChild<QDialogButtonBox*>()
                        ->button(c.answer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                        ->click();
                });
            tabs->RemoveTabRequested(1);
        }
        EXPECT_EQ(tabs->count(), c.removed ? 1 : 2);
    }
    EXPECT_EQ(holder->GetCurrentPanes().GetCount(), 1);
    // The check belonged to the removed restriction, so it has to leave the tool's list along with
    // the tab.
    EXPECT_EQ(window.GetTool()->FindItems(kGpevEditorWindowPageCategory)->size(), 0u);
    EXPECT_FALSE(tabs->tabsClosable());
}

} // namespace

namespace {

// The close box: the window system's close request reaches the window as a spontaneous event.
bool CloseByTheCloseBox(QWidget& window) {
    QCloseEvent event;
    // Events are created as not spontaneous, and the mark is what tells a close by the user from
    // one by the program.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Delivered directly: sending would mark the event as the program's own.
    static_cast<QObject&>(window).event(&event);
    // An accepted event means the window agreed to close; one that wants to stay open ignores it.
    return event.isAccepted();
}

// Leaving by Cancel, Escape or the close box after a change of the user's asks before the change
// is dropped: No keeps the window and the change, Yes closes it and the file stays as it was.
// Looking at categories and panes is no change; a window the program closes does not ask.
TEST_F(GpevEditorWindowTest, LeavingWithChangesAsksBeforeDiscardingThem) {
    QZV_NEED_TOOLS("python3", "sha256sum");
    // The first three are ways a user leaves and ask when there are changes; the last is a close()
    // call from code, which must not ask.
    enum Leave { kCancel, kEscape, kCloseBox, kProgram };
    using Act = std::function<void(GpevEditorWindow&)>;
    // Selects the page category as a side effect, so a step that uses it ends on that category.
    // Gives null if the pane shown is no drop pane.
    const auto dropPane = [](GpevEditorWindow& window) {
        SelectCategory(window, kGpevEditorWindowPageCategory);
        return qobject_cast<GpevDropPane*>(window.GetPaneHolder()->GetCurrentPanes()[0]);
    };
    // Gives the pane only when exactly one item is present. The first helper is captured by value,
    // so the copies kept in the case table carry all they need.
    const auto pagesPane = [dropPane](GpevEditorWindow& window) {
        GpevDropPane* drop = dropPane(window);
        return drop && drop->GetItemPanes().GetCount() == 1
                   ? qobject_cast<GpevNumberOfPages*>(drop->GetItemPanes()[0])
                   : nullptr;
    };
    struct Case {
        const char* name;
        Act act;
        // Tells whether a question is expected, not whether something changed: the case closed by
        // the program has a change and still expects none.
        bool asks;
        Leave leave;
    };
    const Case cases[] = {
        {"every category and pane looked at",
         [](GpevEditorWindow& window) {
             QTreeWidget* tree = window.GetCategoryList()->GetTree();
             // Goes through all top-level rows, headings and spacers included, to show that moving
             // the selection alone doesn't count as a change.
             for (int i = 0; i < tree->topLevelItemCount(); ++i)
                 tree->setCurrentItem(tree->topLevelItem(i));
             GeneralPane(window);
             SelectCategory(window, kGpevEditorWindowPageCategory);
         },
         false, kCancel},
        {"looked at, left by Escape", [](GpevEditorWindow& window) { GeneralPane(window); }, false,
         kEscape},
        {"looked at, left by the close box",
         [](GpevEditorWindow& window) { SelectCategory(window, kGpevEditorWindowPageCategory); },
         false, kCloseBox},
        {"an item's setting changed",
         [pagesPane](GpevEditorWindow& window) {
             GpevNumberOfPages* pane = pagesPane(window);
             ASSERT_NE(pane, nullptr);
             QTest::keyClicks(pane->GetCountField(), "7");
         },
         true, kCancel},
        {"the severity changed",
         [pagesPane](GpevEditorWindow& window) {
             GpevNumberOfPages* pane = pagesPane(window);
             ASSERT_NE(pane, nullptr);
             ASSERT_NE(pane->GetInfoErrorPane(), nullptr);
             // The action must differ from the present level to make a change: from warning it
             // goes to 0, from error or sign-off to 2.
             const GTable<QAction*>& levels = pane->GetInfoErrorPane()->GetActions();
             // Error, sign-off, warning: the one not chosen now.
             levels[pane->GetInfoErrorPane()->IsWarning() ? 0 : 2]->trigger();
         },
         true, kEscape},
        {"a general switch changed",
         [](GpevEditorWindow& window) {
             GvvCheckBoxWithVariable* box = GeneralPane(window).GetAllowSignOffBox();
             // Flips the present state, so it is a change whichever way the box starts.
             box->setChecked(!box->isChecked());
         },
         true, kCloseBox},
        {"an item removed",
         [dropPane](GpevEditorWindow& window) {
             GpevDropPane* drop = dropPane(window);
             ASSERT_NE(drop, nullptr);
             ASSERT_EQ(drop->GetRemoveActions().GetCount(), 1);
             drop->GetRemoveActions()[0]->trigger();
         },
         true, kCancel},
        {"an item added",
         [](GpevEditorWindow& window) {
             SelectCategory(window, kGpevEditorWindowPageCategory);
             QTreeWidgetItem* category =
                 window.GetCategoryList()->FindCategoryRow(kGpevEditorWindowPageCategory);
             ASSERT_NE(category, nullptr);
             QTreeWidgetItem* row = nullptr;
             // Takes the first row that is still enabled. The "Number of pages" row is disabled,
             // since the profile already holds that check, and would add nothing.
             for (int i = 0; !row && i < category->childCount(); ++i) {
                 if (!category->child(i)->isDisabled())
                     row = category->child(i);
             }
             ASSERT_NE(row, nullptr);
             emit window.GetCategoryList()->GetTree()->itemDoubleClicked(row, 0);
         },
         true, kCancel},
        {"a change, the window closed by the program",
         [](GpevEditorWindow& window) { QTest::keyClicks(GeneralPane(window).GetNameEdit(), "x"); },
         false, kProgram},
    };
    // A profile that holds a page-count check.
    MakeProfile("edited.vpp", 3, 0, PageChecksOn);
    {
        // The check is added through a window and committed, so the file itself holds it when the
        // cases open it.
        GpevEditorWindow& window = OpenWindow("edited.vpp");
        SelectCategory(window, kGpevEditorWindowPageCategory);
        emit window.GetCategoryList()->GetTree()->itemDoubleClicked(
            ItemRow(window, kGpevEditorWindowPageCategory, kGpevEditorWindowNumberOfPagesType), 0);
        window.GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(window.GetTool()->Commit(), GfmtEditorTool::kSaved);
        window.DetachTool();
        mWindow.reset();
    }
    // Taken after the commit, so the digest covers the added check and serves as the reference for
    // all cases, which share this one file.
    const std::string before = Digest("edited.vpp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpevEditorWindow& window = OpenWindow("edited.vpp");
        window.show();
        // Runs before the case's own step, so that a step that finds no pane can't be blamed on
        // the file. It also leaves the window on the page category.
        ASSERT_TRUE(pagesPane(window)) << "the fixture holds the check";
        c.act(window);
        // An ASSERT inside a step leaves just its lambda, so the failure is picked up here.
        // HasFailure() covers the whole test, which means a failed check in an earlier case stops
        // the run here too.
        if (HasFailure())
            return;
        // Kept as a lambda because cases that ask leave twice, first answered with No and then
        // with Yes.
        const auto leave = [&] {
            switch (c.leave) {
            case kCancel:
                window.GetButtonBox()->button(QDialogButtonBox::Cancel)->click();
                break;
            case kEscape:
                QTest::keyClick(&window, Qt::Key_Escape);
                break;
            case kCloseBox:
                CloseByTheCloseBox(window);
                break;
            case kProgram:
                window.close();
                break;
            }
        };
        // The program case has no question but does have a change, so it is added to the cases
        // that ask.
        EXPECT_EQ(window.HasUnsavedChanges(), c.asks || c.leave == kProgram);
        if (c.asks) {
            // Counted after the step: 0 where the item was removed, 2 where one was added, 1
            // otherwise. Answering No must leave that count alone.
            const int32_t items =
                int32_t(window.GetTool()->FindItems(kGpevEditorWindowPageCategory)->size());
            {
                // The inner block ends this script before the next one is installed, so each holds
                // exactly one answer and one request.
                uitest::ScopedScriptedUserMessage messages;
                messages->Expect("AskYesNo", uitest::Press::No);
                leave();
                ASSERT_EQ(messages->Requests().size(), 1u);
                EXPECT_EQ(messages->Requests()[0].title, QString("Discard Changes"));
                EXPECT_EQ(messages->Requests()[0].text,
                          QString("The Profile \"edited\" has changes that are not saved. Do you "
                                  "want to discard them?"));
            }
            EXPECT_TRUE(window.isVisible()) << "No keeps the window";
            EXPECT_TRUE(window.HasUnsavedChanges()) << "and the change";
            EXPECT_EQ(int32_t(window.GetTool()->FindItems(kGpevEditorWindowPageCategory)->size()),
                      items);
            uitest::ScopedScriptedUserMessage messages;
            messages->Expect("AskYesNo", uitest::Press::Yes);
            leave();
            EXPECT_EQ(messages->Requests().size(), 1u);
        } else {
            // No answer is scripted, and the list of requests must stay empty, so an unexpected
            // question shows up as a failure.
            uitest::ScopedScriptedUserMessage messages;
            leave();
            EXPECT_TRUE(messages->Requests().empty());
        }
        EXPECT_FALSE(window.isVisible());
        window.DetachTool();
        mWindow.reset();
        // Checked for each case, since a changed file would also spoil the starting point of the
        // next one.
        EXPECT_EQ(Digest("edited.vpp"), before) << "Yes discards";
    }
}

} // namespace
