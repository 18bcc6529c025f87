#include "tests/app/AppTestEnvironment.h"

#include "app/Application.h"
#include "app/ManageMutatorWindow.h"
#include "app/PreferencesWindow.h"
#include "tests/ScratchUserFolders.h"
#include "tests/ui/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>

#include <cstdlib>

namespace {

int gArgc = 1;
char gProgramName[] = "app_tests";
char* gArgv[] = {gProgramName, nullptr};
Application* gApplication = nullptr;

// A test that stops half-way (a failed assertion) leaves the editor started, and the next test's
// start would build a second editor over the first one's file managers: it is shut down here.
class ShutDownLeftoverEditor : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (gApplication && gApplication->GetMainWindow())
            gApplication->Shutdown();
    }
};

::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

} // namespace

// The offscreen platform of Qt 5.15 never deletes its screen: the plugin allocates it itself, so
// the frame above the allocation names it even to the frame-pointer unwinder (Qt is built without
// frame pointers). The slow unwinder would walk every allocation's stack through the unwind
// tables and take most of the tests' time.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\n";
}

AppTestEnvironment::AppTestEnvironment() = default;
AppTestEnvironment::~AppTestEnvironment() = default;

Application& AppTestEnvironment::GetApplication() {
    return *gApplication;
}

std::string AppTestEnvironment::HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

void AppTestEnvironment::SetUp() {
    // A test that starts this binary again as a child hands it the home the child must share.
    if (!std::getenv("QZV_APP_TEST_KEEP_HOME")) {
        mFolders = std::make_unique<ScratchUserFolders>();
        const std::string runtime = HomeFolder() + "/runtime";
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    mApplication = std::make_unique<Application>(gArgc, gArgv);
    gApplication = mApplication.get();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShutDownLeftoverEditor);
}

void AppTestEnvironment::TearDown() {
    gApplication = nullptr;
    mApplication.reset();
    mFolders.reset();
}

QAction* FindMenuAction(QMenuBar* bar, const QString& text) {
    for (QAction* menu : bar->actions()) {
        if (!menu->menu())
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

void StartAnsweringPreferences(Application& application,
                               const std::function<void(PreferencesWindow*)>& answer) {
    uitest::ModalDriver<PreferencesWindow> driver([&](PreferencesWindow* window) {
        if (answer)
            answer(window);
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK"))
                button->click();
        }
    });
    application.Start();
}

void QuitAndShutDown(Application& application) {
    QAction* quit = FindMenuAction(application.GetMainWindow()->menuBar(), QStringLiteral("Quit"));
    ASSERT_NE(quit, nullptr);
    QTimer::singleShot(0, quit, &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
    application.Shutdown();
}
