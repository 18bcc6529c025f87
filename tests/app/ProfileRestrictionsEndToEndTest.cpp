// A restriction made in the editor as it starts, opened only through the file managers: a
// "New..." profile, its "Restrictions" page, "New restriction" opening the action-list editor,
// the library's line-width select added and the list named, both editors confirmed. Reopened,
// the profile holds the restriction with its list, qpdf reads the file without fault, and no
// temporary list file is left behind.
#include "actiontool/GmtActionListEditorTool.h"
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "tests/TestTools.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/EndToEndSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "ui/actionlisteditor/GmvGeneralActionPane.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevRestrictionsPane.h"
#include "ui/profileeditor/GpevRestrictionsPaneModel.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <string>

using apptest::ExpectQpdfCheckPasses;
using uitest::FindLibraryAction;
using uitest::FindTopLevel;
using uitest::TypeText;

namespace {

// Passed to FindCategoryRow to pick the page. The row's text is compared with "Restrictions"
// straight after the lookup, so an id that has come to mean another category fails there and not
// later in the wrong pane.
constexpr int32_t kRestrictionsCategory = 116;
// Selects which of the profile's embedded action-list tools the export goes through. It has to be
// the tool that the index from GetActionListIndex counts in, otherwise Export would write a
// different list or none.
constexpr int32_t kRestrictingLists = 2;

// Lists the files named like "ActionList_3.tmp" in the folder that GPathName(-2) stands for. The
// folder is read afresh on every call, so the test can compare the state while the list editor is
// open (one file) with the state after both editors are closed (none). A matching file left there
// by something else would upset both checks.
QStringList ProfileRestrictionsEndToEndTemporaryLists() {
    const QDir folder(QStringFromGPathName(GPathName(-2)));
    return folder.entryList(QStringList{QStringLiteral("ActionList_*.tmp")}, QDir::Files);
}

} // namespace

TEST(ProfileRestrictionsEndToEndTest, NewRestrictionIsSavedInTheProfile) {
    QZV_NEED_TOOLS("qpdf");
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();

    pane->GetProfileButton()->click();
    QAction* newProfile =
        pane->GetManager(1).mManageButton->GetCommandAction(GfmvFileDatabaseToolClient::kNew);
    ASSERT_NE(newProfile, nullptr);
    newProfile->trigger();
    // A QPointer turns null when its window is destroyed, which is how the test later proves that
    // confirming really deletes the editor. A plain pointer would dangle at that point.
    QPointer<GpevEditorWindow> window = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(window.isNull());
    // The path and the folder's listing are taken while the editor is open and nothing has been
    // confirmed. Both go to SavedNewDocument at the end, and the window that supplies the path is
    // gone by then.
    const GPathName profilePath = window->GetTool()->GetPathName();
    const QStringList filesBefore = apptest::FilesBeside(profilePath);
    QTreeWidget* categories = window->GetCategoryList()->GetTree();
    QTreeWidgetItem* restrictionsRow =
        window->GetCategoryList()->FindCategoryRow(kRestrictionsCategory);
    ASSERT_NE(restrictionsRow, nullptr);
    EXPECT_EQ(restrictionsRow->text(0), QStringLiteral("Restrictions"));
    // Making the row current is what brings up its pane, so the holder's current panes may only be
    // read after this line.
    categories->setCurrentItem(restrictionsRow);
    auto* restrictions =
        qobject_cast<GpevRestrictionsPane*>(window->GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(restrictions, nullptr);
    EXPECT_EQ(restrictions->GetModel()->rowCount(), 0);

    // "New restriction": the action-list editor on an untitled list.
    restrictions->GetNewButton()->click();
    QPointer<GmvActionListEditorWindow> list = FindTopLevel<GmvActionListEditorWindow>();
    ASSERT_FALSE(list.isNull());
    // Opening the editor on a new list puts exactly one temporary file in the folder. This also
    // shows that the file pattern matches, without which the empty result expected at the end
    // would prove nothing.
    EXPECT_EQ(ProfileRestrictionsEndToEndTemporaryLists().size(), 1);
    GvvLineEditWithVariable* name = list->GetGeneralPane()->GetNameField();
    EXPECT_EQ(name->text(), QStringLiteral("Untitled"));
    GmvAddActionTreeView* library = list->GetAddActionPanel()->GetCurrentView();
    ASSERT_NE(library, nullptr);
    library->expandAll();
    const QModelIndex select = FindLibraryAction(library, GOVSelectLineWidth::kVisitorID);
    ASSERT_TRUE(select.isValid());
    // Emitting doubleClicked below sends no mouse event, so nothing else would move the current
    // index or the selection to the row. They are set by hand first, to leave the view in the
    // state a real double click would.
    library->scrollTo(select);
    library->setCurrentIndex(select);
    library->selectionModel()->select(select, QItemSelectionModel::ClearAndSelect);
    emit library->doubleClicked(select);
    name->setFocus();
    // The field still holds "Untitled". With all of it selected, the typed text replaces it;
    // without the selection the name would become a mixture of both and the row check below would
    // fail.
    name->selectAll();
    TypeText(name, QStringLiteral("Large images"));
    list->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    // An object given up with deleteLater goes away only when its DeferredDelete event is
    // delivered. No event loop runs between the click and the check, so the event is sent here by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    // The restriction shows in the pane as soon as the list editor is confirmed, while the profile
    // itself is still unsaved. The pane started with 0 rows, so this one row is the new
    // restriction.
    ASSERT_EQ(restrictions->GetModel()->rowCount(), 1);
    EXPECT_EQ(restrictions->GetModel()->index(0, 0).data().toString(),
              QStringLiteral("Large images"));

    window->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Checked only after the profile editor is destroyed, since the temporary list may be in use
    // until then. On failure the names of the leftover files are printed.
    EXPECT_TRUE(ProfileRestrictionsEndToEndTemporaryLists().isEmpty())
        << ProfileRestrictionsEndToEndTemporaryLists().join(",").toStdString();

    const QString saved = apptest::SavedNewDocument(profilePath, filesBefore);
    ASSERT_FALSE(saved.isEmpty());
    ExpectQpdfCheckPasses(saved);

    GfmFileManagerSet* profiles = GfmFileManagerSet::Find(FindFileType(2));
    ASSERT_NE(profiles, nullptr);
    // The saved file is opened through the view manager, so what follows is read back from disk
    // and not from the objects of the first editor.
    ASSERT_TRUE(
        GpevEditorViewMgr::Instance().OpenEditor(profiles, GPathNameFromQString(saved, true), 0));
    window = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(window.isNull());
    GpetRestrictionsTool& reopened = *window->GetTool()->GetRestrictionsTool();
    GTable<int32_t> ids;
    reopened.GetAllIds(ids);
    // One restriction was made, yet two ids come back. The named one is at position 1, so the
    // checks below use ids[1]; taking ids[0] would look at a different entry.
    ASSERT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(QStringFromGString(reopened.GetName(ids[1])), QStringLiteral("Large images"));
    // A negative index would mean that no list belongs to the restriction. The test stops on it
    // before the index reaches Export.
    const int32_t index = reopened.GetActionListIndex(ids[1]);
    ASSERT_GE(index, 0);
    const QString exported = QDir(QString::fromStdString(AppTestEnvironment::HomeFolder()))
                                 .filePath(QStringLiteral("restriction.kfp"));
    // Exporting turns the embedded list into a file of its own, which can then be loaded like any
    // other action list and searched for the added action.
    window->GetTool()
        ->GetEmbeddedActionListsTool(kRestrictingLists)
        ->Export(index, GPathNameFromQString(exported, true));
    {
        // The inner block ends the life of the acquired list and of its tool before the profile
        // editor is rejected and the application shut down.
        GAutoPtr<GmAcquiredActionList> acquired(
            new GmAcquiredActionList(GPathNameFromQString(exported, true)));
        ASSERT_TRUE(acquired->IsValid());
        GmtActionListEditorTool read(acquired);
        bool hasSelect = false;
        // Walks the top-level actions at paths {0}, {1} and so on until GetActionAt gives null. An
        // action nested in a group would not be found this way. Once set, hasSelect stays true
        // whatever follows.
        for (int32_t i = 0; const GOVisitorBase* action = read.GetActionAt(GTreePath({i})); ++i)
            hasSelect = hasSelect || action->GetID() == GOVSelectLineWidth::kVisitorID;
        EXPECT_TRUE(hasSelect);
    }
    // The reopened profile was only read, so the editor is dismissed without saving, and its
    // deletion is carried out before the shutdown.
    window->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QuitAndShutDown(application);
}
