#pragma once

// How every widget test runs: one QApplication on the offscreen platform with the Fusion style,
// in scratch HOME, TMPDIR, XDG and runtime folders, under LC_ALL=C.UTF-8, with the foundation
// started, the application's special folders registered (the geometry settings live in folder
// 36) and the widget library started, as the editor's main does it. A suite gets it by linking
// UITestEnvironment.cpp, which registers it as a global test environment.

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QApplication;
class ScratchUserFolders;

class UITestEnvironment : public ::testing::Environment {
public:
    UITestEnvironment();
    ~UITestEnvironment() override;
    void SetUp() override;
    void TearDown() override;

    // The scratch home folder.
    static std::string HomeFolder();

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
    std::unique_ptr<QApplication> mApplication;
};

namespace uitest {

// While it lives, events pass the guard the editor's application puts between the event loop
// and every handler (GQUINotifyGuarded): a handler's exception is reported, not fatal.
class ScopedEventGuard {
public:
    ScopedEventGuard();
    ~ScopedEventGuard();
    ScopedEventGuard(const ScopedEventGuard&) = delete;
    ScopedEventGuard& operator=(const ScopedEventGuard&) = delete;

private:
    bool mWasOn;
};

} // namespace uitest
