#pragma once

#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// The document model, the profile cache, the ICC space map and the colour settings, as the
// visitor kit's start makes them, for the suites whose conversions stand on them. Started once
// for the whole test binary, with the user's folders redirected into a scratch folder first and
// the ICC resource folder pointed at the repository's profiles (read only), so that the settings'
// base layer holds the program's default profiles.
class ColourModelTestEnvironment : public ::testing::Environment {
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
