// Converted PDF/A and PDF/X conformance checks run with their fixes over small documents
// written with pikepdf, as an action list's run list runs: a document keeps the conformance
// identification that the early version-key fix writes exactly when no partial check reported,
// as pikepdf (/GTS_PDFXVersion) and exiftool (pdfaid) read the saved file, and the late fix
// reports the removal only when the early fix had not written the identification.

#include "profiles/items/legacy/GmLegacyConversion.h"

#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include "tests/TestTools.h"
#include "tests/profiles/LegacyProfileFixture.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "tests/profiles/items/legacy/LegacyConversionFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one run of a converted profile over a document gave.
struct ConformanceRun {
    // The findings of the partial checks (every check but the version-key visitors).
    int partialFindings = 0;
    std::string reported;
    // The late version-key fix's records: identification removed, identification set.
    int removed = 0;
    int changed = 0;
    // The partial checks' instances by visitor id.
    std::map<int32_t, int> found;
};

class GmLegacyConformanceRunTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        ProfileRunTest::SetUp();
        QZV_NEED_TOOLS("python3", "exiftool", "pdffonts", "qpdf");
        const std::string output =
            profilerun::Shell(std::string(pikepdffixtures::kPython) + " " + Probe() + " make " +
                              profilerun::Quote(mFolder.Root()));
        ASSERT_TRUE(output.empty()) << output;
    }

    // A name of the scratch folder, or an absolute path as it is.
    std::string Native(const std::string& name) const {
        return !name.empty() && name[0] == '/' ? name : mFolder.Native(name);
    }

    static std::string Probe() {
        return QZV_SOURCE_DIR "/tests/profiles/items/legacy/conformance_run_probe.py";
    }

    std::map<std::string, std::string> Facts(const std::string& name) {
        std::map<std::string, std::string> facts;
        std::istringstream lines(profilerun::Shell(std::string(pikepdffixtures::kPython) + " " +
                                                   Probe() + " facts " +
                                                   profilerun::Quote(Native(name))));
        std::string line;
        while (std::getline(lines, line)) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                facts[line.substr(0, equals)] = line.substr(equals + 1);
        }
        EXPECT_FALSE(facts.empty()) << name;
        return facts;
    }

    // Every entry prepared once before the run, then each walks the document and its pages in
    // list order and leaves the document; the run finishes and the pages' contents are
    // committed. A version-key fix clears the states it shares when it is prepared, so an entry
    // prepared only when its turn comes would forget what the entries before it found.
    void RunPreparedFirst(GOVTable& table, GODocument& document) {
        for (int32_t page = int32_t(mPages.size()); page < document.GetPageCount(); ++page)
            mPages.push_back(document.GetPage(page));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            entries[i]->PrepareRun();
            entries[i]->PrepareRecordConfiguration();
        }
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            try {
                document.Process(*entries[i]);
                for (const GSharedObject<GOPage>& page : mPages)
                    page->Process(*entries[i]);
                entries[i]->LeaveDocument(&document);
            } catch (const GException&) {
                ADD_FAILURE() << "entry " << i << " (" << entries[i]->GetID() << ") raised";
                throw;
            }
        }
        for (int32_t i = 0; i < entries.GetCount(); ++i)
            entries[i]->FinishRun();
        for (const GSharedObject<GOPage>& page : mPages)
            page->CommitContent(true);
    }

    // The profile converted, expanded, validated and run over the document, which is saved.
    ConformanceRun RunConformance(const std::string& settings, const std::string& input,
                                  const std::string& saved, const std::string& extra) {
        std::string failure;
        if (!legacyprofile::Make(mFolder.Native("conformance.vpp"),
                                 legacyconversion::Json(settings, "2.015", extra), &failure)) {
            ADD_FAILURE() << failure;
            return ConformanceRun();
        }
        return RunProfile("conformance.vpp", input, saved);
    }

    // The profile file of the scratch folder converted, expanded, validated and run over the
    // document, which is saved.
    ConformanceRun RunProfile(const std::string& profile, const std::string& input,
                              const std::string& saved) {
        ConformanceRun out;
        GmProfileFile file(mFolder.PathOf(profile), false);
        EXPECT_TRUE(file.IsValid());
        GOVTable table;
        EXPECT_EQ(ConvertLegacyProfile(table, file.GetProfile()), 0);
        table.Expand();
        GString message;
        int32_t line = 0;
        EXPECT_EQ(table.Validate(message, line, true), GOVTable::kValid) << "line " << line;
        try {
            GODocument document(pikepdffixtures::PathOf(Native(input)));
            RunPreparedFirst(table, document);
            mReport.CommitPageSlices(document);
            // The partial checks: every visitor sharing the violation state but the late
            // version-key fix.
            const GTable<GOVisitorBase*>& all = table.Visitors();
            for (int32_t i = 0; i < all.GetCount(); ++i) {
                const auto* part = dynamic_cast<const GOPDFXSupport::GOPartialPDFXCheck*>(all[i]);
                if (!part || !part->HasSharedState() ||
                    all[i]->GetID() == GOVChangePDFAVersionKey::kVisitorID ||
                    all[i]->GetID() == GOVChangePDFXVersionKey::kVisitorID)
                    continue;
                std::vector<GrRecordConfiguration*> configurations = RecordConfigurations(*all[i]);
                // The output-intent check reports into one record per finding code.
                if (const auto* intent = dynamic_cast<const GOVCheckPDFXOutputIntent*>(all[i]))
                    for (int32_t code = 0; code <= 32; ++code)
                        if (GrRecordConfiguration* record = intent->GetCodeConfiguration(code))
                            if (std::find(configurations.begin(), configurations.end(), record) ==
                                configurations.end())
                                configurations.push_back(record);
                for (GrRecordConfiguration* configuration : configurations) {
                    const int instances = mReport.StoredInstances(document, configuration);
                    if (instances <= 0)
                        continue;
                    out.partialFindings += instances;
                    out.found[all[i]->GetID()] += instances;
                    out.reported += std::to_string(all[i]->GetID()) + " ";
                }
            }
            const GTable<GOVisitorBase*>& visitors = table.Visitors();
            for (int32_t i = 0; i < visitors.GetCount(); ++i) {
                GrRecordConfiguration* removed = nullptr;
                GrRecordConfiguration* changed = nullptr;
                if (const auto* pdfa = dynamic_cast<GOVChangePDFAVersionKey*>(visitors[i])) {
                    if (!pdfa->GOPDFXSupport::GOPartialPDFXCheck::HasSharedState())
                        continue;
                    removed = pdfa->GetRemovedConfiguration();
                    changed = pdfa->GetChangedConfiguration();
                } else if (const auto* pdfx = dynamic_cast<GOVChangePDFXVersionKey*>(visitors[i])) {
                    if (!pdfx->GOPDFXSupport::GOPartialPDFXCheck::HasSharedState())
                        continue;
                    removed = pdfx->GetRemovedConfiguration();
                    changed = pdfx->GetRecordConfiguration();
                } else {
                    continue;
                }
                if (removed)
                    out.removed += mReport.StoredInstances(document, removed);
                if (changed)
                    out.changed += mReport.StoredInstances(document, changed);
            }
            mPages.clear();
            const GADocSaveParams params(mFolder.PathOf(saved), 1, 0, 0);
            document.Save(&params);
        } catch (const GException& error) {
            mPages.clear();
            ADD_FAILURE() << input << ": the run raised " << error.GetErrorId();
        }
        return out;
    }
};

struct StateCase {
    const char* input;
    // The identification present before the run.
    bool claimed;
};

const StateCase kStateCases[] = {
    {"clean.pdf", false},       {"font.pdf", false},       {"rgb.pdf", false},
    {"transparent.pdf", false}, {"annotation.pdf", false}, {"font-claimed.pdf", true},
};

TEST_F(GmLegacyConformanceRunTest, PDFXIdentificationFollowsThePartialChecks) {
    // PDF/X-3:2002 made compliant: the output intent, trapped flag, trim box and title set.
    const std::string settings =
        "1028=1 37000=1 37100=1 39000=1 37200=1 37201=1 37203=1 37204=FOGRA39 "
        "37205=http://www.color.org 37206=Coated_FOGRA39 37218=1 37219=1 37241=1 37220=1 "
        "37221=Clean";
    const std::string icc = legacyconversion::Icc({{37202, legacyconversion::kIccCMYK}});
    for (const StateCase& test : kStateCases) {
        SCOPED_TRACE(test.input);
        const std::string saved = std::string("x-") + test.input;
        const ConformanceRun run = RunConformance(settings, test.input, saved, icc);
        auto facts = Facts(saved);
        const bool present = facts["pdfx"] == "PDF/X-3:2002";
        EXPECT_EQ(present, run.partialFindings == 0) << run.reported;
        // What the tools find in the saved file that the level forbids leaves no identification;
        // the clean document keeps it.
        if (facts["unembedded"] != "0" || facts["alpha"] != "0") {
            EXPECT_FALSE(present);
        }
        if (std::string(test.input) == "clean.pdf") {
            EXPECT_TRUE(present) << run.reported;
        }
        // Removed and reported only when the document claimed it before; set and reported only
        // when it stays.
        EXPECT_EQ(run.removed, !present && test.claimed ? 1 : 0);
        EXPECT_EQ(run.changed, present && !test.claimed ? 1 : 0);
        EXPECT_EQ(facts["check"], "0");
    }
}

TEST_F(GmLegacyConformanceRunTest, PDFAIdentificationFollowsThePartialChecks) {
    // PDF/A-1b made compliant with an output intent of the CMYK profile.
    // Fixes are logged, so that the late fix, which keeps the severity of fixes, reports.
    const std::string settings =
        "1035=1 40200=1 40201=1 40202=1 40203=1 2001=1 40204=1 40207=FOGRA39 "
        "40208=http://www.color.org 40209=Coated_FOGRA39";
    const std::string icc = legacyconversion::Icc({{40205, legacyconversion::kIccCMYK}});
    for (const StateCase& test : kStateCases) {
        SCOPED_TRACE(test.input);
        const std::string saved = std::string("a-") + test.input;
        const ConformanceRun run = RunConformance(settings, test.input, saved, icc);
        auto facts = Facts(saved);
        const bool present = facts["part"] == "1" && facts["conformance"] == "B";
        EXPECT_EQ(present, run.partialFindings == 0) << run.reported;
        // What the tools find in the saved file that the level forbids leaves no identification;
        // the clean document keeps it.
        if (facts["unembedded"] != "0" || facts["alpha"] != "0") {
            EXPECT_FALSE(present);
        }
        if (std::string(test.input) == "clean.pdf") {
            EXPECT_TRUE(present) << run.reported;
        }
        if (!present) {
            EXPECT_EQ(facts["part"], "-");
        }
        EXPECT_EQ(run.removed, !present && test.claimed ? 1 : 0);
        EXPECT_EQ(run.changed, present && !test.claimed ? 1 : 0);
        EXPECT_EQ(facts["check"], "0");
    }
}

// The five profiles converted and run over a few corpus files: without fixes the findings of the
// font, transparency, encryption, output-intent (PDF/A) and annotation checks agree with
// pdffonts, pikepdf and qpdf; with fixes the saved file still passes qpdf --check.
TEST_F(GmLegacyConformanceRunTest, CorpusFiles) {
    QZV_NEED_CORPUS();
    const struct {
        const char* name;
        std::string settings;
        bool pdfx;
        bool transparencyCheck;
    } profiles[] = {
        {"PDF/A-1b", "1035=1 40200=1 40201=1 40202=1 40203=", false, true},
        {"PDF/A-2b", "1035=1 40200=1 40201=1 40202=3 40203=", false, false},
        {"PDF/X-1a:2001", "1028=1 37000=1 37100=1 39000=0 37200=", true, true},
        {"PDF/X-3:2003", "1028=1 37000=1 37100=1 39000=3 37200=", true, true},
        {"PDF/X-4", "1028=1 37000=1 37100=1 39000=4 37200=", true, false},
    };
    const char* files[] = {"pdfjs/noembed-identity.pdf", "pdfjs/nonisolated_blend_smask.pdf",
                           "pdfjs/annotation-square-circle-without-appearance.pdf",
                           "qpdf/V4-aes.pdf"};
    // Each profile written once for all files (in one run of the script), without fixes
    // ("profile-<2i>.vpp") and with them ("profile-<2i+1>.vpp").
    std::vector<std::string> jsons;
    for (const auto& profile : profiles) {
        for (const char* fixes : {"0", "1"})
            jsons.push_back("{\"name\": \"conformance\", " +
                            legacyconversion::Json(profile.settings + fixes).substr(1));
    }
    std::string failure;
    ASSERT_TRUE(legacyprofile::MakeSeveral(mFolder.Native("profile"), jsons, &failure)) << failure;
    int ran = 0;
    for (const char* name : files) {
        const std::string path = testtools::CorpusPath(name);
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            continue;
        auto facts = Facts(path);
        for (size_t p = 0; p < sizeof profiles / sizeof profiles[0]; ++p) {
            const auto& profile = profiles[p];
            SCOPED_TRACE(std::string(name) + " " + profile.name);
            const ConformanceRun checks =
                RunProfile("profile-" + std::to_string(2 * p) + ".vpp", path, "checked.pdf");
            const auto found = [&checks](int32_t id) {
                const auto it = checks.found.find(id);
                return it == checks.found.end() ? 0 : it->second;
            };
            EXPECT_EQ(found(1180) > 0, facts["unembedded"] != "0") << checks.reported;
            if (profile.transparencyCheck) {
                EXPECT_EQ(found(3004) > 0, facts["transparency"] != "0") << checks.reported;
            }
            EXPECT_EQ(found(2089) > 0, facts["encrypted"] == "1") << checks.reported;
            if (!profile.pdfx && facts["intents"] == "0") {
                EXPECT_GT(found(3174), 0) << checks.reported;
            }
            if (profile.pdfx && facts["annots"] == "0") {
                EXPECT_EQ(found(3210), 0) << checks.reported;
            }
            RunProfile("profile-" + std::to_string(2 * p + 1) + ".vpp", path, "fixed.pdf");
            EXPECT_EQ(Facts("fixed.pdf")["check"], "0");
            ++ran;
        }
    }
    EXPECT_GT(ran, 0);
}

} // namespace
