#pragma once

// The rendering module with its ink gatherer (through the visitor library's start) and the colour
// settings over the program's default profiles from the repository, started for one test and
// ended with it; what was running before is kept and left running.

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace renderingstart {

class RenderingStart {
public:
    // Call through ASSERT_NO_FATAL_FAILURE. The profiles come from iccFolder, the program's own
    // folder unless said.
    void Start(const char* iccFolder = QZV_SOURCE_DIR "/Resources/ICC") {
        if (!GCICCProfileCache::Instance()) {
            ::setenv("QZV_FOLDER_23", iccFolder, 1);
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
            mStartedColour = true;
        }
        ASSERT_TRUE(GOVLibraryStartup());
        mStartedLibrary = true;
    }
    ~RenderingStart() {
        if (mStartedLibrary)
            GOVLibraryShutdown();
        if (mStartedColour) {
            GCColorManipulation::SetInstance(nullptr);
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
            ::unsetenv("QZV_FOLDER_23");
        }
    }

private:
    bool mStartedColour = false;
    bool mStartedLibrary = false;
};

} // namespace renderingstart
