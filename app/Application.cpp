#include "app/Application.h"

#include "ZQTypes/LumSys/NetworkPrompts.h"
#include "actiontool/GmtActionTool.h"
#include "actiontool/GmtModule.h"
#include "app/AboutWindow.h"
#include "app/ApplicationResources.h"
#include "app/ConsoleLogStream.h"
#include "app/LocalDatabases.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "app/SplashScreen.h"
#include "app/UiLanguage.h"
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
#include "visitors/bleed/GOVBleedVisitors.h"
#include "visitors/marks/GOVMarksVisitors.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/framework/GOVFontPickerToolFactory.h"
#include "visitors/framework/GotFontPickerToolFactory.h"
#include "visitors/geometry/GOVGeometryVisitors.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/output/GOVOutputVisitors.h"
#include "visitors/structure/GOVStructureVisitors.h"
#include "visitors/textedit/GtxModule.h"

#include <QPixmap>

#include <iostream>
#include <stdexcept>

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

} // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    return GQUINotifyGuarded(*this, receiver, event);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(Tr("Varlune Profile Editor"));
}

Application::~Application() {
    // No second of grace for background work of a server session: the editor starts none (no
    // updater, no listener; the keep-alive runs on this thread), so quitting does not wait.
    if (mDocumentScope) {
        GOContextStack::Pop(GOContextStack::Token{*mDocumentScope});
        mDocumentScope.reset();
    }
    mDefaultDocument.reset();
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

    if (!mSettings.GetServer().isEmpty())
        ReportServerUnavailable(mSettings.GetServer());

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
    mKeepAliveTimer.stop();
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

void Application::ReportServerUnavailable(const QString& server) {
    std::cerr << "no server connection in this build, working without server "
              << server.toLocal8Bit().constData() << std::endl;
}

void Application::ApplyServerSettings(const EditorSettings& oldSettings,
                                      const EditorSettings& newSettings) {
    if (oldSettings.GetServer() != newSettings.GetServer() && !newSettings.GetServer().isEmpty())
        ReportServerUnavailable(newSettings.GetServer());
    const QString symbol = newSettings.GetLengthUnitSymbol();
    if (symbol != oldSettings.GetLengthUnitSymbol() && !symbol.isEmpty()) {
        int32_t unit = 0;
        if (FindUnitByAbbreviation(GStringFromQString(symbol, false), unit))
            SetDefaultUnit(unit);
    }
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

// Without a server session there is nothing to keep alive.
void Application::TouchServer() {}
