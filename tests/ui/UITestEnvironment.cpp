#include "tests/ui/UITestEnvironment.h"

#include "core/files/GSpecialFolders.h"
#include "core/platform/GFoundationStart.h"
#include "tests/ScratchUserFolders.h"
#include "ui/GQUIExceptionGuard.h"
#include "ui/GQUIInitialize.h"

#include <QApplication>
#include <QStyleFactory>

#if defined(__SANITIZE_ADDRESS__)
#define QZV_UI_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZV_UI_LEAK_CHECK 1
#endif
#endif
#ifdef QZV_UI_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include <sys/stat.h>

#include <cstdlib>

namespace {

int gArgc = 1;
char gProgramName[] = "ui_tests";
char* gArgv[] = {gProgramName, nullptr};

::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new UITestEnvironment);

bool gGuardEvents = false;

// Delivers events as the editor's application does while a test asks for it; otherwise an
// exception from a handler ends the test program, so that no test passes over one unseen.
class TestApplication : public QApplication {
public:
    TestApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        return gGuardEvents ? GQUINotifyGuarded(*this, receiver, event)
                            : QApplication::notify(receiver, event);
    }
};

} // namespace

namespace uitest {

ScopedEventGuard::ScopedEventGuard() : mWasOn(gGuardEvents) {
    gGuardEvents = true;
}

ScopedEventGuard::~ScopedEventGuard() {
    gGuardEvents = mWasOn;
}

} // namespace uitest

// The offscreen platform of Qt 5.15 never deletes its screen: the plugin allocates it itself, so
// the frame above the allocation names it even to the frame-pointer unwinder (Qt is built without
// frame pointers). The slow unwinder would walk every allocation's stack through the unwind
// tables and take most of the tests' time.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\n";
}

UITestEnvironment::UITestEnvironment() = default;
UITestEnvironment::~UITestEnvironment() = default;

std::string UITestEnvironment::HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

void UITestEnvironment::SetUp() {
    mFolders = std::make_unique<ScratchUserFolders>();
    const std::string runtime = HomeFolder() + "/runtime";
    ::mkdir(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // A suite may ask for another locale (QZV_TEST_LC_ALL) to show that nothing depends on it.
    const char* locale = std::getenv("QZV_TEST_LC_ALL");
    ::setenv("LC_ALL", locale && *locale ? locale : "C.UTF-8", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    {
#ifdef QZV_UI_LEAK_CHECK
        // What Qt allocates while the application starts is Qt's own (none of our code runs in
        // it); the offscreen platform keeps its screen to the end. Left out of the leak check
        // here, the check at exit finds no leak whose stack it would have to symbolize (which
        // starts llvm-symbolizer on this program's debug information: most of a small run's
        // time) to match it with the suppression above.
        const __lsan::ScopedDisabler qtStartsUp;
#endif
        mApplication = std::make_unique<TestApplication>(gArgc, gArgv);
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(FoundationStart());
    RegisterApplicationSpecialFolders();
    ASSERT_TRUE(GQUIInitialize());
}

void UITestEnvironment::TearDown() {
    GQUITerminate();
    FoundationEnd();
    mApplication.reset();
    mFolders.reset();
}
