#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

// The offscreen platform of Qt 5.15 never deletes its screen (the plugin allocates it itself).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\n";
}

namespace {

// One application for the process, offscreen.
class WJAuthQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "WJAuthQt_tests";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QApplication> m_application;
};

const ::testing::Environment* const wjAuthQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new WJAuthQtEnvironment);

} // namespace
