// A profile holding the trapped-flag, pre-separated pages, unknown-object, PDF/X-1a trap
// network and PostScript LanguageLevel 3 items, run over documents as a whole: what it reports
// agrees one to one with the /Trapped entry and the /SeparationInfo pages qpdf shows and the trap
// network annotations and smooth shadings pikepdf reads, and its fix leaves documents that qpdf
// accepts, whose trapped state qpdf and exiftool read as written, that a run of the checks alone no
// longer reports and that render as before.

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using profilerun::Finding;

enum : int32_t {
    kTrappedCheck = 3125,
    kTrappedMessage = 4308417,
    kSeparatedCheck = 3205,
    kSeparatedMessage = 4308524,
    kUnknownCheck = 3208,
    kTrapnetCheck = 3170,
    kPostScript3Check = 3183,
    kPostScript3Message = 4308501,
    // The trap network check's record of an annotation that does not conform.
    kTrapnetMessage = 0,
};

// What the probe prints: the Info /Trapped value, exiftool's XMP Trapped and the number of
// separated pages.
struct TrappingFacts {
    std::string info;
    std::string xmp;
    int separated = 0;
    int trapnets = 0;
    int shadings = 0;
};

// A corpus file's answer is kept.
TrappingFacts TrappingRunProbe(const std::string& file, bool corpus = false) {
    const std::string script = QZV_SOURCE_DIR "/tests/profiles/items/trapping_probe.py";
    const std::string command = std::string(pikepdffixtures::kPython) + " " + script + " " +
                                profilerun::Quote(file) + " 2>/dev/null";
    int status = -1;
    std::string output;
    if (corpus)
        status = referencecache::Run(command, {script, file}, "qpdf --version; exiftool -ver 2>&1",
                                     &output);
    else
        output = profilerun::Shell(command, &status);
    EXPECT_EQ(status, 0) << file;
    std::istringstream in(output);
    TrappingFacts facts;
    in >> facts.info >> facts.xmp >> facts.separated >> facts.trapnets >> facts.shadings;
    EXPECT_TRUE(in) << output;
    return facts;
}

// The profiles' items: which trapped states the trapped-flag item reports (Unknown, False,
// True), and its fix.
struct TrappingProfile {
    bool unknown;
    bool isFalse;
    bool isTrue;
    bool fix;
};

std::vector<Finding> TrappingRunExpected(const TrappingProfile& profile, const TrappingFacts& f) {
    std::vector<Finding> out;
    // No entry reads as Unknown.
    const bool reported = f.info == "True"    ? profile.isTrue
                          : f.info == "False" ? profile.isFalse
                                              : profile.unknown;
    if (reported)
        out.push_back({kTrappedCheck, kTrappedMessage, 1});
    if (f.separated > 0)
        out.push_back({kSeparatedCheck, kSeparatedMessage, f.separated});
    // Smooth shadings need PostScript LanguageLevel 3.
    if (f.shadings > 0)
        out.push_back({kPostScript3Check, kPostScript3Message, f.shadings});
    if (f.trapnets > 0)
        out.push_back({kTrapnetCheck, kTrapnetMessage, f.trapnets});
    std::sort(out.begin(), out.end());
    return out;
}

// The findings of the checks alone: the fix's own records are left out.
std::vector<Finding> TrappingRunChecks(std::vector<Finding> findings) {
    findings.erase(std::remove_if(findings.begin(), findings.end(),
                                  [](const Finding& f) {
                                      return f.visitorID != kTrappedCheck &&
                                             f.visitorID != kSeparatedCheck &&
                                             f.visitorID != kUnknownCheck &&
                                             f.visitorID != kPostScript3Check;
                                  }),
                   findings.end());
    std::sort(findings.begin(), findings.end());
    return findings;
}

bool TrappingRunSame(const std::vector<Finding>& a, const std::vector<Finding>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].visitorID != b[i].visitorID || a[i].messageID != b[i].messageID ||
            a[i].instances != b[i].instances)
            return false;
    return true;
}

class ProfileRunTrappingItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "exiftool", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_trapping_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // The trapped-flag item as asked, writing False when its fix is on, and the pre-separated
    // pages and unknown-object items.
    void MakeTrappingProfile(const std::string& name, const TrappingProfile& profile) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            for (const int32_t type : {14, 4, 5, 2, 17}) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
            }
            GpetItemList* items = tool.FindItems(GpetProfileItemManager::GetCategory(14));
            ASSERT_NE(items, nullptr);
            for (const auto& item : *items) {
                if (item->GetID() != 14)
                    continue;
                item->SetSetting(3008, MakeSettingValue<bool>(profile.unknown));
                item->SetSetting(3009, MakeSettingValue<bool>(profile.isFalse));
                item->SetSetting(3010, MakeSettingValue<bool>(profile.isTrue));
                item->SetSetting(3016, MakeSettingValue<bool>(profile.fix));
                item->SetSetting(3017, MakeSettingValue<int32_t>(1));
            }
        });
    }

    std::vector<std::string> Files() const {
        return {sFixtures->Path("trapped-none.pdf"), sFixtures->Path("trapped-true.pdf"),
                sFixtures->Path("trapped-false.pdf"), sFixtures->Path("trapped-unknown.pdf")};
    }

    // The profile's run over the file, and with a saved name the document saved there: the
    // findings of the checks, the trap network check's counted by the records of each of its
    // outcomes (non-conforming annotations under kTrapnetMessage).
    std::vector<Finding> RunTrapping(const std::string& profile, const std::string& file,
                                     const std::string& saved = std::string()) {
        GOVTable table;
        BuildRunList(profile, table);
        std::vector<Finding> findings;
        GODocument document(pikepdffixtures::PathOf(file));
        Run(table, document);
        findings = TrappingRunChecks(Findings(table, document));
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const auto* check = dynamic_cast<const GOVCheckPDFXTrapnet*>(entries[i]);
            if (!check)
                continue;
            const int notConforming =
                mReport.StoredInstances(document, check->GetNotConformingConfiguration());
            if (notConforming > 0)
                findings.push_back({kTrapnetCheck, kTrapnetMessage, notConforming});
            // Neither an unrecognised intent, a missing one nor a forbidden annotation here.
            for (GrRecordConfiguration* other :
                 {check->GetRecordConfiguration(), check->GetMissingConfiguration(),
                  check->GetNotAllowedConfiguration()})
                EXPECT_EQ(mReport.Instances(document, other), 0);
        }
        std::sort(findings.begin(), findings.end());
        mPages.clear();
        if (!saved.empty()) {
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        }
        return findings;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunTrappingItemsTest::sFixtures;

constexpr TrappingProfile kEveryState = {true, true, true, false};
constexpr TrappingProfile kNotFalse = {true, false, true, false};

TEST_F(ProfileRunTrappingItemsTest, FixturesReportWhatTheToolsFind) {
    MakeTrappingProfile("every.vpp", kEveryState);
    MakeTrappingProfile("not-false.vpp", kNotFalse);
    int notFalse = 0;
    for (const std::string& file : Files()) {
        SCOPED_TRACE(file);
        const TrappingFacts facts = TrappingRunProbe(file);
        for (const auto& [profile, settings] : {std::make_pair("every.vpp", kEveryState),
                                                std::make_pair("not-false.vpp", kNotFalse)}) {
            const std::vector<Finding> expected = TrappingRunExpected(settings, facts);
            const std::vector<Finding> found = RunTrapping(profile, file);
            EXPECT_TRUE(TrappingRunSame(found, expected))
                << profile << ": found " << profilerun::Describe(found) << "\nexpected "
                << profilerun::Describe(expected);
        }
        notFalse += facts.info != "False";
    }
    // The fixtures hold reported and unreported states.
    EXPECT_GT(notFalse, 0);
    EXPECT_LT(notFalse, int(Files().size()));
}

TEST_F(ProfileRunTrappingItemsTest, FixWritesFalseWhereTheChecksLookAndRendersAsBefore) {
    QZV_NEED_TOOLS("pdftoppm");
    MakeTrappingProfile("fix.vpp", {true, true, true, true});
    MakeTrappingProfile("not-false.vpp", kNotFalse);
    for (const std::string& file : Files()) {
        SCOPED_TRACE(file);
        const std::string saved = file.substr(0, file.size() - 4) + "-fixed.pdf";
        RunTrapping("fix.vpp", file, saved);
        int status = -1;
        const std::string check =
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        const TrappingFacts before = TrappingRunProbe(file);
        const TrappingFacts after = TrappingRunProbe(saved);
        EXPECT_EQ(after.info, "False");
        EXPECT_EQ(after.xmp, "False");
        EXPECT_EQ(after.separated, before.separated);
        // Only the separations and the trap networks are left to report.
        const std::vector<Finding> found = RunTrapping("not-false.vpp", saved);
        const std::vector<Finding> expected = TrappingRunExpected(kNotFalse, after);
        EXPECT_TRUE(TrappingRunSame(found, expected))
            << "found " << profilerun::Describe(found) << "\nexpected "
            << profilerun::Describe(expected);
        const std::string original =
            profilerun::Shell("pdftoppm -r 20 -gray " + profilerun::Quote(file) + " | md5sum");
        const std::string fixed =
            profilerun::Shell("pdftoppm -r 20 -gray " + profilerun::Quote(saved) + " | md5sum");
        EXPECT_EQ(original, fixed);
    }
}

// Corpus files chosen by what qpdf shows: /Trapped as a name and as a string, PDF/X output
// intents, and no trapping entry at all (the corpus holds no trap network annotation and no
// /SeparationInfo page); a file that the corpus lacks is passed over. The PostScript LanguageLevel
// 3 check is left out here: its corpus findings are more than the smooth shadings the probe counts.
TEST_F(ProfileRunTrappingItemsTest, CorpusFilesReportWhatTheToolsFind) {
    QZV_NEED_CORPUS();
    MakeTrappingProfile("every.vpp", kEveryState);
    int compared = 0;
    for (const char* name : {"pdfjs/issue9949.pdf", "pdfjs/issue12823.pdf", "pdfjs/bug1057544.pdf",
                             "pdfjs/issue20513.pdf", "pdfjs/bug816075.pdf"}) {
        const std::string file = testtools::CorpusPath(name);
        if (!std::ifstream(file).good())
            continue;
        SCOPED_TRACE(name);
        TrappingFacts facts = TrappingRunProbe(file, true);
        facts.shadings = 0;
        const std::vector<Finding> expected = TrappingRunExpected(kEveryState, facts);
        std::vector<Finding> found = RunTrapping("every.vpp", file);
        found.erase(
            std::remove_if(found.begin(), found.end(),
                           [](const Finding& f) { return f.visitorID == kPostScript3Check; }),
            found.end());
        EXPECT_TRUE(TrappingRunSame(found, expected))
            << "found " << profilerun::Describe(found) << "\nexpected "
            << profilerun::Describe(expected);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

} // namespace
