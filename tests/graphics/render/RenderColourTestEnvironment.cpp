#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace rendercolourtestenvironment {

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

// The colour model of the raster channels stands on the document model, the profile cache, the
// ICC space map and the colour settings, as the visitor kit's start makes them: started once for
// the whole test binary, with the user's folders redirected into a scratch folder and the ICC
// resource folder pointed at the repository's profiles (read only).
class RenderColourTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ::setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        ASSERT_TRUE(GOLibraryStartup());
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
    }
    void TearDown() override {
        GCColorManipulation::SetInstance(nullptr);
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GOLibraryShutdown();
        ::unsetenv("QZV_FOLDER_23");
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gRenderColourEnvironment =
    ::testing::AddGlobalTestEnvironment(new RenderColourTestEnvironment);

} // namespace rendercolourtestenvironment
