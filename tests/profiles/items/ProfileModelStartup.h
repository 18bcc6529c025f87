#pragma once

// The profile editor's model as the program starts it: the profile model (which brings up the
// document model and every layer below), the ICC profile cache and space map that items share
// profiles through, and the editor's model module on top, which files the profile client with
// the file manager.

#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "profiles/GmLibraryStartup.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace profilemodeltest {

inline void StartProfileModel() {
    ASSERT_TRUE(GmLibraryStartup(3, 0));
    GCICCProfileCache::CreateInstance();
    GOICC2GCICCSpaceMap::Startup();
    ASSERT_TRUE(GpetLibraryStartup());
}

inline void StopProfileModel() {
    GpetLibraryShutdown();
    // The map holds objects of documents and profiles of the cache: it goes first.
    GOICC2GCICCSpaceMap::Terminate();
    GCICCProfileCache::DestroyInstance();
    GmLibraryShutdown();
}

// The model started once for a whole test binary, with the user's folders redirected into a
// scratch folder first.
class ProfileModelEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        StartProfileModel();
    }
    void TearDown() override {
        StopProfileModel();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

} // namespace profilemodeltest
