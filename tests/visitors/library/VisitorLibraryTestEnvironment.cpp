#include "core/platform/GFoundationStart.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below are process-wide, as in the program: started once for the whole test binary,
// with the user's folders redirected into a scratch folder first. The string tables are all the
// visitor library's texts and hooks need so far; its own counted start takes over here once it
// exists.
class VisitorLibraryTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(FoundationStart());
    }
    void TearDown() override {
        FoundationEnd();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gVisitorLibraryEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorLibraryTestEnvironment);

} // namespace
