#pragma once

#include "app/EditorSettings.h"

#include <QApplication>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class GODocument;
class GfmFileManagerSet;
class ManageMutatorWindow;
class SplashScreen;

// The editor's application: starts the core, the document model and the engine's modules behind
// the splash screen, opens the main window, and after the event loop shuts everything down in
// the reverse order.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    void Start();
    void Shutdown();

    // Every event passes the guard of the widget library: an exception that leaves a handler is
    // reported to the user and the program goes on with its documents open.
    bool notify(QObject* receiver, QEvent* event) override;

    // Reconnects when the server changed (without server libraries: one line saying so) and
    // makes a changed length unit the current one.
    void ApplyServerSettings(const EditorSettings& oldSettings, const EditorSettings& newSettings);

    const EditorSettings& GetSettings() const { return mSettings; }
    ManageMutatorWindow* GetMainWindow() const { return mMainWindow.get(); }
    const QTimer& GetKeepAliveTimer() const { return mKeepAliveTimer; }
    const QString& GetCurrentServer() const { return mCurrentServer; }

public slots:
    void ShowPreferences();
    void ShowAbout();
    void TouchServer();

private:
    void ShowProgress(const char* message);
    void StartModules();
    void EndModules();
    void CreateFileManagerSets();
    void PushFontFileManager();
    void DeleteFileManagerSets();
    void ReportServerUnavailable(const QString& server);

    EditorSettings mSettings;
    bool mDirectConnection = false;
    bool mFontFileManagerPushed = false;
    QString mCurrentServer;
    QTimer mKeepAliveTimer;
    std::unique_ptr<SplashScreen> mSplash;
    std::unique_ptr<ManageMutatorWindow> mMainWindow;
    std::unique_ptr<GODocument> mDefaultDocument;
    std::unique_ptr<int32_t> mDocumentScope;
    // The file-manager sets of action lists, profiles and variable sets; they save their state
    // when deleted.
    GfmFileManagerSet* mSets[3] = {nullptr, nullptr, nullptr};
};

// The keep-alive interval of a signed-in session.
constexpr int kKeepAliveMilliseconds = 300000;
// The view flags of the three managers: every view with its Edit and New commands.
constexpr int32_t kManagerFlags = -1;
