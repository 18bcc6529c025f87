#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Items stand on the profile model (which brings up the document model and every layer below)
// and share ICC profiles through the profile cache and the ICC space map, as the visitor kit's
// start makes them. Started once for the whole test binary, with the user's folders redirected
// into a scratch folder first.
class ProfileItemsTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GmLibraryStartup(3, 0));
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        // The editor's model module on top, as the program starts it: it files the profile
        // client with the file manager.
        ASSERT_TRUE(GpetLibraryStartup());
    }
    void TearDown() override {
        GpetLibraryShutdown();
        // The map holds objects of documents and profiles of the cache: it goes first.
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GmLibraryShutdown();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gProfileItemsEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProfileItemsTestEnvironment);

} // namespace
