/*
 * Drives the window that edits the list of fixes of one standards item, mostly through its child
 * widgets and the fixes pane. A double-click on an entry of the available fixes appends a fix to
 * the item, gives it a row in the pane and disables the entry; the row's remove action undoes all
 * three. The tests therefore compare three views of one state: the item's fix list, the pane's
 * rows and the entries' enabled flags. Choices made inside a row stay pending until accept()
 * writes them into the item.
 */
#include "ui/profileeditor/GpevPDFStandardsFixesWindow.h"
#include "graphics/colour/GCOutputConditions.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetPDF20FeaturesUsed.h"
#include "profiles/items/standards/GpetPDFXCompliancy.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovInitialize.h"
#include "ui/profileitempanes/GpevFixOutputIntentPanes.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GpevPDFStandardsFixesWindowTest : public ItemPaneTest {
protected:
    // This static function hides the base's one, so the base set-up has to be called by hand. An
    // ASSERT that fails here leaves only this function, and the later start-up steps are then
    // skipped.
    static void SetUpTestSuite() {
        ItemPaneTest::SetUpTestSuite();
        ASSERT_TRUE(GpetLibraryStartup());
        RegisterOutputConditionTexts();
        ASSERT_TRUE(GovInitialize());
    }
    static void TearDownTestSuite() {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        GovTerminate();
        GpetLibraryShutdown();
    }

    static QTreeWidget* List(const GpevPDFStandardsFixesWindow& window) {
        return window.findChild<QTreeWidget*>(GpevPDFStandardsFixesWindow::kFixListName);
    }
    // The entry of the fix type, or null.
    static QTreeWidgetItem* Entry(const GpevPDFStandardsFixesWindow& window, int32_t type) {
        // Entries are matched by the fix type stored under Qt::UserRole and not by their text or
        // row, so the lookup still works after a search has rebuilt the list. A type that is
        // filtered out gives null.
        QTreeWidget* list = List(window);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == type)
                return list->topLevelItem(i);
        return nullptr;
    }
    // Emits the list's signal directly instead of sending mouse events. Qt would not report a
    // double-click on a disabled entry, but this does, so the window's own refusal gets tested.
    // The ASSERT ends only this helper; the calling test runs on.
    static void DoubleClick(GpevPDFStandardsFixesWindow& window, int32_t type) {
        QTreeWidgetItem* entry = Entry(window, type);
        ASSERT_NE(entry, nullptr) << type;
        emit List(window)->itemDoubleClicked(entry, 0);
    }
    // Gives the types in the item's own order, so a comparison checks the order of the fixes as
    // well as which ones are there.
    static std::vector<int32_t> FixTypes(const GpetPDFStandardsProblemItem& item) {
        std::vector<int32_t> types;
        for (const auto& fix : item.GetFixes())
            types.push_back(fix->GetID());
        return types;
    }
};

TEST_F(GpevPDFStandardsFixesWindowTest, TitleNamesStandardAndProfile) {
    const struct {
        int32_t mKind;
        int32_t mVersion;
        const char* mName;
    } cases[] = {{0, 0, "PDF/X-1a:2001"},
                 {0, 4, "PDF/X-4"},
                 {0, 5, "PDF/X-4p"},
                 {0, 6, ""},
                 {0, 7, ""},
                 {0, 8, "PDF/X-6"},
                 {0, 9, "PDF/X-6p"},
                 {1, 0, "PDF/A-1a"},
                 {1, 4, "PDF/A-2u"},
                 {1, 5, ""},
                 {2, 1, "PDF 2.0 feature"},
                 {2, 0, ""}};
    // Versions without a name have to give an empty string and not a neighbour's name: kind 0 has
    // names at 5 and 8 but none at 6 and 7. Kind and version are printed on failure, as the loop
    // has no trace of its own.
    for (const auto& test : cases)
        EXPECT_EQ(GpevPDFStandardsFixesWindow::StandardName(test.mKind, test.mVersion),
                  QString(test.mName))
            << test.mKind << "/" << test.mVersion;
    GpetPDFXCompliancy item;
    item.SetDefaults();
    // These numbers yield no standard name, so the title keeps the blanks from both sides of the
    // gap, which makes two spaces after "Edit". The profile name is empty too and leaves a bare
    // pair of quotes.
    GpevPDFStandardsFixesWindow window(item, nullptr, 6, 0);
    EXPECT_EQ(window.windowTitle(), QString("Edit  fixes for Preflight Profile \"\""));
    EXPECT_GE(window.minimumWidth(), 785);
    EXPECT_GE(window.minimumHeight(), 550);
    EXPECT_EQ(List(window)->width(), 170);
    EXPECT_EQ(List(window)->headerItem()->text(0), QString("Available Fixes"));
    auto* search = window.findChild<GBQSearchField*>(GpevPDFStandardsFixesWindow::kSearchName);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->width(), 120);
}

// Empty: the placeholder; a double-click adds a fix and disables its entry; removing the last
// brings the placeholder back and enables the entry again.
TEST_F(GpevPDFStandardsFixesWindowTest, PlaceholderAddAndRemove) {
    GpetPDFXCompliancy item;
    item.SetDefaults();
    // Replaces whatever list the defaults brought with an empty one, so the placeholder and the
    // exact type lists below do not depend on the defaults.
    item.SetFixes(GpetFixList());
    GpevPDFStandardsFixesWindow window(item, nullptr, 4, 0);
    GpevPDFStandardsFixesPane* pane = window.GetFixesPane();
    EXPECT_TRUE(pane->IsShowingPlaceholder());
    DoubleClick(window, 10);
    EXPECT_EQ(FixTypes(item), std::vector<int32_t>({10}));
    EXPECT_FALSE(pane->IsShowingPlaceholder());
    ASSERT_EQ(pane->GetFixPanes().GetCount(), 1);
    // Compares addresses: the row must edit the very fix object the item holds, since a row
    // working on a copy would lose its changes.
    EXPECT_EQ(&pane->GetFixPanes()[0]->GetItem(), item.GetFixes()[0].get());
    EXPECT_TRUE(Entry(window, 10)->isDisabled());
    DoubleClick(window, 10);
    EXPECT_EQ(FixTypes(item), std::vector<int32_t>({10})) << "a disabled entry adds nothing";
    pane->GetRemoveAction(0)->trigger();
    EXPECT_TRUE(item.GetFixes().empty());
    EXPECT_EQ(pane->GetFixPanes().GetCount(), 0);
    EXPECT_TRUE(pane->IsShowingPlaceholder());
    EXPECT_FALSE(Entry(window, 10)->isDisabled());
}

TEST_F(GpevPDFStandardsFixesWindowTest, RemovingTheMiddleOfThree) {
    GpetPDFXCompliancy item;
    item.SetDefaults();
    item.SetFixes(GpetFixList());
    GpevPDFStandardsFixesWindow window(item, nullptr, 4, 0);
    // The order 7, 11, 10 is not sorted, so a list that ordered itself by type would show up as 7,
    // 10, 11.
    for (int32_t type : {7, 11, 10})
        DoubleClick(window, type);
    ASSERT_EQ(FixTypes(item), std::vector<int32_t>({7, 11, 10}));
    // The two outer fixes get a value each as a mark. After the middle one is gone, 4.0 must be
    // found at index 1 instead of 2, which proves that the fix moved up with its settings and was
    // not made anew.
    item.GetFixes()[0]->SetSetting(30015, MakeSettingValue<GString>(GString("Brochure")));
    item.GetFixes()[2]->SetSetting(30032, MakeSettingValue<double>(4.0));
    GpevPDFStandardsFixesPane* pane = window.GetFixesPane();
    // The QPointer turns null when the widget is destroyed, so it can be asked after the removal
    // without touching freed memory.
    QPointer<QWidget> middleFixPart = pane->GetFixPanes()[1]->GetFixPart();
    pane->GetRemoveAction(1)->trigger();
    EXPECT_EQ(FixTypes(item), std::vector<int32_t>({7, 10}));
    ASSERT_EQ(pane->GetFixPanes().GetCount(), 2);
    EXPECT_EQ(&pane->GetFixPanes()[0]->GetItem(), item.GetFixes()[0].get());
    EXPECT_EQ(&pane->GetFixPanes()[1]->GetItem(), item.GetFixes()[1].get());
    // A widget given to deleteLater() dies only when its DeferredDelete event is delivered. No
    // event loop runs in the test, so the event is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(middleFixPart.isNull()) << "the removed row's fix part is deleted";
    EXPECT_NE(pane->GetFixPanes()[1]->GetFixPart()->parentWidget(), nullptr);
    EXPECT_FALSE(Entry(window, 11)->isDisabled());
    EXPECT_TRUE(Entry(window, 7)->isDisabled());
    EXPECT_EQ(QStringFromGString(ReadTextSetting(*item.GetFixes()[0], 30015)), QString("Brochure"));
    EXPECT_DOUBLE_EQ(ReadDoubleSetting(*item.GetFixes()[1], 30032), 4.0);
    // The last one still removes its own row.
    pane->GetRemoveAction(1)->trigger();
    EXPECT_EQ(FixTypes(item), std::vector<int32_t>({7}));
}

// "tr" and "TR" alike find the fixes whose name holds the letters, then those whose
// description does.
TEST_F(GpevPDFStandardsFixesWindowTest, SearchByNameThenDescription) {
    GpetPDFXCompliancy item;
    item.SetDefaults();
    GpevPDFStandardsFixesWindow window(item, nullptr, 3, 0);
    // The unfiltered count is taken from the window itself, so the test holds when fixes are added
    // to the catalogue.
    const int all = List(window)->topLevelItemCount();
    auto* search = window.findChild<GBQSearchField*>(GpevPDFStandardsFixesWindow::kSearchName);
    for (const char* text : {"tr", "TR"}) {
        search->SetText(text);
        // The list is refilled explicitly after the text is set, so the result does not hang on
        // when the search field reports a change.
        window.FillFixList();
        QStringList names;
        for (int i = 0; i < List(window)->topLevelItemCount(); ++i)
            names << List(window)->topLevelItem(i)->text(0);
        for (const char* name : {"Transfer curves", "Transparency", "Trim box", "Trapped flag"})
            EXPECT_TRUE(names.contains(name)) << name << " for " << text;
        // Finding the four names would also succeed with no filter at all; the smaller count shows
        // that entries were really left out.
        EXPECT_LT(names.size(), all);
    }
    search->SetText("");
    window.FillFixList();
    EXPECT_EQ(List(window)->topLevelItemCount(), all);
}

// OK lets each pane write its pending choice: the output-intent fix's condition.
TEST_F(GpevPDFStandardsFixesWindowTest, AcceptAppliesEveryPane) {
    GpetPDFXCompliancy item;
    item.SetDefaults();
    item.SetFixes(GpetFixList());
    GpevPDFStandardsFixesWindow window(item, nullptr, 4, 0);
    DoubleClick(window, 3);
    ASSERT_EQ(FixTypes(item), std::vector<int32_t>({3}));
    auto* popup = window.GetFixesPane()->GetFixPanes()[0]->GetFixPart()->findChild<QComboBox*>(
        GpevFixICCProfile::kConditionPopupName);
    ASSERT_NE(popup, nullptr);
    // If the condition were not in the popup, findText() would give -1 and clear the choice, and
    // the last comparison of the test would fail.
    popup->setCurrentIndex(popup->findText("FOGRA39"));
    // The choice alone must not reach the item yet. Without this check the test would also pass if
    // the popup wrote at once and accept() did nothing.
    EXPECT_NE(QStringFromGString(ReadTextSetting(*item.GetFixes()[0], 30005)), QString("FOGRA39"));
    window.accept();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(QStringFromGString(ReadTextSetting(*item.GetFixes()[0], 30005)), QString("FOGRA39"));
}

} // namespace
