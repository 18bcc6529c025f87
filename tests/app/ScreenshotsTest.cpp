// Pictures of what a user meets, for a reviewer: the main window with each manager, the profile
// editor, the action-list editor with its library and the variable-set editor. Runs only when
// QZV_SCREENSHOT_DIR names the folder to write them to (scripts/screenshots runs it under Xvfb);
// otherwise it is skipped.
#include "app/Application.h"
#include "app/ManageMutatorPane.h"
#include "app/ManageMutatorWindow.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/ui/WidgetDriving.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileManageButton.h"
#include "ui/profileeditor/GpevEditorWindow.h"
#include "ui/variableviews/GvvVariableSetEditorWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

using uitest::FindTopLevel;

namespace {

QString ScreenshotFolder() {
    return QString::fromLocal8Bit(std::getenv("QZV_SCREENSHOT_DIR"));
}

void Settle(QWidget* window) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    // Pictures, layouts and posted updates land before the picture is taken.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(50);
    }
}

void Save(QWidget* window, const char* name) {
    Settle(window);
    const QString path = QDir(ScreenshotFolder()).filePath(QString::fromLatin1(name) + ".png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

// Opens a new document of the manager at the index through its manage button's "New...".
void ScreenshotsTriggerNew(ManageMutatorPane* pane, int index) {
    QAction* create =
        pane->GetManager(index).mManageButton->GetCommandAction(GfmvFileDatabaseToolClient::kNew);
    ASSERT_NE(create, nullptr);
    create->trigger();
}

} // namespace

// The pictures are taken only when a folder is asked for (scripts/screenshots sets it); an
// ordinary run does not list the test at all, so it never shows as skipped.
class ScreenshotsWindowsAUserMeets : public testing::Test {
public:
    void TestBody() override;
};

const bool kScreenshotsTestRegistered = [] {
    if (std::getenv("QZV_SCREENSHOT_DIR") != nullptr && *std::getenv("QZV_SCREENSHOT_DIR") != 0)
        testing::RegisterTest("ScreenshotsTest", "WindowsAUserMeets", nullptr, nullptr, __FILE__,
                              __LINE__,
                              []() -> testing::Test* { return new ScreenshotsWindowsAUserMeets; });
    return true;
}();

void ScreenshotsWindowsAUserMeets::TestBody() {
    ASSERT_TRUE(QDir().mkpath(ScreenshotFolder()));
    Application& application = AppTestEnvironment::GetApplication();
    StartAnsweringPreferences(application);
    ManageMutatorWindow* main = application.GetMainWindow();
    ManageMutatorPane* pane = main->GetPane();

    pane->GetActionListButton()->click();
    Save(main, "main-window-action-lists");
    pane->GetProfileButton()->click();
    Save(main, "main-window-profiles");
    pane->GetVariableSetButton()->click();
    Save(main, "main-window-variable-sets");

    ScreenshotsTriggerNew(pane, 1);
    QPointer<GpevEditorWindow> profile = FindTopLevel<GpevEditorWindow>();
    ASSERT_FALSE(profile.isNull());
    Save(profile, "profile-editor");
    profile->reject();

    ScreenshotsTriggerNew(pane, 0);
    QPointer<GmvActionListEditorWindow> list = FindTopLevel<GmvActionListEditorWindow>();
    ASSERT_FALSE(list.isNull());
    Save(list, "action-list-editor");
    list->reject();

    ScreenshotsTriggerNew(pane, 2);
    QPointer<GvvVariableSetEditorWindow> set = FindTopLevel<GvvVariableSetEditorWindow>();
    ASSERT_FALSE(set.isNull());
    Save(set, "variable-set-editor");
    set->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QuitAndShutDown(application);
}
