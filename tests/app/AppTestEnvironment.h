#pragma once

// How the shell's tests run: in scratch HOME, TMPDIR and XDG folders, on the offscreen platform,
// under LC_ALL=C.UTF-8, with the editor's own Application as the one application of the process
// (its destructor waits a second, and Qt wants one application per process anyway). Start and
// Shutdown are left to the tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

class Application;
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
