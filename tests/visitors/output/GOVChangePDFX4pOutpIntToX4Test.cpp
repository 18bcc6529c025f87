// The PDF/X-4p to PDF/X-4 conversion over files written by pikepdf, whose profile references
// carry MD5 checksums that Python's hashlib computed of the profile files: the CMYK resource
// profile found as the default of its kind, an installed gray profile found among the system
// profiles, and the cases left alone or reported. Converted files are read back with pikepdf
// (the embedded profile's MD5 against md5sum of the file, its description by exiftool), pass
// qpdf --check and render as their inputs with pdftoppm.
#include "visitors/output/GOVChangePDFX4pOutpIntToX4.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangepdfx4poutpinttox4test {

std::string Shell(const std::string& command) {
    std::string output;
    shellcommand::RunCommand(command + " 2>&1", &output);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

std::string Intents(const std::string& file, const std::string& profileOut = std::string()) {
    return Shell(std::string(pikepdffixtures::kPython) +
                 " " QZV_SOURCE_DIR "/tests/visitors/output/read_x4p_intents.py '" + file + "'" +
                 (profileOut.empty() ? std::string() : " '" + profileOut + "'"));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::string MD5Of(const std::string& file) {
    const std::string line = Shell("md5sum '" + file + "'");
    return line.substr(0, line.find(' '));
}

std::string Description(const std::string& file) {
    return Shell("exiftool -s3 -ICC_Profile:ProfileDescription -ICC_Profile:ColorSpaceData '" +
                 file + "'");
}

std::string RenderDigest(const std::string& file) {
    return Shell("pdftoppm -r 36 -gray '" + file + "' | md5sum");
}

class GOVChangePDFX4pOutpIntToX4Test : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("exiftool", "qpdf", "pdftoppm", "md5sum");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_x4p_fixtures.py", mFolder4p));
        const std::string profiles = outputtestsupport::Slurp(mFolder4p->Path("profiles.txt"));
        mCMYK = ProfileLine(profiles, "cmyk=");
        mGray = ProfileLine(profiles, "gray=");
        // The installed profiles: the resource folder's defaults and, as the system's, a folder
        // holding a copy of the installed gray profile.
        mSystem = std::make_unique<scratch::ScratchFolder>();
        if (!mGray.empty())
            std::filesystem::copy_file(mGray, mSystem->Path("Gray-CIE_L.icc"));
        // Registered, not only named by the environment, so that a folder another test
        // registered gives way.
        mSavedICCFolder = GPathName(GCColorManipulation::kICCFolder);
        RegisterSpecialFolder(GCColorManipulation::kICCFolder,
                              pikepdffixtures::PathOf(QZV_SOURCE_DIR "/Resources/ICC"));
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GTable<GPathName> folders;
        folders.Append(pikepdffixtures::PathOf(mSystem->Path()));
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(folders));
    }
    void TearDown() override {
        GCColorManipulation::SetInstance(nullptr);
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        RegisterSpecialFolder(GCColorManipulation::kICCFolder, mSavedICCFolder);
        documentrun::DocumentRunTest::TearDown();
    }

    static std::string ProfileLine(const std::string& text, const std::string& key) {
        const size_t at = text.find(key);
        if (at == std::string::npos)
            return std::string();
        const size_t end = text.find('\n', at);
        return text.substr(at + key.size(), end == std::string::npos ? end : end - at - key.size());
    }

    int Instances(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder4p;
    std::unique_ptr<scratch::ScratchFolder> mSystem;
    GPathName mSavedICCFolder;
    std::string mCMYK;
    std::string mGray;
};

TEST_F(GOVChangePDFX4pOutpIntToX4Test, EmbedsTheReferencedInstalledProfile) {
    struct Case {
        const char* file;
        // The profile file the checksum names.
        std::string profile;
        // The line of the converted intent (the others stay as they were).
        int line;
    };
    std::vector<Case> cases = {{"ref-cmyk.pdf", mCMYK, 0}, {"pdfa-and-ref.pdf", mCMYK, 1}};
    if (!mGray.empty())
        cases.push_back({"ref-gray.pdf", mGray, 0});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = mFolder4p->Path(c.file);
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangePDFX4pOutpIntToX4 fix;
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), 1);
        EXPECT_EQ(Instances(document, fix.GetNotFoundConfiguration()), 0);
        EXPECT_EQ(Instances(document, fix.GetNotSetConfiguration()), 0);
        const std::string target = mFolder4p->Path("converted-" + std::to_string(n) + ".pdf");
        const std::string extracted = mFolder4p->Path("profile-" + std::to_string(n++) + ".icc");
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + target + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(RenderDigest(target), RenderDigest(input));
        // The intent keeps its texts; the reference gives way to the embedded profile.
        std::vector<std::string> before = Lines(Intents(input));
        const std::vector<std::string> after = Lines(Intents(target, extracted));
        ASSERT_EQ(after.size(), before.size());
        const std::string converted = before[size_t(c.line)];
        before[size_t(c.line)] =
            converted.substr(0, converted.rfind("|-|ref")) + "|" + MD5Of(c.profile) + "|-";
        EXPECT_EQ(after, before);
        EXPECT_EQ(Description(extracted), Description(c.profile));
    }
}

TEST_F(GOVChangePDFX4pOutpIntToX4Test, LeavesOrReportsWhatItCannotConvert) {
    struct Case {
        const char* file;
        int notFound;
    };
    std::vector<Case> cases = {
        // Two PDF/X intents, or a checksum that is no string: nothing, and no report.
        {"two-refs.pdf", 0},
        {"name-checksum.pdf", 0},
        // No installed profile has the checksum, or the space names no kind.
        {"unknown-md5.pdf", 1},
        {"lab-space.pdf", 1},
    };
    if (!mGray.empty())
        cases.push_back({"embedded.pdf", 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = mFolder4p->Path(c.file);
        GODocument document(pikepdffixtures::PathOf(input));
        GOVChangePDFX4pOutpIntToX4 fix;
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), 0);
        EXPECT_EQ(Instances(document, fix.GetNotFoundConfiguration()), c.notFound);
        EXPECT_EQ(Instances(document, fix.GetNotSetConfiguration()), 0);
        EXPECT_EQ(fix.ChangeDocument(&document), 0);
        const std::string target = mFolder4p->Path("kept.pdf");
        const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
        ASSERT_NO_THROW(document.Save(&params));
        EXPECT_EQ(Intents(target), Intents(input));
    }
}

} // namespace govchangepdfx4poutpinttox4test
