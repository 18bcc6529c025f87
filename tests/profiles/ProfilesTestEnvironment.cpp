#include "profiles/GmLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The profile and action-list model stands on the document model, which its counted start brings
// up with every layer below; started once for the whole test binary as the action tool starts it
// (format 3.0), with the user's folders (the private temporary folder among them) redirected
// into a scratch folder first.
class ProfilesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GmLibraryStartup(3, 0));
    }
    void TearDown() override {
        GmLibraryShutdown();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gProfilesEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProfilesTestEnvironment);

} // namespace
