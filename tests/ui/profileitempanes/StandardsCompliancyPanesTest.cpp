/*
 * Opens the panes for PDF/X and PDF/A compliance items, works their widgets and checks what ends
 * up in the item. A test sets up an item with a version code and a list of fixes, has the pane
 * factory build a pane on it, then changes the version popup or clicks the edit button and reads
 * the item back. The fixes window is modal, so a timer callback queued before the click acts on it
 * while it is open. Library and UI start once for the suite and stop in reverse order.
 */
#include "graphics/colour/GCOutputConditions.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetPDFACompliancy.h"
#include "profiles/items/standards/GpetPDFXCompliancy.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovInitialize.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileeditor/GpevPDFStandardsFixesWindow.h"
#include "ui/profileitempanes/GpevPDFStandardsCompliancyPanes.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts the edit notices a pane sends to its window. gtest builds a new fixture for each test, so
// the count starts at 0 every time.
class CompliancyPanesWindow : public ItemPaneWindow {
public:
    CompliancyPanesWindow()
        : ItemPaneWindow(GpevItemPaneWindow::kProfileEditorWindow, 1, true, true) {}
    void NoteUserEdit() override { ++mEdits; }
    int mEdits = 0;
};

// Keeps the list order, so comparing two results checks the sequence of fixes as well as which
// ones are there.
std::vector<int32_t> CompliancyPanesTypes(const GpetPDFStandardsProblemItem& item) {
    std::vector<int32_t> types;
    for (const auto& fix : item.GetFixes())
        types.push_back(fix->GetID());
    return types;
}

// An empty name is valid and leaves the rest of the text: "Make %1 compliant" becomes "Make
// compliant" with two spaces. The panes show this for codes without a popup entry.
QString CompliancyPanesFixText(int32_t id, const QString& name) {
    return GetLocalizedQString(id).replace("%1", name);
}

class StandardsCompliancyPanesTest : public ItemPaneTest {
protected:
    // A failed ASSERT returns from this function at once, so the UI is not initialised when the
    // library did not start.
    static void SetUpTestSuite() {
        ItemPaneTest::SetUpTestSuite();
        ASSERT_TRUE(GpetLibraryStartup());
        RegisterOutputConditionTexts();
        ASSERT_TRUE(GovInitialize());
    }
    // The profile manager is a singleton, so its profiles are dropped while the UI and the library
    // are still running.
    static void TearDownTestSuite() {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        GovTerminate();
        GpetLibraryShutdown();
    }

    // The caller owns the pane. mWindow is a fixture member and so outlives the panes that test
    // bodies keep as locals.
    std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateProfileItemPane(&item, nullptr, &mWindow));
    }
    // The PDF/A pane uses the same object names as the PDF/X one, so these three lookups serve
    // both. findChild gives null if no child has the name.
    static QComboBox* Popup(const GpevProfileItemPane& pane) {
        return pane.GetCheckPart()->findChild<QComboBox*>(GpevPDFXCompliancy::kVersionPopupName);
    }
    static QPushButton* Button(const GpevProfileItemPane& pane) {
        return pane.GetFixPart()->findChild<QPushButton*>(GpevPDFXCompliancy::kEditButtonName);
    }
    static QAbstractButton* FixBox(const GpevProfileItemPane& pane) {
        return pane.GetFixPart()->findChild<QAbstractButton*>(GpevPDFXCompliancy::kFixBoxName);
    }
    // Clicks the edit button; the action runs on the open fixes window, then closes it.
    static QString RunWindow(GpevProfileItemPane& pane,
                             const std::function<void(GpevPDFStandardsFixesWindow&)>& action,
                             bool accept) {
        QString title;
        // Must be queued before the click: click() returns only after the modal window closes, and
        // the callback fires inside that window's event loop. This is also why capturing locals by
        // reference works.
        QTimer::singleShot(0, [&] {
            auto* window =
                dynamic_cast<GpevPDFStandardsFixesWindow*>(QApplication::activeModalWidget());
            // Without a fixes window the title stays empty, which fails the callers' title checks.
            if (!window)
                return;
            title = window->windowTitle();
            action(*window);
            if (accept)
                window->accept();
            else
                window->reject();
        });
        // click() does nothing on a disabled button, so no window would open.
        Button(pane)->setEnabled(true);
        Button(pane)->click();
        return title;
    }

    CompliancyPanesWindow mWindow;
};

TEST_F(StandardsCompliancyPanesTest, VersionPopupsMapTheirCodes) {
    // Index -1 is Qt's "no selection". PDF/X codes 6 and 7 have no entry, so later codes shift
    // down by two: 8 shows at index 6 and 9 at 7. PDF/A lists only codes 1, 3 and 4, at indexes 0,
    // 1 and 2.
    const struct {
        bool mPDFX;
        int32_t mStored;
        int mShown;
    } cases[] = {{true, 0, 0},  {true, 3, 3},   {true, 5, 5},  {true, 6, -1},
                 {true, 7, -1}, {true, 8, 6},   {true, 9, 7},  {false, 0, -1},
                 {false, 1, 0}, {false, 2, -1}, {false, 3, 1}, {false, 4, 2}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << (test.mPDFX ? "X " : "A ") << test.mStored);
        std::unique_ptr<GpetPDFStandardsProblemItem> item;
        if (test.mPDFX)
            item = std::make_unique<GpetPDFXCompliancy>();
        else
            item = std::make_unique<GpetPDFACompliancy>();
        item->SetDefaults();
        const int32_t key = test.mPDFX ? 30053 : 30058;
        item->SetSetting(key, MakeSettingValue<int32_t>(test.mStored));
        std::unique_ptr<GpevProfileItemPane> pane = Pane(*item);
        ASSERT_NE(pane, nullptr);
        QComboBox* popup = Popup(*pane);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->count(), test.mPDFX ? 8 : 3);
        EXPECT_EQ(popup->currentIndex(), test.mShown);
        // With index -1 currentText() is empty, so the expected text has no standard name.
        EXPECT_EQ(FixBox(*pane)->text(),
                  CompliancyPanesFixText(test.mPDFX ? 204257 : 205150, popup->currentText()));
        EXPECT_EQ(ReadLongSetting(*item, key), test.mStored) << "building writes nothing";
    }
    GpetPDFXCompliancy pdfx;
    pdfx.SetDefaults();
    std::unique_ptr<GpevProfileItemPane> pane = Pane(pdfx);
    // The way back through the mapping: index 6 must store code 8, not 6.
    Popup(*pane)->setCurrentIndex(6);
    EXPECT_EQ(ReadLongSetting(pdfx, 30053), 8);
    EXPECT_EQ(FixBox(*pane)->text(), CompliancyPanesFixText(204257, "PDF/X-6"));
}

// A PDF/X version change installs the new version's default fixes; a PDF/A one keeps the list.
TEST_F(StandardsCompliancyPanesTest, VersionChangeAndTheFixes) {
    // The expected list comes from a second item set to code 4. Its list is cleared first, so
    // fixes from SetDefaults cannot mix with those of the new version.
    GpetPDFXCompliancy expected;
    expected.SetDefaults();
    expected.SetSetting(30053, MakeSettingValue<int32_t>(4));
    expected.SetFixes(GpetFixList());
    expected.AddDefaultFixes();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(expected.GetFixes().empty());

    GpetPDFXCompliancy pdfx;
    pdfx.SetDefaults();
    pdfx.SetFixes(GpetFixList());
    pdfx.AddFix(7);
    pdfx.GetFixes()[0]->SetSetting(30015, MakeSettingValue<GString>(GString("Hand-made")));
    std::unique_ptr<GpevProfileItemPane> pane = Pane(pdfx);
    Popup(*pane)->setCurrentIndex(4);
    EXPECT_EQ(CompliancyPanesTypes(pdfx), CompliancyPanesTypes(expected));
    // Type 7 need not be among the defaults. If it is, it must be a new fix without the old title.
    if (const GpetPDFStandardsFixesItem* title = pdfx.FindFix(7)) {
        EXPECT_NE(QStringFromGString(ReadTextSetting(*title, 30015)), QString("Hand-made"));
    }

    GpetPDFACompliancy pdfa;
    pdfa.SetDefaults();
    const std::vector<int32_t> before = CompliancyPanesTypes(pdfa);
    pane = Pane(pdfa);
    Popup(*pane)->setCurrentIndex(2);
    EXPECT_EQ(ReadLongSetting(pdfa, 30058), 4);
    EXPECT_EQ(CompliancyPanesTypes(pdfa), before);
}

// Cancel puts the former fixes back with their settings and order; OK keeps the edit and
// tells the editor window of it.
TEST_F(StandardsCompliancyPanesTest, EditFixesCancelRestoresAndOKKeeps) {
    GpetPDFXCompliancy item;
    item.SetDefaults();
    item.SetSetting(30053, MakeSettingValue<int32_t>(4));
    item.SetFixes(GpetFixList());
    for (int32_t type : {7, 11, 10})
        item.AddFix(type);
    item.GetFixes()[0]->SetSetting(30015, MakeSettingValue<GString>(GString("Kept title")));
    std::unique_ptr<GpevProfileItemPane> pane = Pane(item);
    // Shared by both runs. Removing row 1 turns {7, 11, 10} into {7, 10}, row 0 gets a new title,
    // and double-clicking the entry for type 6 appends it: {7, 10, 6}.
    const auto edit = [](GpevPDFStandardsFixesWindow& window) {
        GpevPDFStandardsFixesPane* rows = window.GetFixesPane();
        rows->GetRemoveAction(1)->trigger();
        // Fetches the pane again, so nothing depends on the earlier pointer after the removal.
        window.GetFixesPane()->GetFixPanes()[0]->GetItem().SetSetting(
            30015, MakeSettingValue<GString>(GString("Changed")));
        auto* list = window.findChild<QTreeWidget*>(GpevPDFStandardsFixesWindow::kFixListName);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 6)
                emit list->itemDoubleClicked(list->topLevelItem(i), 0);
    };
    const QString title = RunWindow(*pane, edit, false);
    EXPECT_TRUE(title.startsWith(QString("Edit PDF/X-4 fixes"))) << title.toStdString();
    EXPECT_EQ(CompliancyPanesTypes(item), std::vector<int32_t>({7, 11, 10}));
    EXPECT_EQ(QStringFromGString(ReadTextSetting(*item.GetFixes()[0], 30015)),
              QString("Kept title"));
    EXPECT_EQ(mWindow.mEdits, 0);

    // Starts from the restored list, so the same edit applies again. Its three changes count as
    // one notice, sent on OK.
    RunWindow(*pane, edit, true);
    EXPECT_EQ(CompliancyPanesTypes(item), std::vector<int32_t>({7, 10, 6}));
    EXPECT_EQ(QStringFromGString(ReadTextSetting(*item.GetFixes()[0], 30015)), QString("Changed"));
    EXPECT_EQ(mWindow.mEdits, 1);
}

// A stored code the popup does not list opens the window for that code: no standard name.
TEST_F(StandardsCompliancyPanesTest, UnlistedPDFXCodeOpensItsOwnWindow) {
    GpetPDFXCompliancy item;
    item.SetDefaults();
    item.SetSetting(30053, MakeSettingValue<int32_t>(6));
    std::unique_ptr<GpevProfileItemPane> pane = Pane(item);
    const QString title = RunWindow(
        *pane, [](GpevPDFStandardsFixesWindow&) {}, false);
    // The two spaces are where the empty standard name goes.
    EXPECT_TRUE(title.startsWith(QString("Edit  fixes"))) << title.toStdString();
}

} // namespace
