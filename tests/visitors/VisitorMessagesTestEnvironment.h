#pragma once

#include "report/values/GrLibraryStartup.h"
#include "tests/ScratchUserFolders.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <memory>

// The report library's counted start brings up the document model and the layers beneath it,
// once for the whole binary, with the user's folders redirected into a scratch folder first; the
// visitors' names and report texts are registered as the library's start does, so that they
// read as the program shows them.
class VisitorMessagesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GrLibraryInit());
        RegisterVisitorFrameworkMessages();
        GOVLibraryMessageTables();
    }
    void TearDown() override {
        GrLibraryExit();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};
