#include "app/Application.h"
#include "ZQTypes/LumSys/NetworkPrompts.h"
#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtActionTool.h"
#include "actiontool/GmtModule.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GIdleTimeManager.h"
#include "core/localization/GLengthUnits.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtBuiltInDatabases.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "pdf/native/GCertificateLayer.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovInitialize.h"
#include "ui/actionlisteditor/GmtActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvModule.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/paneframework/GMOvModuleTexts.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/profileeditor/GpevModule.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextCodec>
#include <QToolButton>

#include <sys/stat.h>

#include <algorithm>
#include <string>

namespace {

QString ReadUtf16File(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QTextCodec::codecForName("UTF-16")->toUnicode(file.readAll());
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Counts the core's idle ticks and ends the loop once it has seen enough of them.
class IdleTickCounter : public GReceiver<GEmptyMessage> {
public:
    IdleTickCounter(QEventLoop& loop, int wanted) : mLoop(loop), mWanted(wanted) {
        Connect(GIdleTimeManager::kIdleMessageId);
    }
    void Receive(int32_t, const GEmptyMessage&) override {
        if (++mCount >= mWanted)
            mLoop.quit();
    }
    int Count() const { return mCount; }

private:
    QEventLoop& mLoop;
    int mWanted;
    int mCount = 0;
};

} // namespace

// The whole life of the editor without a server: start, the preferences it opens by itself,
// the main window, Quit and the shutdown. One application per process allows one such run.
TEST(ApplicationTest, StartsWithoutServerAsksForPreferencesAndShutsDownCleanly) {
    Application& application = AppTestEnvironment::GetApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QString("Varlune Profile Editor"));

    QString preselected;
    QString serverShown = QStringLiteral("not shown");
    StartAnsweringPreferences(application, [&](PreferencesWindow* window) {
        preselected = window->GetUnitsCombo()->currentData().toString();
        serverShown = window->GetServerEdit()->text();
        window->GetUnitsCombo()->setCurrentIndex(
            window->GetUnitsCombo()->findData(QStringLiteral("mm")));
    });
    EXPECT_EQ(preselected, QString("pt")) << "no stored unit preselects \"point\"";
    EXPECT_EQ(serverShown, QString());
    EXPECT_EQ(application.GetSettings().GetLengthUnitSymbol(), QString("mm"));
    EXPECT_EQ(application.GetSettings().GetServer(), QString());

    const std::string home = AppTestEnvironment::HomeFolder();
    const QString preferences =
        ReadUtf16File(home + "/.config/Ostrivo Prefs Folder/VarluneProfileEditor.uprefs");
    EXPECT_TRUE(preferences.contains(QStringLiteral("\"WJ_VarluneProfileEditor\"")))
        << preferences.toStdString();
    EXPECT_TRUE(preferences.contains(QStringLiteral("LengthUnitSymbol")));
    EXPECT_TRUE(preferences.contains(QStringLiteral("\"mm\"")));

    ManageMutatorWindow* window = application.GetMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString("Varlune Profile Editor"));
    EXPECT_TRUE(window->isVisible());
    ManageMutatorPane* pane = window->GetPane();
    EXPECT_EQ(pane->GetMode(), ManageMutatorPane::kActionLists);
    EXPECT_TRUE(pane->GetActionListButton()->isChecked());
    EXPECT_FALSE(pane->GetProfileButton()->isChecked());
    EXPECT_FALSE(pane->GetVariableSetButton()->isChecked());
    for (QStackedLayout* stack :
         {pane->GetTreeStack(), pane->GetButtonStack(), pane->GetFilterStack()})
        EXPECT_EQ(stack->currentIndex(), 0);
    // Flags -1 give every manager, the variable sets' included, its Edit and New commands.
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        GfmvFileManageButton* button = pane->GetManager(index).mManageButton;
        EXPECT_NE(button->GetCommandAction(GfmvFileDatabaseToolClient::kEdit), nullptr);
        EXPECT_NE(button->GetCommandAction(GfmvFileDatabaseToolClient::kNew), nullptr);
    }

    // The menus: Quit, Preferences with the preferences role, About with the about role.
    QAction* quit = FindMenuAction(window->menuBar(), QStringLiteral("Quit"));
    QAction* preferencesAction = FindMenuAction(window->menuBar(), QStringLiteral("Preferences"));
    QAction* about = FindMenuAction(window->menuBar(), QStringLiteral("About"));
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(preferencesAction, nullptr);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(preferencesAction->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(about->menuRole(), QAction::AboutRole);
    for (QAction* action : {quit, preferencesAction, about})
        EXPECT_TRUE(action->shortcut().isEmpty());

    // Fonts are found through a file manager of the program's CMaps and the installed fonts; the
    // thread that started may ask for network credentials.
    ASSERT_NE(GFFontSourceRegistry::Instance(), nullptr);
    EXPECT_EQ(GFFontSourceRegistry::Instance()->GetFileManagers().GetCount(), 1);
    EXPECT_TRUE(LumSys::AreNetworkPromptsAllowed());
    // Recent actions are kept in the editor's own preference folder.
    {
        GmtActionTool tool;
        tool.AddRecent(1049);
    }
    EXPECT_EQ(scratch::ReadFile(home + "/.config/Ostrivo Prefs Folder/VarluneProfileEditor/"
                                       "EditorRecentActions.prefs"),
              "#BEGINTABLE\r\n\"1049\"\r\n#ENDTABLE\r\n");
    // The action panes' texts are there for the action-list editor. The shell starts the panes,
    // the profile editor and the action-list editor, and each editor starts the panes again.
    EXPECT_EQ(GMOvGetStartCount(), 3);
    EXPECT_EQ(GpevGetModuleStartCount(), 2);
    EXPECT_EQ(GmvGetModuleStartCount(), 1);
    // Signed saves and signature checks have their certificate layer.
    EXPECT_EQ(GetCertificateLayerInitCount(), 1);
    int32_t textCount = 0;
    const GStringTableBuiltInEntry* texts = GetPaneTexts(textCount);
    EXPECT_EQ(textCount, 764);
    for (int32_t i = 0; i < textCount; ++i)
        EXPECT_EQ(GetLocalizedQString(texts[i].mId), QString::fromUtf8(texts[i].mText))
            << texts[i].mId;
    EXPECT_EQ(GetLocalizedQString(5203001), QString("Unknown action"));
    EXPECT_EQ(GetLocalizedQString(5203005), QString("Attributes for %1:"));

    const QTimer& timer = application.GetKeepAliveTimer();
    EXPECT_EQ(timer.interval(), 300000);
    EXPECT_FALSE(timer.isActive());
    // Disconnecting answers whether the connection was there.
    EXPECT_TRUE(
        QObject::disconnect(&timer, &QTimer::timeout, &application, &Application::TouchServer));

    // The per-user folders are the file managers' "Local" roots.
    struct LocalCase {
        int32_t kind;
        const char* folder;
    };
    const LocalCase locals[] = {{5, "Action Lists"}, {2, "PDF Profiles"}, {42, "VariableSets"}};
    for (const LocalCase& local : locals) {
        SCOPED_TRACE(local.folder);
        const std::string path = home + "/.local/VarluneProfileEditor/" + local.folder;
        EXPECT_TRUE(IsFolder(path));
        GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(local.kind));
        ASSERT_NE(set, nullptr);
        int32_t index = -1;
        ASSERT_TRUE(set->GetBuiltInDatabases()->FindDatabase(GPathName(path.c_str()), index));
        GString name;
        set->GetBuiltInDatabases()->GetDisplayName(index, name);
        EXPECT_EQ(QStringFromGString(name), QString("Local"));
    }

    // A unit chosen in the preferences without a server applies at once; an unchanged empty
    // server asks no server and prints nothing. (Connecting is tried in the server tests.)
    {
        EditorSettings before = application.GetSettings();
        EditorSettings after = before;
        after.SetLengthUnitSymbol(QStringLiteral("cm"));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        application.ApplyServerSettings(before, after);
        application.ApplyServerSettings(after, after);
        const std::string printed =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "");
        int32_t centimetres = 0;
        ASSERT_TRUE(FindUnitByAbbreviation(GString("cm"), centimetres));
        EXPECT_EQ(GetDefaultUnit(), centimetres);
        EXPECT_TRUE(application.GetCurrentServer().isEmpty());
    }

    // The running editor sends the core's idle tick again and again: the delayed refreshes of the
    // panes (the colour-management pane's among them) wait for it.
    {
        QEventLoop loop;
        IdleTickCounter counter(loop, 3);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_GE(counter.Count(), 3);
    }

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    QTimer::singleShot(0, quit, &QAction::trigger);
    const int result = QApplication::exec();
    application.Shutdown();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");

    EXPECT_EQ(application.GetMainWindow(), nullptr);
    EXPECT_EQ(GmtGetModuleStartCount(), 0);
    EXPECT_EQ(GOVGetLibraryStartCount(), 0);
    EXPECT_EQ(GFFontSourceRegistry::Instance(), nullptr);
    EXPECT_EQ(GovGetStartCount(), 0);
    EXPECT_EQ(GMOvGetStartCount(), 0);
    EXPECT_EQ(GpevGetModuleStartCount(), 0);
    EXPECT_EQ(GmvGetModuleStartCount(), 0);
    EXPECT_EQ(GetCertificateLayerInitCount(), 0);
    EXPECT_EQ(GmtActionListEditorViewMgr::Instance(), nullptr);
    EXPECT_EQ(GfmFileManagerSet::Find(FindFileType(5)), nullptr);
    // The sets saved their state on the way out.
    const QString saved =
        ReadUtf16File(home + "/.config/Ostrivo Prefs Folder/VarluneProfileEditor.uprefs");
    EXPECT_TRUE(saved.contains(QStringLiteral("ActionLists"))) << saved.toStdString();
}

namespace {

// The file a new document's editor made, and whether an editor window of the kind is open.
template <typename Window>
bool FindNewDocumentEditor(QString& path) {
    Window* window = uitest::FindTopLevel<Window>();
    if (!window || !window->GetTool())
        return false;
    path = QStringFromGPathName(window->GetTool()->GetPathName());
    return true;
}

} // namespace

// Quitting with the editor of a new, never saved document still open closes the editor while
// its file manager still exists: the editor lets go of the file it made and nothing is left.
TEST(ApplicationTest, QuittingWithANewDocumentOpenClosesItsEditorFirst) {
    const struct {
        const char* name;
        int32_t mode;
        int manager;
        bool (*findEditor)(QString&);
    } cases[] = {
        {"a new action list", ManageMutatorPane::kActionLists, 0,
         &FindNewDocumentEditor<GmvActionListEditorWindow>},
        {"a new profile", ManageMutatorPane::kProfiles, 1,
         &FindNewDocumentEditor<GpevEditorWindow>},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Application& application = AppTestEnvironment::GetApplication();
        StartAnsweringPreferences(application);
        ManageMutatorPane* pane = application.GetMainWindow()->GetPane();
        pane->SetMode(c.mode);
        QAction* create = pane->GetManager(c.manager).mManageButton->GetCommandAction(
            GfmvFileDatabaseToolClient::kNew);
        ASSERT_NE(create, nullptr);
        create->trigger();
        QString made;
        ASSERT_TRUE(c.findEditor(made));
        const QStringList before = QFileInfo(made).dir().entryList(QDir::Files);

        QuitAndShutDown(application);
        QStringList left = QFileInfo(made).dir().entryList(QDir::Files);
        for (const QString& name : before)
            left.removeAll(name);
        EXPECT_FALSE(QFileInfo::exists(made)) << made.toStdString();
        EXPECT_TRUE(left.isEmpty()) << left.join(",").toStdString();
    }
}
