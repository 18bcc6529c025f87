#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The Veriform module stands on the profile editor's model; that one is started once for the
// whole binary (with the user's folders redirected first), so that the suites can start and end
// the Veriform module itself and count its starts from zero.
class VeriformTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GmLibraryStartup(3, 0));
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        ASSERT_TRUE(GpetLibraryStartup());
    }
    void TearDown() override {
        GpetLibraryShutdown();
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GmLibraryShutdown();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gVeriformEnvironment =
    ::testing::AddGlobalTestEnvironment(new VeriformTestEnvironment);

} // namespace
