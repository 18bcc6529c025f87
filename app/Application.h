#pragma once

#include "app/EditorSettings.h"

#include <QApplication>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class GODocument;
class GPathName;
class GfmFileManagerSet;
class KeyLoomsListener;
class ManageMutatorWindow;
class QByteArray;
class QTemporaryFile;
class SplashScreen;
class Updater;
class ZQM_TClient;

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

    // Reconnects when the server changed, or when an earlier connection to the same server had
    // failed, and makes a changed length unit the current one.
    void ApplyServerSettings(const EditorSettings& oldSettings, const EditorSettings& newSettings);

    // Connects to the server directly (its middleware port answers) or signs in over HTTPS and
    // starts the resource syncer; then checks that the server runs and is of our version. An
    // empty name ends a signed-in session.
    bool ConnectToServer(const QString& server);
    // The server's profiles and action lists as additional databases of the two file managers.
    void LoadServerDatabases(const GPathName& folder);
    void UnloadServerDatabases(const GPathName& folder);
    static bool IsServerOperational(ZQM_TClient& client);
    static bool IsServerVersionCurrent(ZQM_TClient& client);

    // Makes the server's named values the applied variable set and listens for their changes.
    void LoadKeyLooms(const QString& server);
    // Asks the server for its variable set and writes it into the file, replacing it whole.
    static bool GenerateVariableSet(const QString& server, QTemporaryFile& file);
    // A named value changed on the server: the set is made again in the background.
    void OnKeyLoomsChanged(qint32 kind, const QString& name);
    // The updater's pass, on its own thread.
    void RegenerateKeyLooms();

    const QString& GetKeyLoomsPath() const { return mKeyLoomsPath; }
    bool HasKeyLoomsListener() const { return mKeyLoomsListener != nullptr; }
    bool HasUpdater() const { return mUpdater != nullptr; }
    bool IsDirectlyConnected() const { return mDirectConnection; }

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
    void TryDirectConnection(const QString& server);
    // False when the sign-in was cancelled or the syncer does not run.
    bool SignIn(const QString& server);
    bool CheckServer(const QString& server);
    void WarnAboutServer(const char* text, const QString& server);
    void LoadServerResources(const std::function<void(const char*)>& progress);
    void EndServerSession();
    void SetKeyLoomsSnapshot(const QString& server, const QString& path);
    static bool FetchVariableSet(const QString& server, QByteArray& data);
    static bool WriteVariableSet(const QString& path, const QByteArray& data);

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
    std::unique_ptr<QTemporaryFile> mKeyLoomsFile;
    std::unique_ptr<KeyLoomsListener> mKeyLoomsListener;
    std::unique_ptr<Updater> mUpdater;
    // What the updater's thread regenerates: the server and the applied file, changed by this
    // thread under the lock and read by the updater under it; the updater replaces the file only
    // under it too.
    mutable std::mutex mKeyLoomsMutex;
    QString mKeyLoomsServer;
    QString mKeyLoomsPath;
};

// The keep-alive interval of a signed-in session.
constexpr int kKeepAliveMilliseconds = 300000;
// The view flags of the three managers: every view with its Edit and New commands.
constexpr int32_t kManagerFlags = -1;
