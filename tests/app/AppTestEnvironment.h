#pragma once

// How the shell's tests run: in scratch HOME, TMPDIR and XDG folders, on the offscreen platform,
// under LC_ALL=C.UTF-8, with the editor's own Application as the one application of the process
// (its destructor waits a second, and Qt wants one application per process anyway). Start and
// Shutdown are left to the tests.

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>
#include <string>

class Application;
class PreferencesWindow;
class QAction;
class QMenuBar;
class ScratchUserFolders;

class AppTestEnvironment : public ::testing::Environment {
public:
    AppTestEnvironment();
    ~AppTestEnvironment() override;
    void SetUp() override;
    void TearDown() override;

    static Application& GetApplication();
    static std::string HomeFolder();

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
    std::unique_ptr<Application> mApplication;
};

// The action of that text in one of the bar's menus, or null.
QAction* FindMenuAction(QMenuBar* bar, const QString& text);

// Starts the application, which opens the preferences by itself when it has no server: answer
// looks at or changes the window, then the window is confirmed with OK.
void StartAnsweringPreferences(Application& application,
                               const std::function<void(PreferencesWindow*)>& answer = {});

// Triggers Quit from the main window's menus, runs the event loop to its end (expecting 0) and
// shuts the application down.
void QuitAndShutDown(Application& application);
