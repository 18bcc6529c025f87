// The panes of the log-selection, same-page-size and outside-box checks, the two form selections,
// the page-box checks and select and the selection save as the action-list editor shows them: each
// action added from the library gets its own pane inside the decorations; one setting changed
// through its widget is saved with the list and found again when it is reopened.
#include "tests/ui/actionlisteditor/EditorWindowTestSupport.h"

#include "core/memory/GConcreteValueImp.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVSelectRestore.h"
#include "visitors/document/GOVSelectSave.h"
#include "visitors/output/GOVChangeLineWidth.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using windowtest::At;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmvformsizeandsavepanesendtoendtest {

// The action is const, so PublishValues runs on a clone, which the unique_ptr frees on return.
// That is why the result is handed back by value: a pointer into the held setting could outlive
// its owner. T has to match the type the setting is kept under.
template <typename T>
T Stored(const GOVisitorBase& action, const char* key) {
    // The saved action's keyed settings as its pane would see them.
    std::unique_ptr<GOVisitorBase> copy(action.Clone());
    copy->PublishValues();
    const GSharedObject<GValueImp> held = copy->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    // A missing key fails the test here, even where the T() returned below happens to equal what
    // the caller expects, such as false for a bool or 0 for an int32_t.
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : T();
}

// findChild searches the whole subtree by object name and by type, so a widget of the right name
// but another class is not found either. The check is an EXPECT because gtest's fatal ASSERT
// macros need a function that returns void; the caller gets null after the failure is recorded.
template <class W>
W* Child(GMOvVisitorPane* pane, const char* name) {
    W* widget = pane->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class GmvFormSizeAndSavePanesEndToEndTest : public windowtest::EditorWindowTest {
protected:
    // gtest builds a new fixture object for each test, so the two tests below do not share this
    // folder. Inside one test the cases do share it and need file names of their own.
    scratch::ScratchFolder mFolder;
};

TEST_F(GmvFormSizeAndSavePanesEndToEndTest, AddedConfiguredSavedAndFoundAgain) {
    struct Case {
        int32_t id;
        const char* paneClass;
        // The change has to move the widget off its starting value. Otherwise the expectation
        // could hold although the pane passed nothing on.
        std::function<void(GMOvVisitorPane*)> change;
        std::function<void(const GOVisitorBase&)> expect;
    };
    // Shared by the ten page-box checks added in the loop below, which differ in id only.
    const auto pickTrimBox = [](GMOvVisitorPane* pane) {
        Child<QComboBox>(pane, "PageBoxType")->setCurrentIndex(3);
    };
    const auto expectTrimBox = [](const GOVisitorBase& saved) {
        EXPECT_EQ(Stored<GOPage::PageBoxType>(saved, "PageBoxType"), GOPage::kTrimBox);
    };
    // The index of a popup item is not always the value stored: item 2 of PageBox is saved as 3.
    // For the bool keys NothingFound and CombineWithOr, item 1 stands for true.
    std::vector<Case> cases = {
        {2079, "GMOvCheckLogSelection",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "NothingFound")->setCurrentIndex(1); },
         [](const GOVisitorBase& saved) { EXPECT_TRUE(Stored<bool>(saved, "NothingFound")); }},
        {4220, "GMOvSelectByPageBox",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "CombineWithOr")->setCurrentIndex(1); },
         [](const GOVisitorBase& saved) { EXPECT_TRUE(Stored<bool>(saved, "CombineWithOr")); }},
        {1164, "GMOvCheckPagesSameSize",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "BoxType")->setCurrentIndex(3); },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(Stored<GOPage::PageBoxType>(saved, "BoxType"), GOPage::kTrimBox);
         }},
        {3108, "GMOvCheckObjectOutsideBox",
         [](GMOvVisitorPane* pane) { Child<QComboBox>(pane, "PageBox")->setCurrentIndex(2); },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "PageBox"), 3); }},
        {4769, "GMOvSelectContentsFromForm",
         [](GMOvVisitorPane* pane) { Child<QRadioButton>(pane, "SelectContents")->click(); },
         [](const GOVisitorBase& saved) { EXPECT_EQ(Stored<int32_t>(saved, "SelectAction"), 0); }},
        {4829, "GMOvSelectFormFromContents",
         [](GMOvVisitorPane* pane) {
             // A click toggles, so the false expected below depends on the box starting out
             // checked.
             Child<GvvCheckBoxWithVariable>(pane, "OnlySelectFirstForm")->click();
         },
         [](const GOVisitorBase& saved) {
             EXPECT_FALSE(Stored<bool>(saved, "OnlySelectFirstForm"));
         }},
        {4830, "GMOvSelectSave",
         [](GMOvVisitorPane* pane) {
             auto* name = Child<GvvLineEditWithVariable>(pane, "SelectionName");
             // Without clearing, the typed keys would be added to the name the field already
             // shows, and the comparison with "Spot text" would fail.
             name->clear();
             QTest::keyClicks(name, QStringLiteral("Spot text"));
         },
         [](const GOVisitorBase& saved) {
             EXPECT_EQ(QStringFromGString(Stored<GString>(saved, "SelectionName")),
                       QStringLiteral("Spot text"));
         }},
    };
    cases.push_back({1231, "GMOvSelectSpecialPages",
                     [](GMOvVisitorPane* pane) {
                         // Item 5 is stored as 6, so the saved number is one above the index.
                         Child<QComboBox>(pane, "SpecialPageType")->setCurrentIndex(5);
                     },
                     [](const GOVisitorBase& saved) {
                         EXPECT_EQ(Stored<int32_t>(saved, "SpecialPageType"), 6);
                     }});
    for (int32_t id = 1192; id <= 1201; ++id)
        cases.push_back({id, "GMOvCheckPageBox", pickTrimBox, expectTrimBox});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The line-width fix comes first and the action under test second. The same text is
        // compared before saving and after reopening, so a dropped, doubled or reordered action
        // shows up.
        const std::string tree = "#1010 #" + std::to_string(c.id);
        const std::string path = mFolder.Path(std::to_string(c.id) + ".oal");
        // No category of the library lists the page-box checks: a list that holds one is opened
        // and the check chosen in it.
        const bool inLibrary = c.paneClass != std::string("GMOvCheckPageBox");
        // The list starts with the fix on both routes, which puts the action under test at index 1
        // whether it is added from the library or stored beforehand.
        std::vector<GOVisitorBase*> actions = {new GOVChangeLineWidth(0.5)};
        if (!inLibrary)
            actions.push_back(CreateVisitor(c.id));
        // For a page-box check this catches an id that CreateVisitor makes nothing for, before the
        // null could reach the list file.
        ASSERT_NE(actions.back(), nullptr);
        windowtest::WriteListFile(path, "Scratch", "One fix", actions);
        OpenFile(path);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));

        if (inLibrary) {
            GmvAddActionTreeView* library = mWindow->GetAddActionPanel()->GetCurrentView();
            ASSERT_NE(library, nullptr);
            library->expandAll();
            const QModelIndex row = uitest::FindLibraryAction(library, c.id);
            ASSERT_TRUE(row.isValid()) << "the library offers no action " << c.id;
            library->scrollTo(row);
            library->setCurrentIndex(row);
            // The signal is emitted directly in place of a mouse double click, so the step does
            // not depend on where the row is drawn.
            emit library->doubleClicked(row);
        } else {
            // The check is already in the list; selecting it brings up its pane.
            Select(GTable<GTreePath>{At({1})});
        }
        ASSERT_EQ(Tree(), tree);

        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        ASSERT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer->GetVisitorPane();
        ASSERT_NE(pane, nullptr);
        // className gives the class of the object itself, not of the pointer, so a plain
        // GMOvVisitorPane shown as a fallback would fail here.
        EXPECT_STREQ(pane->metaObject()->className(), c.paneClass);
        EXPECT_NE(pane, outer) << "the pane sits inside the editor's decorations";
        c.change(pane);

        // The spy counts only signals sent after it is connected, so it is made before the click.
        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(accepted.count(), 1);
        ASSERT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        // The window is gone before the file is read, so what is found below comes from the saved
        // list.
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        // Checked before the acquired list is handed to the tool; it is not used directly
        // afterwards.
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        EXPECT_EQ(windowtest::Describe(reopened.GetRoot()), tree);
        const GOVisitorBase* saved = reopened.GetActionAt(At({1}));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetID(), c.id);
        c.expect(*saved);
    }
}

// A visitor with its name set as the pane would set it.
template <class V>
V* Named(const char* name) {
    auto* visitor = new V;
    // The keyed value goes in before LoadSettings, which would otherwise run without the name.
    visitor->SetSetting(GBuffer("SelectionName"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(name))));
    visitor->LoadSettings();
    return visitor;
}

// Texts in popup order, so one comparison covers count, order and wording.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Two saves and a restore in one list: the restore offers the saved names in the list's order,
// after its own stored name when no save offers that one any more.
TEST_F(GmvFormSizeAndSavePanesEndToEndTest, RestoreOffersTheListsNamedSelections) {
    // "Bravo" is offered by the second save, so nothing is put in front and item 1 is shown.
    // "Deleted save" matches neither save, so it heads the popup as item 0 and the saves move to 1
    // and 2.
    const struct {
        const char* stored;
        QStringList items;
        int shown;
    } cases[] = {
        {"Bravo", {"Alpha", "Bravo"}, 1},
        {"", {"<Undefined>", "Alpha", "Bravo"}, 0},
        {"Deleted save", {"Deleted save", "Alpha", "Bravo"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The stored name is part of the file name, as in "restoreBravo.oal", so the cases do not
        // overwrite each other.
        const std::string path = mFolder.Path(std::string("restore") + c.stored + ".oal");
        windowtest::WriteListFile(path, "Scratch", "Saves and a restore",
                                  {Named<GOVSelectSave>("Alpha"), Named<GOVSelectSave>("Bravo"),
                                   Named<GOVSelectRestore>(c.stored)});
        OpenFile(path);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
        // The restore is third, after the two saves.
        Select(GTable<GTreePath>{At({2})});
        auto* outer = qobject_cast<GMOvActionPane*>(mWindow->GetCurrentActionPane());
        ASSERT_NE(outer, nullptr);
        GMOvVisitorPane* pane = outer->GetVisitorPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvSelectRestore");
        QComboBox* names = Child<QComboBox>(pane, "SelectionName");
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(ItemsOf(names), c.items);
        // The item shown is never "Alpha": it is 1 where "Alpha" is 0, and 0 where "Alpha" is 1.
        // The choice below is therefore a real change in each case; QComboBox signals no change
        // when the current index is set again.
        EXPECT_EQ(names->currentIndex(), c.shown);

        // Choosing "Alpha" is what the list keeps.
        names->setCurrentIndex(c.items.indexOf(QStringLiteral("Alpha")));
        QSignalSpy accepted(mWindow.get(), &QDialog::accepted);
        mWindow->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(accepted.count(), 1);
        ASSERT_EQ(Tool().Commit(), GfmtEditorTool::kSaved);
        mWindow.reset();

        GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(vvtest::PathOf(path)));
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        // The cast gives null for an action of another class as well as for a missing one, and it
        // allows the name to be read from the restore itself instead of through its keyed
        // settings.
        const auto* saved = dynamic_cast<const GOVSelectRestore*>(reopened.GetActionAt(At({2})));
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(QStringFromGString(saved->GetSelectionName()), QStringLiteral("Alpha"));
    }
}

} // namespace gmvformsizeandsavepanesendtoendtest
