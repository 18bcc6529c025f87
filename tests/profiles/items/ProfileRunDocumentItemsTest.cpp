// A profile holding the encoding, PostScript, Fast Web View and the two permission items, run
// over documents as a whole: what it reports agrees one to one with what qpdf, pdfinfo and
// pikepdf say of each document, and its fixes leave documents that qpdf accepts and that a run of
// the checks alone no longer reports.

#include "core/text/GString.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

// The visitors of the items and the messages of their findings.
enum : int32_t {
    kPostScriptCheck = 1189,
    kPostScriptMessage = 4301050,
    kDataFormatCheck = 1167,
    kDataFormatMessage = 4301013,
    kFastWebViewCheck = 1162,
    kNotOptimizedMessage = 4301014,
    kHighResolutionCheck = 3104,
    kHighResolutionMessage = 4308400,
    kAnnotateCheck = 1158,
    kAnnotateMessage = 4301020,
    kEncodingChange = 3137,
    kRemoveSelection = 1021,
};

std::string ProfileRunShell(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = shellcommand::RunCommand(command + " 2>/dev/null", &output);
    if (status)
        *status = code;
    return output;
}

std::string ProfileRunQuote(const std::string& path) {
    return "'" + path + "'";
}

std::string ProfileRunProbe(const char* script, const std::string& file) {
    int status = -1;
    std::string output =
        ProfileRunShell(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR "/" + script +
                            " " + ProfileRunQuote(file),
                        &status);
    EXPECT_EQ(status, 0) << script << " " << file;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

// What the tools say the check-only profile reports for the file, in visitor order.
std::vector<Finding> ProfileRunToolFindings(const std::string& file) {
    std::vector<Finding> out;
    const int fragments =
        std::stoi(ProfileRunProbe("tests/visitors/output/postscript_probe.py", file));
    if (fragments > 0)
        out.push_back({kPostScriptCheck, kPostScriptMessage, fragments});
    // The encoding item reports ASCII documents.
    if (ProfileRunProbe("tests/profiles/items/data_format_probe.py", file) == "ASCII")
        out.push_back({kDataFormatCheck, kDataFormatMessage, 1});
    const std::string info = ProfileRunShell("pdfinfo " + ProfileRunQuote(file));
    const size_t optimized = info.find("Optimized:");
    EXPECT_NE(optimized, std::string::npos) << file;
    const size_t answer = info.find_first_not_of(' ', optimized + 10);
    if (optimized == std::string::npos || info.compare(answer, 3, "yes") != 0)
        out.push_back({kFastWebViewCheck, kNotOptimizedMessage, 1});
    const std::string security = ProfileRunShell("qpdf --show-encryption " + ProfileRunQuote(file));
    const bool encrypted = security.find("File is not encrypted") == std::string::npos;
    // New high-resolution items report documents that do not allow it; new annotation items
    // those that allow it.
    if (encrypted && security.find("print high resolution: not allowed") != std::string::npos)
        out.push_back({kHighResolutionCheck, kHighResolutionMessage, 1});
    if (!encrypted || security.find("modify annotations: allowed") != std::string::npos)
        out.push_back({kAnnotateCheck, kAnnotateMessage, 1});
    std::sort(out.begin(), out.end());
    return out;
}

bool ProfileRunSameFindings(std::vector<Finding> a, std::vector<Finding> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].visitorID != b[i].visitorID || a[i].messageID != b[i].messageID ||
            a[i].instances != b[i].instances)
            return false;
    return true;
}

std::string ProfileRunDescribe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += std::to_string(f.visitorID) + "/" + std::to_string(f.messageID) + " x" +
                std::to_string(f.instances) + "; ";
    return text;
}

class ProfileRunDocumentItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_profile_run_fixtures.py", sFixtures));
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_postscript_fixtures.py", sPostScript));
        }
    }
    static void TearDownTestSuite() {
        sFixtures.reset();
        sPostScript.reset();
    }

    // One item of each type, the fixes switched by fixes; the new profile's general item allows
    // fixes.
    void MakeDocumentProfile(const std::string& name, bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            // The general item reports no inventory here.
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            for (const int32_t type : {1, 12, 16, 20, 24}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
            }
            GpetItemList* encoding = tool.FindItems(101);
            ASSERT_NE(encoding, nullptr);
            for (const auto& item : *encoding)
                if (item->GetID() == 12)
                    item->SetSetting(3014, MakeSettingValue<bool>(fixes));
            GpetItemList* objects = tool.FindItems(GpetProfileItemManager::GetCategory(1));
            ASSERT_NE(objects, nullptr);
            for (const auto& item : *objects)
                if (item->GetID() == 1)
                    item->SetSetting(30000, MakeSettingValue<bool>(fixes));
        });
    }

    // The fixture encrypted by qpdf with the arguments.
    std::string Encrypted(const std::string& name, const std::string& arguments) {
        const std::string target = sFixtures->Path(name);
        int status = -1;
        ProfileRunShell("qpdf --allow-weak-crypto --encrypt '' owner " + arguments + " -- " +
                            ProfileRunQuote(sFixtures->Path("clean.pdf")) + " " +
                            ProfileRunQuote(target),
                        &status);
        EXPECT_EQ(status, 0) << name;
        return target;
    }

    void ExpectToolFindings(const std::string& profile, const std::string& file) {
        SCOPED_TRACE(file);
        const std::vector<Finding> expected = ProfileRunToolFindings(file);
        const std::vector<Finding> found = RunProfile(profile, file);
        EXPECT_TRUE(ProfileRunSameFindings(found, expected))
            << "found " << ProfileRunDescribe(found) << "\nexpected "
            << ProfileRunDescribe(expected);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
    static std::unique_ptr<scratch::ScratchFolder> sPostScript;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunDocumentItemsTest::sFixtures;
std::unique_ptr<scratch::ScratchFolder> ProfileRunDocumentItemsTest::sPostScript;

TEST_F(ProfileRunDocumentItemsTest, FixturesReportWhatTheToolsFind) {
    MakeDocumentProfile("checks.vpp", false);
    std::string linearized = sFixtures->Path("linearized.pdf");
    ASSERT_EQ(shellcommand::RunCommand("qpdf --linearize " +
                                       ProfileRunQuote(sFixtures->Path("clean.pdf")) + " " +
                                       ProfileRunQuote(linearized) + " 2>&1"),
              0);
    const std::vector<std::string> files = {
        sFixtures->Path("clean.pdf"),
        sFixtures->Path("ascii.pdf"),
        sPostScript->Path("postscript.pdf"),
        sFixtures->Path("fragments.pdf"),
        linearized,
        Encrypted("r2.pdf", "40 --print=n --annotate=n"),
        Encrypted("r3.pdf", "128 --use-aes=n --print=low --annotate=n"),
        Encrypted("r4.pdf", "128 --use-aes=y --modify=none"),
        Encrypted("r6.pdf", "256 --print=none"),
    };
    // The fixtures cover each finding and its absence.
    std::map<int32_t, int> reported;
    for (const std::string& file : files) {
        for (const Finding& f : ProfileRunToolFindings(file))
            ++reported[f.visitorID];
        ExpectToolFindings("checks.vpp", file);
    }
    for (const int32_t id : {kPostScriptCheck, kDataFormatCheck, kFastWebViewCheck,
                             kHighResolutionCheck, kAnnotateCheck}) {
        EXPECT_GT(reported[id], 0) << id;
        EXPECT_LT(reported[id], int(files.size())) << id;
    }
}

// Corpus files chosen by their encryption revision and linearization as qpdf and pdfinfo show
// them; a file that the corpus lacks is passed over.
TEST_F(ProfileRunDocumentItemsTest, CorpusFilesReportWhatTheToolsFind) {
    QZV_NEED_CORPUS();
    MakeDocumentProfile("checks.vpp", false);
    int compared = 0;
    for (const char* name : {"qpdf/enc-R3,V2.pdf", "qpdf/enc-XI-R6,V5,O=master.pdf",
                             "qpdf/V4-aes.pdf", "qpdf/V4.pdf", "qpdf/lin9.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        const std::string security =
            ProfileRunShell("qpdf --show-encryption " + ProfileRunQuote(file));
        // Files opened only with a password are not for this run.
        if (security.find("File is not encrypted") == std::string::npos &&
            security.find("Supplied password is user password") == std::string::npos)
            continue;
        ExpectToolFindings("checks.vpp", file);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

TEST_F(ProfileRunDocumentItemsTest, FixesLeaveDocumentsTheChecksAcceptWithTheSameRendering) {
    QZV_NEED_TOOLS("pdftoppm");
    MakeDocumentProfile("fixes.vpp", true);
    MakeDocumentProfile("checks.vpp", false);
    struct Case {
        std::string file;
        const char* saved;
        // The fix that changes the file, and how many changes it reports.
        int32_t fix;
        int changes;
    };
    const int fragments = std::stoi(ProfileRunProbe("tests/visitors/output/postscript_probe.py",
                                                    sFixtures->Path("fragments.pdf")));
    const Case cases[] = {
        {sFixtures->Path("ascii.pdf"), "ascii-fixed.pdf", kEncodingChange, 1},
        {sFixtures->Path("fragments.pdf"), "fragments-fixed.pdf", kRemoveSelection, fragments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string saved = sFixtures->Path(c.saved);
        const std::vector<Finding> fixing = RunProfile("fixes.vpp", c.file, saved);
        // The encoding check is left out while its fix runs; the PostScript check stays and
        // finds what its fix then removes.
        for (const Finding& f : fixing) {
            EXPECT_NE(f.visitorID, kDataFormatCheck);
            if (f.visitorID == kPostScriptCheck) {
                EXPECT_EQ(f.instances, fragments);
            }
        }
        const auto fix = std::find_if(fixing.begin(), fixing.end(),
                                      [&](const Finding& f) { return f.visitorID == c.fix; });
        ASSERT_NE(fix, fixing.end()) << ProfileRunDescribe(fixing);
        EXPECT_EQ(fix->instances, c.changes);
        EXPECT_EQ(std::count_if(fixing.begin(), fixing.end(),
                                [](const Finding& f) {
                                    return f.visitorID == kEncodingChange ||
                                           f.visitorID == kRemoveSelection;
                                }),
                  1)
            << ProfileRunDescribe(fixing);
        int status = -1;
        const std::string check =
            ProfileRunShell("qpdf --check " + ProfileRunQuote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(ProfileRunProbe("tests/profiles/items/data_format_probe.py", saved), "binary");
        EXPECT_EQ(ProfileRunProbe("tests/visitors/output/postscript_probe.py", saved), "0");
        const std::vector<Finding> after = RunProfile("checks.vpp", saved);
        for (const Finding& f : after) {
            EXPECT_NE(f.visitorID, kDataFormatCheck);
            EXPECT_NE(f.visitorID, kPostScriptCheck);
        }
        // PostScript paints nothing and the encoding is no part of the content.
        const std::string before =
            ProfileRunShell("pdftoppm -r 20 -gray " + ProfileRunQuote(c.file) + " | md5sum");
        const std::string fixed =
            ProfileRunShell("pdftoppm -r 20 -gray " + ProfileRunQuote(saved) + " | md5sum");
        EXPECT_EQ(before, fixed);
    }
}

} // namespace
