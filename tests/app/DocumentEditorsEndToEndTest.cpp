// The two document editors in the editor as it starts, opened only through the file managers:
// a list under "Local" double-clicked, given the library's page-count check "more than" 5 and
// confirmed; a "New..." profile given the page-count check of the "Page" category "more than"
// 5 and confirmed. Reopened, both hold what was typed, and qpdf reads both files without fault.
#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "tests/TestTools.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/EndToEndSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/check-action-panes/GMOvCheckNumPages.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/filemanagerviews/GfmvFileTreeView.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevNumberOfPages.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVCheckNumPages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include <string>

using apptest::ExpectQpdfCheckPasses;
using apptest::WriteLocalList;
using uitest::DoubleClickAt;
using uitest::DoubleClickRow;
using uitest::FindLibraryAction;
using uitest::FindRow;
using uitest::FindTopLevel;
using uitest::TypeText;

namespace {

// This number finds the category row in the new profile's tree and later asks the reopened profile
// for its items, so both halves of the profile check depend on it.
constexpr int32_t kPageCategory = 102;
// Compared with the Qt::UserRole data of the rows below the category, and after reopening with the
// ID of the stored item.
constexpr int32_t kNumberOfPagesType = 43;

// A key the item does not hold and a value of another type both end as a null pointer here. Either
// way a failure naming the key is recorded and -1 comes back, which differs from the 4 and 5
// expected below, so the caller's comparison fails too instead of reading through null.
int32_t StoredLong(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* value = item.GetSetting(key);
    const int32_t* number = value ? GetValueAs<int32_t>(value->Get()) : nullptr;
    EXPECT_NE(number, nullptr) << key;
    return number ? *number : -1;
}

} // namespace

TEST(DocumentEditorsEndToEndTest, ListUnderLocalAndNewProfileGetThePageCountCheck) {
    QZV_NEED_TOOLS("qpdf");
    // The list is on disk before the editor starts, as a list saved in an earlier session.
    ASSERT_TRUE(GmtModuleInit());
    // The module is up just for this write and is taken down again before the application is
    // fetched. The list starts with one line-width action, which is why the check added later is
    // looked for at index 1.
    const QString listPath = WriteLocalList("Page check");
    GmtModuleTerm();
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();

    // The action list: double-clicked under "Local".
    pane->GetActionListButton()->click();
    GfmvFileTreeView_Tree* files = pane->GetManager(0).mTreeView->GetTreeView();
    ASSERT_TRUE(files->RevealPath(GPathNameFromQString(listPath, true)));
    const QModelIndex row = FindRow(*files->model(), QStringLiteral("Page check"));
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.parent().data(Qt::DisplayRole).toString(), QStringLiteral("Local"));
    // visualRect gives viewport coordinates, so a row scrolled out of sight would have its centre
    // outside the viewport and the double-click would miss it.
    files->scrollTo(row);
    DoubleClickAt(files->viewport(), files->visualRect(row).center());
    // The QPointer turns null when the window is deleted, which is how the test later sees that
    // confirming really got rid of the editor.
    QPointer<GmvActionListEditorWindow> list = FindTopLevel<GmvActionListEditorWindow>();
    ASSERT_FALSE(list.isNull());
    GmvAddActionTreeView* library = list->GetAddActionPanel()->GetCurrentView();
    ASSERT_NE(library, nullptr);
    library->expandAll();
    const QModelIndex check = FindLibraryAction(library, GOVCheckNumPages::kVisitorID);
    ASSERT_TRUE(check.isValid());
    library->scrollTo(check);
    // The action is made current and the sole selection, as a real click would leave it, before
    // the signal is emitted by hand. No mouse event is sent to the library tree.
    library->setCurrentIndex(check);
    library->selectionModel()->select(check, QItemSelectionModel::ClearAndSelect);
    emit library->doubleClicked(check);
    // The action just added is expected to be the one on show. The outer pane is a frame, and the
    // widgets of the check sit in the visitor pane inside it.
    auto* actionPane = qobject_cast<GMOvActionPane*>(list->GetCurrentActionPane());
    ASSERT_NE(actionPane, nullptr);
    auto* pageCount = qobject_cast<GMOvCheckNumPages*>(actionPane->GetVisitorPane());
    ASSERT_NE(pageCount, nullptr);
    // findText gives -1 for a missing entry, and setCurrentIndex(-1) deselects without complaint.
    // Whether the entry was there shows only in the stored operator compared after reopening.
    pageCount->GetComparison()->setCurrentIndex(
        pageCount->GetComparison()->findText(QStringLiteral("more than")));
    pageCount->GetNumberField()->setFocus();
    // Selecting everything makes the typed digit replace what the field holds. If it held 1,
    // typing at its end would give 15.
    pageCount->GetNumberField()->selectAll();
    TypeText(pageCount->GetNumberField(), QStringLiteral("5"));
    list->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    // Objects released with deleteLater wait for the event loop, to which the test body does not
    // return. Delivering the deferred deletions for all receivers lets the QPointer be checked
    // right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    ExpectQpdfCheckPasses(listPath);
    {
        // The block limits how long the reopened list and its tool live, so both are gone before
        // the profile half begins. Validity is checked before the list is handed to the tool.
        GAutoPtr<GmAcquiredActionList> acquired(
            new GmAcquiredActionList(GPathNameFromQString(listPath, true)));
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool reopened(acquired);
        // Paths count from 0: the line-width action written by WriteLocalList is at 0 and the
        // check added from the library is expected at 1.
        const GOVisitorBase* saved = reopened.GetActionAt(GTreePath({1}));
        ASSERT_NE(saved, nullptr);
        const int32_t* comparison =
            GetValueAs<int32_t>(saved->GetSetting(GBuffer("CompareOperator")).Get());
        const int32_t* pages = GetValueAs<int32_t>(saved->GetSetting(GBuffer("NumOfPages")).Get());
        ASSERT_NE(comparison, nullptr);
        ASSERT_NE(pages, nullptr);
        // The list is expected to hold 6 after "more than" was chosen, while the profile further
        // down is expected to hold 4 after the same words. The two expectations cannot be swapped
        // or shared.
        EXPECT_EQ(*comparison, 6);
        EXPECT_EQ(*pages, 5);
    }

    // The profile: "New..." in the profile manager.
    pane->GetProfileButton()->click();
    // Manager 1 belongs to the profile button just clicked, as manager 0 belongs to the
    // action-list button.
    QAction* newProfile =
        pane->GetManager(1).mManageButton->GetCommandAction(GfmvFileDatabaseToolClient::kNew);
    ASSERT_NE(newProfile, nullptr);
    newProfile->trigger();
    QPointer<GpevEditorWindow> window = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(window.isNull());
    const GPathName profilePath = window->GetTool()->GetPathName();
    // The path and the listing have to be taken while the editor is open and the profile unsaved.
    // SavedNewDocument finds the new file by comparing against this listing; one taken after the
    // save would already contain it, and nothing would seem added.
    const QStringList filesBefore = apptest::FilesBeside(profilePath);
    QTreeWidget* categories = window->GetCategoryList()->GetTree();
    DoubleClickRow(categories, window->GetCategoryList()->FindCategoryRow(kPageCategory));
    QTreeWidgetItem* pagesRow = nullptr;
    // The category row is looked up again instead of keeping the pointer used for the
    // double-click, so the loop does not depend on that item having survived it.
    QTreeWidgetItem* page = window->GetCategoryList()->FindCategoryRow(kPageCategory);
    // A missing category skips the loop and leaves pagesRow null, so the assertion below reports
    // both a lost category and a lost row.
    for (int i = 0; page && i < page->childCount(); ++i) {
        if (page->child(i)->data(0, Qt::UserRole).toInt() == kNumberOfPagesType)
            pagesRow = page->child(i);
    }
    ASSERT_NE(pagesRow, nullptr);
    EXPECT_EQ(pagesRow->text(0), QStringLiteral("Number of pages"));
    DoubleClickRow(categories, pagesRow);
    auto* drop = qobject_cast<GpevDropPane*>(window->GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(drop, nullptr);
    // The count is checked before the first item pane is read; one double-click on the row must
    // have added exactly one.
    ASSERT_EQ(drop->GetItemPanes().GetCount(), 1);
    auto* pages = qobject_cast<GpevNumberOfPages*>(drop->GetItemPanes()[0]);
    ASSERT_NE(pages, nullptr);
    pages->GetConditionPopup()->setCurrentIndex(
        pages->GetConditionPopup()->findText(QStringLiteral("more than")));
    pages->GetCountField()->clear();
    TypeText(pages->GetCountField(), QStringLiteral("5"));
    window->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(GpevEditorViewMgr::Instance().GetEditorCount(), 0);

    // Reopened through the profile client: the saved file holds the check.
    GfmFileManagerSet* profiles = GfmFileManagerSet::Find(FindFileType(2));
    ASSERT_NE(profiles, nullptr);
    // Comes back empty, with a failure already recorded, unless exactly one file was added beside
    // the profile's path.
    const QString saved = apptest::SavedNewDocument(profilePath, filesBefore);
    ASSERT_FALSE(saved.isEmpty());
    ExpectQpdfCheckPasses(saved);
    ASSERT_TRUE(
        GpevEditorViewMgr::Instance().OpenEditor(profiles, GPathNameFromQString(saved, true), 0));
    // The QPointer went null when the first window was deleted, so it can be used again for the
    // reopened one.
    window = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(window.isNull());
    const GpetItemList* items = window->GetTool()->FindItems(kPageCategory);
    ASSERT_NE(items, nullptr);
    // Exactly one item is required, both to catch a check saved twice and because front() needs an
    // item to return.
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(items->front()->GetID(), kNumberOfPagesType);
    EXPECT_EQ(StoredLong(*items->front(), 6041), 4);
    EXPECT_EQ(StoredLong(*items->front(), 6042), 5);
    // The reopened profile was only read, so its window is dismissed rather than confirmed, and
    // its deletion is delivered before the application shuts down.
    window->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QuitAndShutDown(application);
}
