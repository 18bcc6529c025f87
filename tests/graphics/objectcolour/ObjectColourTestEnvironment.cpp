#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The object colour conversion stands on the document model (which brings up the layers
// beneath it), the profile cache and the ICC space map, as the visitor library's start makes
// them. Started once for the whole test binary, with the user's folders redirected into a
// scratch folder first.
class ObjectColourTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GOLibraryStartup());
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
    }
    void TearDown() override {
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GOLibraryShutdown();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gObjectColourEnvironment =
    ::testing::AddGlobalTestEnvironment(new ObjectColourTestEnvironment);

} // namespace
