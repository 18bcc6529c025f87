#include "app/Application.h"

#include "QJServer/A_TProxy.h"
#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_tclient.h"
#include "WJAuthQt/WJAuthQt.h"
#include "WJSyncLib/WJSyncer.h"
#include "ZQTypes/LumSys/NetworkPrompts.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tstring.h"
#include "actiontool/GmtActionTool.h"
#include "actiontool/GmtModule.h"
#include "app/AboutWindow.h"
#include "app/ApplicationResources.h"
#include "app/ConsoleLogStream.h"
#include "app/KeyLoomsListener.h"
#include "app/LocalDatabases.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "app/ServerSession.h"
#include "app/SplashScreen.h"
#include "app/UiLanguage.h"
#include "app/Updater.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GSpecialFolders.h"
#include "core/localization/GLengthUnits.h"
#include "core/platform/GFoundationStart.h"
#include "core/settings/AssertCallback.h"
#include "core/settings/GDebugSettings.h"
#include "core/settings/GPreferenceFiles.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/native/GCertificateLayer.h"
#include "ui/GQUIExceptionGuard.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPaneNilFactory.h"
#include "ui/actionlisteditor/GmvModule.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "ui/profileeditor/GpevModule.h"
#include "ui/variableviews/GvvModule.h"
#include "ui/variableviews/GvvSelectVariableWindow.h"
#include "variables/GvAppliedVariableSet.h"
#include "visitors/bleed/GOVBleedVisitors.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/framework/GOVFontPickerToolFactory.h"
#include "visitors/framework/GotFontPickerToolFactory.h"
#include "visitors/geometry/GOVGeometryVisitors.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/marks/GOVMarksVisitors.h"
#include "visitors/output/GOVOutputVisitors.h"
#include "visitors/structure/GOVStructureVisitors.h"
#include "visitors/textedit/GtxModule.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("Application", text);
}

struct SetRow {
    int32_t kind;
    const char* name;
};

// File kinds 5, 2 and 42, kept at the user's preference level under these names.
constexpr SetRow kSets[] = {{5, "ActionLists"}, {2, "Profiles"}, {42, "VariableSets"}};
constexpr int32_t kSetModuleId = -3;
// The editor's own preference folder, inside the user's.
constexpr int32_t kEditorPreferencesFolder = 36;

constexpr int kDirectConnectMilliseconds = 1000;
constexpr ZQ_TInt32 kServerVersionMilliseconds = 20000;
constexpr int kPreferencesDelayMilliseconds = 50;
constexpr const char* kServerVersion = "22.1.0";

constexpr const char* kNotRunning =
    "The Quarrand Hub server '%1' is not running. You will not be able to use KeyLooms.";
constexpr const char* kOtherVersion =
    "The Quarrand Hub server '%1' is of a different version. You will not be able to use "
    "KeyLooms.";
constexpr const char* kHttpsFailed = "Try to contact Quarrand Hub server on '%1' via HTTPS failed.";

void PrintException(std::ostream& out, const ZQ_EException& error) {
    error.Print(out);
    out << std::endl;
}

// The server's file databases: action lists and profiles, in these folders of its cache.
struct ServerDatabase {
    int32_t kind;
    const char* folder;
};
constexpr ServerDatabase kServerDatabases[] = {{5, "Action Lists"}, {2, "PDF Profiles"}};

} // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    return GQUINotifyGuarded(*this, receiver, event);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(Tr("Varlune Profile Editor"));
}

Application::~Application() {
    // The listener first, whose dispatcher could otherwise still ask for an updater, then the
    // updater (stopped and joined); Shutdown did both already when it ran.
    mKeyLoomsListener.reset();
    mUpdater.reset();
    if (mDocumentScope) {
        GOContextStack::Pop(GOContextStack::Token{*mDocumentScope});
        mDocumentScope.reset();
    }
    mDefaultDocument.reset();
    mKeyLoomsFile.reset();
    mMainWindow.reset();
    mSplash.reset();
}

void Application::ShowProgress(const char* message) {
    if (mSplash)
        mSplash->ShowMessage(Tr(message));
    QCoreApplication::processEvents();
}

void Application::Start() {
    mSplash = std::make_unique<SplashScreen>(QPixmap(LoadSplashPicture()), ReadVersionText());
    mSplash->show();
    // Only the thread that runs the start may ask the user for network credentials.
    LumSys::EnableNetworkPrompts();
    ShowProgress("Initializing");
    if (!FoundationStart())
        throw std::runtime_error("the foundation could not start");
    RegisterApplicationSpecialFolders();
    RegisterLocalFolders();
    if (!GOLibraryStartup())
        throw std::runtime_error("the document model could not start");
    // Signed saves and signature checks of the document model need it.
    if (!InitCertificateLayer())
        throw std::runtime_error("the certificate layer could not start");
    PushFontFileManager();

    auto* debugSettings = new GDebugSettings(new ConsoleLogStream);
    SetDebugSettings(debugSettings);
    debugSettings->SetAssertCallback(new AssertCallback, true);
    GovRenderedPaneFactory::SetFactory(new GovRenderedPaneNilFactory);
    SetFontPickerToolFactory(new GOVFontPickerToolFactory);

    LoadPreferenceModules(GString("VarluneProfileEditor"), kPrefModuleAll);
    StartModules();
    // Users of the editor bind settings to the applied set by its readable names only.
    GvvSetVariableSetChoiceAllowed(false);
    GvvSetShowVariableNames(false);

    mDefaultDocument = std::make_unique<GODocument>(true);
    const GOContextStack::Token scope = GOContextStack::SetCurrentDocument(mDefaultDocument.get());
    if (mDocumentScope)
        GOContextStack::Pop(GOContextStack::Token{*mDocumentScope});
    mDocumentScope = std::make_unique<int32_t>(scope.mScope);

    ShowProgress("Loading preferences");
    GmtActionTool::UseStandardPaths(GPathName(kEditorPreferencesFolder));
    ReadEditorSettings(mSettings);
    CreateFileManagerSets();
    AddLocalDatabases();
    mDirectConnection = false;

    if (!mSettings.GetServer().isEmpty()) {
        ShowProgress("Connecting to server");
        if (ConnectToServer(mSettings.GetServer())) {
            mCurrentServer = mSettings.GetServer();
            LoadServerResources([this](const char* message) { ShowProgress(message); });
        } else {
            ShowProgress("Loading Varlune Profiles and Action Lists");
            LoadServerDatabases(
                GetServerCacheFolder(GStringFromQString(mSettings.GetServer(), false)));
        }
        ShowProgress("");
    }

    if (!mSettings.GetLengthUnitSymbol().isEmpty()) {
        int32_t unit = 0;
        if (FindUnitByAbbreviation(GStringFromQString(mSettings.GetLengthUnitSymbol(), false),
                                   unit))
            SetDefaultUnit(unit);
    }
    SelectUiLanguage();

    mMainWindow = std::make_unique<ManageMutatorWindow>(mSets[0], kManagerFlags, mSets[1],
                                                        kManagerFlags, mSets[2], kManagerFlags);
    mMainWindow->setWindowTitle(Tr("Varlune Profile Editor"));
    mMainWindow->show();
    mSplash->finish(mMainWindow.get());
    mSplash.reset();

    connect(&mKeepAliveTimer, &QTimer::timeout, this, &Application::TouchServer);
    mKeepAliveTimer.setInterval(kKeepAliveMilliseconds);

    if (mSettings.GetServer().isEmpty())
        ShowPreferences();
}

void Application::Shutdown() {
    // Background work ends before the modules it uses: the listener, then the updater.
    mKeyLoomsListener.reset();
    mUpdater.reset();
    mKeepAliveTimer.stop();
    EndServerSession();
    mMainWindow.reset();
    SetFontPickerToolFactory(nullptr);
    GovRenderedPaneFactory::SetFactory(nullptr);
    if (mDocumentScope) {
        GOContextStack::Pop(GOContextStack::Token{*mDocumentScope});
        mDocumentScope.reset();
    }
    mDefaultDocument.reset();
    // Editors still open when the program quits close with their modules; they let go of the
    // documents they made in their file managers, so the sets go only after them.
    EndModules();
    DeleteFileManagerSets();
    if (mFontFileManagerPushed && GFFontSourceRegistry::Instance())
        GFFontSourceRegistry::Instance()->Pop();
    mFontFileManagerPushed = false;
    TerminateCertificateLayer();
    GOLibraryShutdown();
    FoundationEnd();
}

// Fonts and CMaps are found by name among the program's CMaps and the fonts installed on the
// machine, scanned while the editor is idle.
void Application::PushFontFileManager() {
    auto manager = std::make_unique<GFFileManager>();
    manager->AddFolder(GPathName(GetResourcesFolder(), GPathName("CMap")));
    manager->AddIterator(new GFSystemFontIteratorDS);
    GFFontSourceRegistry::Instance()->PushFileManager(std::move(manager), false);
    mFontFileManagerPushed = true;
}

// The engine's modules that the editor is built with, ending with the two document editors: the
// action tool, the action panes, the profile editor and the action-list editor. Each start is
// counted, so the editors' own starts of the layers beneath only count up.
void Application::StartModules() {
    // The visitor library takes its families' creators at its first start.
    GOVInstallDocumentVisitors();
    GOVInstallStructureVisitors();
    GOVInstallOutputVisitors();
    GOVInstallConformanceVisitors();
    GOVInstallFontsImagesVisitors();
    GOVInstallColourVisitors();
    GOVInstallInkVisitors();
    GOVInstallEditingVisitors();
    GOVInstallGeometryVisitors();
    GOVInstallBleedVisitors();
    GOVInstallMarksVisitors();
    if (!GtxModuleStart())
        throw std::runtime_error("the text-editing module could not start");
    if (!GmtModuleInit())
        throw std::runtime_error("the action tool could not start");
    if (!GMOvModuleInit())
        throw std::runtime_error("the action panes could not start");
    GfmvModuleInit();
    if (!GvvModuleInit())
        throw std::runtime_error("the variable editors could not start");
    if (!GpevModuleInit())
        throw std::runtime_error("the profile editor could not start");
    if (!GmvModuleInit())
        throw std::runtime_error("the action-list editor could not start");
}

void Application::EndModules() {
    GmvModuleExit();
    GpevModuleExit();
    GvvModuleExit();
    GfmvModuleExit();
    GMOvModuleTerm();
    GmtModuleTerm();
    GtxModuleStop();
    GOVRemoveMarksVisitors();
    GOVRemoveBleedVisitors();
    GOVRemoveGeometryVisitors();
    GOVRemoveEditingVisitors();
    GOVRemoveInkVisitors();
    GOVRemoveColourVisitors();
    GOVRemoveFontsImagesVisitors();
    GOVRemoveConformanceVisitors();
    GOVRemoveOutputVisitors();
    GOVRemoveStructureVisitors();
    GOVRemoveDocumentVisitors();
}

void Application::CreateFileManagerSets() {
    for (int i = 0; i < 3; ++i) {
        const FileTypeEntry* kind = FindFileType(kSets[i].kind);
        auto* set = new GfmFileManagerSet(kind, kSetModuleId, GBuffer(kSets[i].name));
        GfmFileManagerSet* old = mSets[i];
        mSets[i] = set;
        GfmFileManagerSet::Register(kind, set);
        delete old;
    }
}

void Application::DeleteFileManagerSets() {
    for (int i = 0; i < 3; ++i) {
        if (!mSets[i])
            continue;
        GfmFileManagerSet::Register(FindFileType(kSets[i].kind), nullptr);
        delete mSets[i];
        mSets[i] = nullptr;
    }
}

void Application::EndServerSession() {
    ServerSession::DeleteSyncer();
    ServerSession::LogoutAndDeleteProxy();
}

void Application::ApplyServerSettings(const EditorSettings& oldSettings,
                                      const EditorSettings& newSettings) {
    const QString oldServer = oldSettings.GetServer();
    const QString newServer = newSettings.GetServer();
    // The same server again only when an earlier connection to it had failed.
    const bool reconnect = oldServer != newServer || (!newServer.isEmpty() && !mDirectConnection &&
                                                      !ServerSession::GetProxy());
    if (reconnect) {
        if (!oldServer.isEmpty() && oldServer == mCurrentServer)
            UnloadServerDatabases(GetServerCacheFolder(GStringFromQString(oldServer, false)));
        mKeyLoomsListener.reset();
        // Nothing is regenerated for the old server any more; loading sets the new one.
        SetKeyLoomsSnapshot(QString(), QString());
        if (ServerSession::GetSyncer()) {
            mKeepAliveTimer.stop();
            ServerSession::DeleteSyncer();
            ServerSession::LogoutAndDeleteProxy();
        }
        mDirectConnection = false;
        if (!newServer.isEmpty()) {
            if (!ConnectToServer(newServer)) {
                mCurrentServer.clear();
                return;
            }
            mCurrentServer = newServer;
            QProgressDialog progress(Tr("Loading Varlune Profiles and Action Lists"), QString(), 0,
                                     0, mMainWindow.get());
            progress.setWindowModality(Qt::WindowModal);
            progress.setWindowTitle(Tr("Loading"));
            progress.setCancelButton(nullptr);
            progress.setValue(0);
            progress.show();
            QCoreApplication::processEvents();
            LoadServerResources(
                [&progress](const char* message) { progress.setLabelText(Tr(message)); });
            progress.close();
        } else {
            // Without a server nothing is connected any more: no session travels with later
            // requests, and nothing is regenerated.
            mCurrentServer.clear();
            ZQM_TClient::SetUseTunnel(false);
            ZQM_TClient::ResetDefaultAuthenticator();
        }
    }
    const QString symbol = newSettings.GetLengthUnitSymbol();
    if (symbol != oldSettings.GetLengthUnitSymbol() && !symbol.isEmpty()) {
        int32_t unit = 0;
        if (FindUnitByAbbreviation(GStringFromQString(symbol, false), unit))
            SetDefaultUnit(unit);
    }
}

// After a connection: the server's cache synchronised, its databases added and its named
// values loaded, each stage announced first.
void Application::LoadServerResources(const std::function<void(const char*)>& progress) {
    if (ServerSession::GetSyncer())
        progress("Syncing Resources");
    const GPathName folder = GetServerCacheFolder(GStringFromQString(mCurrentServer, false));
    progress("Loading Varlune Profiles and Action Lists");
    LoadServerDatabases(folder);
    if (!mCurrentServer.isEmpty()) {
        progress("Loading Keylooms");
        LoadKeyLooms(mCurrentServer);
    }
}

void Application::WarnAboutServer(const char* text, const QString& server) {
    QMessageBox::warning(nullptr, applicationName(), Tr(text).arg(server), QMessageBox::Ok);
}

bool Application::ConnectToServer(const QString& server) {
    if (server.isEmpty()) {
        if (ServerSession::GetSyncer()) {
            mKeepAliveTimer.stop();
            ServerSession::DeleteSyncer();
            ServerSession::LogoutAndDeleteProxy();
            ZQM_TClient::SetUseTunnel(false);
            ZQM_TClient::ResetDefaultAuthenticator();
        }
        mDirectConnection = false;
        return false;
    }
    if (!mDirectConnection && !ServerSession::GetSyncer())
        TryDirectConnection(server);
    if (!mDirectConnection && !ServerSession::GetSyncer() && !SignIn(server))
        return false;
    return CheckServer(server);
}

void Application::TryDirectConnection(const QString& server) {
    std::cerr << "try to connect to " << server.toLocal8Bit().constData() << std::endl;
    QTcpSocket socket;
    socket.connectToHost(server, ZQM_TClient::kDaemonPort, QIODevice::ReadOnly,
                         QAbstractSocket::IPv4Protocol);
    if (socket.waitForConnected(kDirectConnectMilliseconds)) {
        std::cerr << "direct connection succeeded" << std::endl;
        mDirectConnection = true;
        socket.close();
        ZQM_TClient::SetUseTunnel(false);
        ServerSession::LogoutAndDeleteProxy();
        ZQM_TClient::ResetDefaultAuthenticator();
        return;
    }
    std::cerr << "direct connection failed : " << socket.errorString().toLocal8Bit().constData()
              << std::endl;
    mDirectConnection = false;
}

bool Application::SignIn(const QString& server) {
    const std::string host = server.toUtf8().toStdString();
    try {
        std::cerr << "try to connect to " << server.toLocal8Bit().constData() << std::endl;
        ZQM_TClient::SetUseTunnel(true);
        ZQM_TClient::SetUserAgent(ZQM_TClient::MakeUserAgent(ZQ_TString(), ZQ_TString()));
        std::unique_ptr<A_TProxy> made(WJAuthQt::CreateProxy(host, 2));
        // A session of an earlier proxy is ended, not left to the server's limit.
        ServerSession::LogoutAndDeleteProxy();
        ServerSession::SetProxy(std::move(made));
        A_TProxy* proxy = ServerSession::GetProxy();
        ZQ_TDict version = proxy->GetServerVersionEx(kServerVersionMilliseconds);
        version.Print(std::cerr);
        std::cerr << std::endl;

        std::optional<std::string> session;
        {
            WJAuthQt::WJAuthQt signIn(proxy, host);
            session = signIn.SignIn(0, nullptr, std::string());
        }
        if (!session) {
            std::cerr << "authentication cancelled" << std::endl;
            mCurrentServer.clear();
            ZQM_TClient::SetUseTunnel(false);
            ServerSession::LogoutAndDeleteProxy();
            ZQM_TClient::ResetDefaultAuthenticator();
            mDirectConnection = false;
            QTimer::singleShot(kPreferencesDelayMilliseconds, this, &Application::ShowPreferences);
            return false;
        }
        std::cerr << "authentication succeeded" << std::endl;
        mCurrentServer = server;
        if (session->empty()) {
            WarnAboutServer(kNotRunning, server);
            return true;
        }
        ServerSession::SetSyncer(
            std::make_unique<WJSyncer>(ZQ_TString(host.c_str()), ZQ_TString(session->c_str())));
        bool syncerRuns = true;
        try {
            ZQ_TDict map;
            ServerSession::GetSyncer()->GetCacheMap(map);
        } catch (const ZQ_EException&) {
            syncerRuns = false;
        } catch (const std::exception&) {
            syncerRuns = false;
        }
        if (!syncerRuns) {
            ShowSyncerNotActiveMessage(server);
            ServerSession::DeleteSyncer();
            mCurrentServer.clear();
            ServerSession::LogoutAndDeleteProxy();
            ZQM_TClient::ResetDefaultAuthenticator();
            return false;
        }
        ZQM_TClient::SetDefaultAuthenticator(proxy->GetAuthenticator());
        mKeepAliveTimer.start();
        return true;
    } catch (const ZQM_ENoServerImplementation&) {
        WarnAboutServer(kHttpsFailed, server);
    } catch (const ZQ_EException& error) {
        PrintException(std::cerr, error);
        ZQM_TClient::SetUseTunnel(false);
    } catch (const std::exception& error) {
        // A broken reply or network failure of the libraries beneath ends only this attempt.
        std::cerr << error.what() << std::endl;
        ZQM_TClient::SetUseTunnel(false);
    }
    // A failed attempt keeps no proxy, so that the same server is tried again when the
    // preferences are confirmed.
    ServerSession::LogoutAndDeleteProxy();
    return true;
}

bool Application::CheckServer(const QString& server) {
    try {
        QByteArray host = server.toUtf8();
        if (host.isEmpty()) {
            if (const char* variable = std::getenv("ZQ_SERVER"))
                host = QByteArray(variable);
        }
        ZQM_TClient client;
        client.SetHost(ZQ_TString(host.constData()), ZQM_TClient::kDaemonPort);
        if (!IsServerOperational(client)) {
            WarnAboutServer(kNotRunning, server);
            return false;
        }
        if (!IsServerVersionCurrent(client)) {
            WarnAboutServer(kOtherVersion, server);
            return false;
        }
        return true;
    } catch (const ZQ_EException& error) {
        PrintException(std::cerr, error);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
    return false;
}

bool Application::IsServerOperational(ZQM_TClient& client) {
    try {
        return client.Call(ZQ_TString("IsOperational")).ToBool();
    } catch (const ZQ_EException& error) {
        PrintException(std::cerr, error);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
    return false;
}

bool Application::IsServerVersionCurrent(ZQM_TClient& client) {
    try {
        const ZQ_TAny reply = client.Call(ZQ_TString("GetServerVersion"));
        const auto* version = static_cast<const ZQ_TString*>(reply.CastValue("ZQ_TString"));
        return version && std::string(version->GetUTF8()) == kServerVersion;
    } catch (const ZQ_EException& error) {
        PrintException(std::cerr, error);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
    return false;
}

void Application::LoadServerDatabases(const GPathName& folder) {
    if (folder.IsEmpty())
        return;
    std::cout << "including " << QStringFromGPathName(folder).toUtf8().constData() << std::endl;
    for (const ServerDatabase& database : kServerDatabases) {
        GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(database.kind));
        GfmtAdditionalDatabases* additional = set ? set->GetAdditionalDatabases() : nullptr;
        if (!additional)
            continue;
        // The sets' saved state may hold the folder already from the last session.
        const GPathName path(folder, GPathName(database.folder));
        if (!additional->HasDatabase(path))
            additional->InsertDatabase(additional->GetCount(), path);
    }
}

void Application::UnloadServerDatabases(const GPathName& folder) {
    if (folder.IsEmpty())
        return;
    std::cout << "execluding " << QStringFromGPathName(folder).toUtf8().constData() << std::endl;
    for (const ServerDatabase& database : kServerDatabases) {
        GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(database.kind));
        GfmtAdditionalDatabases* additional = set ? set->GetAdditionalDatabases() : nullptr;
        int32_t index = -1;
        if (additional &&
            additional->FindDatabase(GPathName(folder, GPathName(database.folder)), index))
            additional->RemoveDatabase(index);
    }
}

void Application::TouchServer() {
    A_TProxy* proxy = ServerSession::GetProxy();
    if (!proxy)
        return;
    try {
        proxy->Touch();
    } catch (const ZQ_EException& error) {
        std::cout << "TouchServer failed : ";
        PrintException(std::cout, error);
    } catch (const std::exception& error) {
        std::cout << "TouchServer failed : " << error.what() << std::endl;
    } catch (...) {
        std::cout << "TouchServer failed" << std::endl;
    }
}

void Application::SetKeyLoomsSnapshot(const QString& server, const QString& path) {
    std::lock_guard<std::mutex> lock(mKeyLoomsMutex);
    mKeyLoomsServer = server;
    mKeyLoomsPath = path;
}

void Application::LoadKeyLooms(const QString& server) {
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/qzv_keylooms_XXXXXX.ovs"));
    QString path;
    // The caller connected already: the server is only checked again, never signed in twice.
    if (CheckServer(server) && GenerateVariableSet(server, *file))
        path = QFileInfo(*file).filePath();
    GvAppliedVariableSet* applied = GvAppliedVariableSet::GetGlobal();
    if (path.isEmpty()) {
        SetKeyLoomsSnapshot(QString(), QString());
        if (applied)
            applied->Clear();
        mKeyLoomsListener.reset();
    } else {
        SetKeyLoomsSnapshot(server, path);
        if (applied)
            applied->SetPath(GPathNameFromQString(path, false));
        std::unique_ptr<KeyLoomsListener> listener;
        try {
            listener = std::make_unique<KeyLoomsListener>(ZQ_TString(server.toUtf8().constData()));
        } catch (const ZQ_EException& error) {
            PrintException(std::cerr, error);
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
        std::unique_ptr<KeyLoomsListener> old = std::move(mKeyLoomsListener);
        mKeyLoomsListener = std::move(listener);
        old.reset();
        if (mKeyLoomsListener)
            mKeyLoomsListener->Connect(this, &Application::OnKeyLoomsChanged);
    }
    std::unique_ptr<QTemporaryFile> old = std::move(mKeyLoomsFile);
    mKeyLoomsFile = std::move(file);
}

bool Application::FetchVariableSet(const QString& server, QByteArray& data) {
    if (server.isEmpty())
        return false;
    try {
        ZQM_TClient client(ZQ_TString(server.toUtf8().constData()), ZQ_TString("VARLUNETASK"), 0,
                           0);
        const ZQ_TAny reply = client.Call(ZQ_TString("GenerateVariableSet"));
        const auto* block = static_cast<const ZQ_TDataBlock*>(reply.CastValue("ZQ_TDataBlock"));
        if (!block) {
            std::cerr << "GenerateVariableSet answered no data block" << std::endl;
            return false;
        }
        data = QByteArray(reinterpret_cast<const char*>(block->GetData()),
                          static_cast<int>(block->GetLength()));
        return true;
    } catch (const ZQ_EException& error) {
        PrintException(std::cerr, error);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
    return false;
}

// The new content goes into a file of its own, renamed over the old one: a reader never sees a
// half-written set.
bool Application::WriteVariableSet(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        std::cerr << "Failed to create temporary file: " << path.toLocal8Bit().constData()
                  << std::endl;
        return false;
    }
    return true;
}

bool Application::GenerateVariableSet(const QString& server, QTemporaryFile& file) {
    if (server.isEmpty())
        return false;
    if (!file.open()) {
        std::cerr << "Failed to create temporary file: "
                  << file.fileTemplate().toLocal8Bit().constData() << std::endl;
        return false;
    }
    file.close();
    QByteArray data;
    return FetchVariableSet(server, data) && WriteVariableSet(file.fileName(), data);
}

void Application::OnKeyLoomsChanged(qint32, const QString&) {
    // A change that was on its way when its listener went belongs to no set of ours.
    if (!mKeyLoomsListener)
        return;
    if (!mUpdater)
        mUpdater = std::make_unique<Updater>([this] { RegenerateKeyLooms(); });
    mUpdater->Request();
}

void Application::RegenerateKeyLooms() {
    QString server;
    QString path;
    {
        std::lock_guard<std::mutex> lock(mKeyLoomsMutex);
        server = mKeyLoomsServer;
        path = mKeyLoomsPath;
    }
    if (server.isEmpty() || path.isEmpty())
        return;
    QByteArray data;
    if (!FetchVariableSet(server, data))
        return;
    {
        // The set may have been replaced while the server answered: then this one is stale.
        std::lock_guard<std::mutex> lock(mKeyLoomsMutex);
        if (server != mKeyLoomsServer || path != mKeyLoomsPath || !WriteVariableSet(path, data))
            return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            GvAppliedVariableSet* applied = GvAppliedVariableSet::GetGlobal();
            if (applied && path == mKeyLoomsPath)
                applied->SetPath(GPathNameFromQString(path, false));
        },
        Qt::QueuedConnection);
}

void Application::ShowPreferences() {
    PreferencesWindow window(mMainWindow.get());
    window.Load(mSettings);
    if (window.exec() != QDialog::Accepted)
        return;
    EditorSettings settings;
    window.Save(settings);
    ApplyServerSettings(mSettings, settings);
    WriteEditorSettings(settings);
    mSettings = settings;
}

void Application::ShowAbout() {
    auto* about = new AboutWindow(QPixmap(LoadSplashPicture()), ReadVersionText(), nullptr);
    about->show();
    about->raise();
    about->setWindowState(about->windowState() | Qt::WindowActive);
}
