#include "core/platform/GFoundationStart.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The colour engine stands on the foundation (string tables, special folders, file types);
// started once for the whole test binary, with the user's folders redirected into a scratch
// folder first so that temporary files never land in the real ones.
class ColourTestEnvironment : public ::testing::Environment {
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

[[maybe_unused]] ::testing::Environment* const gColourEnvironment =
    ::testing::AddGlobalTestEnvironment(new ColourTestEnvironment);

} // namespace
