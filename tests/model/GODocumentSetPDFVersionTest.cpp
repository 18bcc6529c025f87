// The version fixes' change of a document's PDF version: the catalog's Extensions go, the strict
// form also mends a header or catalog that disagrees, and every outcome reaches the version
// hook. Fixtures are written by pikepdf; saved files are read back by pikepdf and qpdf.
#include "model/GODocument.h"

#include "model/GODocumentVersionHook.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godocumentsetpdfversiontest {

// Writes down what the version change reports.
class RecordingHook : public GODocumentVersionHook {
public:
    void HeaderVersionForced(const GADoc&, bool forced) override {
        mLog += forced ? "forced;" : "unforced;";
    }
    void VersionChanged(const GADoc&, int32_t major, int32_t minor) override {
        mLog += "changed " + std::to_string(major) + "." + std::to_string(minor) + ";";
    }
    void VersionUnchanged(const GADoc&) override { mLog += "unchanged;"; }
    std::string mLog;
};

class GODocumentSetPDFVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/version_change_fixtures.py", mFolder));
        mPrevious = GODocumentVersionHook::Install(&mHook);
    }
    void TearDown() override {
        GODocumentVersionHook::Install(mPrevious);
        GOLibraryShutdown();
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    RecordingHook mHook;
    GODocumentVersionHook* mPrevious = nullptr;
};

TEST_F(GODocumentSetPDFVersionTest, ChangesAsTheVersionsHeaderCatalogAndExtensionsAsk) {
    struct Case {
        const char* file;
        int32_t major;
        int32_t minor;
        bool strict;
        bool changed;
        const char* log;
        // pikepdf's reading of the saved file: header version, catalog Version, Extensions.
        const char* readBack;
    };
    const Case cases[] = {
        {"ext17.pdf", 1, 7, false, true, "unchanged;", "1.7 - 0"},
        {"ext17.pdf", 1, 7, true, true, "unchanged;", "1.7 - 0"},
        {"v20cat17.pdf", 2, 0, false, false, "unchanged;", "2.0 1.7 0"},
        {"v20cat17.pdf", 2, 0, true, true, "forced;changed 2.0;", "2.0 2.0 0"},
        {"v16.pdf", 1, 6, true, false, "unchanged;", "1.6 - 0"},
        // A full save writes the header afresh, strict or not.
        {"v16.pdf", 1, 7, false, true, "changed 1.7;", "1.7 1.7 0"},
        {"v16.pdf", 1, 7, true, true, "forced;changed 1.7;", "1.7 1.7 0"},
        {"v16.pdf", 1, 3, true, true, "forced;changed 1.3;", "1.3 - 0"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.file) + " to " + std::to_string(c.major) + "." +
                                 std::to_string(c.minor) + (c.strict ? " strict" : "");
        SCOPED_TRACE(name);
        mHook.mLog.clear();
        const std::string target = mFolder->Path("out.pdf");
        {
            GODocument doc(pikepdffixtures::PathOf(mFolder->Path(c.file)));
            EXPECT_EQ(doc.SetPDFVersion(c.major, c.minor, c.strict), c.changed);
            EXPECT_EQ(mHook.mLog, c.log);
            int32_t major = 0;
            int32_t minor = 0;
            doc.GetPDFVersion(major, minor);
            EXPECT_EQ(major, c.major);
            EXPECT_EQ(minor, c.minor);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            doc.Save(&params);
        }
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/model/read_version_keys.py '" +
                                               target + "' 2>&1",
                                           &output),
                  0)
            << output;
        EXPECT_EQ(output, std::string(c.readBack) + "\n");
    }
}

TEST_F(GODocumentSetPDFVersionTest, WithoutAnInstalledHookReportsGoNowhere) {
    GODocumentVersionHook::Install(nullptr);
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("v16.pdf")));
    EXPECT_TRUE(doc.SetPDFVersion(1, 7, false));
    EXPECT_FALSE(doc.SetPDFVersion(1, 7, false));
    EXPECT_EQ(mHook.mLog, "");
    EXPECT_EQ(GODocumentVersionHook::Install(&mHook), nullptr);
}

} // namespace godocumentsetpdfversiontest
