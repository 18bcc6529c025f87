#pragma once

// Profile editor tests over the libraries a profile editor window stands on, started once per
// suite in the order the editor starts them, with what such tests ask of the scratch files.

#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/profiles/items/ProfileModelStartup.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace profileeditortest {

// The editor's model and its texts.
inline void StartEditorLibraries() {
    ASSERT_NO_FATAL_FAILURE(profilemodeltest::StartProfileModel());
    RegisterProfileEditorTexts();
}

inline void StopEditorLibraries() {
    profilemodeltest::StopProfileModel();
}

class EditorLibrariesTest : public ProfileEditorTest {
protected:
    static void SetUpTestSuite() { StartEditorLibraries(); }
    static void TearDownTestSuite() { StopEditorLibraries(); }

    // What sha256sum says of the scratch file.
    std::string Digest(const std::string& name) {
        int status = -1;
        const std::string out = profilefixture::Shell(
            "sha256sum " + profilefixture::Quote(mFolder.Native(name)), &status);
        EXPECT_EQ(status, 0) << out;
        return out.substr(0, 64);
    }
    void ExpectQpdfCheckPasses(const std::string& name) {
        int status = -1;
        const std::string out = profilefixture::Shell(
            "qpdf --check " + profilefixture::Quote(mFolder.Native(name)), &status);
        EXPECT_EQ(status, 0) << out;
    }
};

} // namespace profileeditortest
