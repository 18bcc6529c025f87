#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "report/values/GrLibraryStartup.h"
#include "tests/ScratchUserFolders.h"
#include "tests/core/files/ScratchFolder.h"
#include "visitors/services/GOICCProfileInfoCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The services stand on the report library (which brings up the document model and the layers
// beneath it), the profile cache and the ICC space map, and keep the process-wide profile-facts
// cache, as the visitor kit's start makes them. Started once for the whole test binary, with the
// user's folders redirected into a scratch folder first, and the ICC resource folder into an empty
// one of the tests' own (tests put profiles there and take them away again).
class VisitorServicesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        mICCFolder = std::make_unique<scratch::ScratchFolder>();
        ::setenv("QZV_FOLDER_23", mICCFolder->Path().c_str(), 1);
        ASSERT_TRUE(GrLibraryInit());
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GOPDFXSupport::CreateICCProfileInfoCache();
    }
    void TearDown() override {
        GOPDFXSupport::DestroyICCProfileInfoCache();
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GrLibraryExit();
        ::unsetenv("QZV_FOLDER_23");
        mICCFolder.reset();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
    std::unique_ptr<scratch::ScratchFolder> mICCFolder;
};

[[maybe_unused]] ::testing::Environment* const gVisitorServicesEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorServicesTestEnvironment);

} // namespace
