// An action list embedded in a profile, in the editor as it starts: a "New..." profile gets the
// list under "Local" among its changes, the list is opened from the profile, confirmed in its
// editor and the profile confirmed. Reopened, the profile holds the list, qpdf reads the file
// without fault, and no private copy of the list outlives the profile editor.
#include "actiontool/GmtModule.h"
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmFileManagerSet.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "tests/TestTools.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/EndToEndSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/profileeditor/GpevActionLists.h"
#include "ui/profileeditor/GpevAddActionListPane.h"
#include "ui/profileeditor/GpevAddActionListPaneModel.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileitempanes/GpevEditorCategoryList.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <string>

using apptest::ExpectQpdfCheckPasses;
using apptest::WriteLocalList;
using uitest::DoubleClickRow;
using uitest::FindTopLevel;

namespace {

constexpr int32_t kActionListsCategory = 113;
constexpr int32_t kChangeLists = 0;

// The private copies of embedded lists in the temporary folder.
QStringList TemporaryLists() {
    const QString temporary = QStringFromGPathName(GPathName(-2));
    return QDir(temporary).entryList(QStringList{QStringLiteral("ActionList_*.tmp")},
                                     QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(EmbeddedActionListEndToEndTest, NewProfileEmbedsAListUnderLocalAndKeepsIt) {
    QZV_NEED_TOOLS("qpdf");
    ASSERT_TRUE(GmtModuleInit());
    const QString listPath = WriteLocalList("Thin lines");
    GmtModuleTerm();
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorPane* pane = application.GetMainWindow()->GetPane();

    pane->GetProfileButton()->click();
    QAction* newProfile =
        pane->GetManager(1).mManageButton->GetCommandAction(GfmvFileDatabaseToolClient::kNew);
    ASSERT_NE(newProfile, nullptr);
    newProfile->trigger();
    QPointer<GpevEditorWindow> window = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(window.isNull());
    const GPathName profilePath = window->GetTool()->GetPathName();
    const QStringList filesBefore = apptest::FilesBeside(profilePath);
    QTreeWidget* categories = window->GetCategoryList()->GetTree();
    // Like a check category, the embedded lists are switched on with a double-click.
    DoubleClickRow(categories, window->GetCategoryList()->FindCategoryRow(kActionListsCategory));
    ASSERT_EQ(window->GetTool()->GetCurrentCategory(), kActionListsCategory);
    auto* page = qobject_cast<GpevActionLists*>(window->GetPaneHolder()->GetCurrentPanes()[0]);
    ASSERT_NE(page, nullptr);
    GpevAddActionListPane& changes = *page->GetChangesPane();
    ASSERT_TRUE(changes.isEnabled());

    // What the select-file window hands over when the list under "Local" is chosen.
    changes.AddActionListFiles(GTable<GPathName>{GPathNameFromQString(listPath, true)});
    ASSERT_EQ(changes.GetModel()->rowCount(), 1);
    EXPECT_EQ(changes.GetModel()->index(0, 1).data().toString(), QStringLiteral("Thin lines"));

    // Opened from the profile, the list is confirmed in its own editor.
    changes.GetTable()->setCurrentIndex(changes.GetModel()->index(0, 1));
    changes.GetEditButton()->click();
    QPointer<GmvActionListEditorWindow> list = FindTopLevel<GmvActionListEditorWindow>();
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(TemporaryLists().size(), 1);
    list->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());

    window->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(GpevEditorViewMgr::Instance().GetEditorCount(), 0);
    EXPECT_TRUE(TemporaryLists().isEmpty()) << TemporaryLists().join(",").toStdString();

    const QString saved = apptest::SavedNewDocument(profilePath, filesBefore);
    ASSERT_FALSE(saved.isEmpty());
    ExpectQpdfCheckPasses(saved);

    GfmFileManagerSet* profiles = GfmFileManagerSet::Find(FindFileType(2));
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(
        GpevEditorViewMgr::Instance().OpenEditor(profiles, GPathNameFromQString(saved, true), 0));
    window = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(window.isNull());
    GpetEmbeddedActionListsTool* lists =
        window->GetTool()->GetEmbeddedActionListsTool(kChangeLists);
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->GetNames().GetCount(), 1);
    EXPECT_EQ(QStringFromGString(lists->GetNames()[0]), QStringLiteral("Thin lines"));
    EXPECT_TRUE(lists->GetEnabledFlags()[0]);
    window->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QuitAndShutDown(application);
}
