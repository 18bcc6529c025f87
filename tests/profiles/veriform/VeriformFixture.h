#pragma once

// What the Veriform tests share: the module started for a suite, documents of the model, and
// the bytes of real profile files to carry in scripted entries.

#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/veriform/GvfModule.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/ProfileFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace veriformfixture {

// The bytes of a saved profile file of the major version, with the name given.
inline std::string ProfileFileBytes(int32_t major, const char* name) {
    profilefixture::ProfileFolder folder;
    {
        GmProfileFile file(folder.PathOf("made.vpp"), true);
        EXPECT_TRUE(file.IsValid());
        if (!file.IsValid())
            return std::string();
        file.GetProfile()->SetName(GString(name));
        file.GetProfile()->SetVersion(major, 0);
        EXPECT_TRUE(file.Save());
    }
    return scratch::ReadFile(folder.Native("made.vpp"));
}

// Starts the module for the suite and ends it afterwards.
class VeriformSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GvfModuleInit()); }
    static void TearDownTestSuite() { GvfModuleTerm(); }
};

} // namespace veriformfixture
