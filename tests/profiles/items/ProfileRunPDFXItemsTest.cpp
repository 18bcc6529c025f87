// Profiles holding the output intent item for PDF/X-4 with registration and profile checked and
// both fixes on, or the PDF/X version key item with its fix, run over a document without an
// output intent or a version key: the fix writes the output intent pikepdf reads back (the
// identifier, the registry and the profile's bytes) or the key qpdf and exiftool read back, the
// saved document passes qpdf --check and renders as before, and a run of the check alone
// reports nothing of it.

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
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
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kIntentProfilePath = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

class ProfileRunPDFXItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "md5sum", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_profile_run_fixtures.py", sFixtures));
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/make_output_intent_fixtures.py", sIntents));
        }
    }
    static void TearDownTestSuite() {
        sFixtures.reset();
        sIntents.reset();
    }

    void MakeIntentProfile(const std::string& name, bool fixes, int32_t version = 4,
                           const char* urls = "") {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const int32_t category = GpetProfileItemManager::GetCategory(7);
            tool.AddItem(category, 7, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
            GpetItemList* items = tool.FindItems(category);
            ASSERT_NE(items, nullptr);
            for (const auto& item : *items) {
                if (item->GetID() != 7)
                    continue;
                item->SetSetting(30056, MakeSettingValue<int32_t>(version));
                item->SetSetting(30057, MakeSettingValue<GString>(GString(urls)));
                item->SetSetting(30048, MakeSettingValue<bool>(true));
                item->SetSetting(30050, MakeSettingValue<bool>(true));
                item->SetSetting(30045, MakeSettingValue<GString>(GString("FOGRA39")));
                item->SetSetting(30002, MakeSettingValue<bool>(fixes));
                item->SetSetting(30004, MakeSettingValue<bool>(fixes));
                GPathName path;
                path.SetNativePath(GString(kIntentProfilePath));
                const GpetProfileItem::ProfileHandle profile =
                    GCICCProfileCache::Instance()->GetProfile(path);
                ASSERT_TRUE(profile->HasColorKind());
                item->SetICCProfileSetting(30052, profile, GString("Ghostscript CMYK"));
            }
        });
    }

    // The profile's run over the file: the instances of each result code's record of its
    // output-intent check, codes without any left out; with a saved name, the document saved
    // there.
    std::map<int32_t, int> RunIntentCodes(const std::string& profile, const std::string& file,
                                          const std::string& saved = std::string()) {
        GOVTable table;
        BuildRunList(profile, table);
        std::map<int32_t, int> codes;
        int checks = 0;
        GODocument document(pikepdffixtures::PathOf(file));
        Run(table, document);
        // As the stored report holds them.
        mReport.CommitPageSlices(document);
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const auto* check = dynamic_cast<const GOVCheckPDFXOutputIntent*>(entries[i]);
            if (!check)
                continue;
            ++checks;
            for (int32_t code = 1; code <= GOVCheckPDFXOutputIntent::kNoReferenceCode; ++code)
                if (GrRecordConfiguration* configuration = check->GetCodeConfiguration(code))
                    if (const int instances = mReport.StoredInstances(document, configuration))
                        codes[code] += instances;
        }
        EXPECT_EQ(checks, 1);
        mPages.clear();
        if (!saved.empty()) {
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        }
        return codes;
    }

    // The instances of every record of the profile's output-intent checks.
    int RunIntentProfile(const std::string& profile, const std::string& file,
                         const std::string& saved = std::string()) {
        int instances = 0;
        for (const auto& [code, count] : RunIntentCodes(profile, file, saved))
            instances += count;
        return instances;
    }

    // The version key item for the PDF/X choice (1 PDF/X-3:2002, 4 PDF/X-4), with its fix or not.
    void MakeVersionKeyProfile(const std::string& name, int32_t choice, bool fix) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            const int32_t category = GpetProfileItemManager::GetCategory(3);
            tool.AddItem(category, 3, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
            GpetItemList* items = tool.FindItems(category);
            ASSERT_NE(items, nullptr);
            for (const auto& item : *items) {
                if (item->GetID() != 3)
                    continue;
                item->SetSetting(30055, MakeSettingValue<int32_t>(choice));
                item->SetSetting(30025, MakeSettingValue<bool>(fix));
            }
        });
    }

    // The instances of the records of the profile's version-key checks, in the order of
    // kVersionKeyRecords; with a saved name, the document saved there.
    std::vector<int> RunVersionKeyProfile(const std::string& profile, const std::string& file,
                                          const std::string& saved = std::string()) {
        GOVTable table;
        BuildRunList(profile, table);
        std::vector<int> instances(6, 0);
        GODocument document(pikepdffixtures::PathOf(file));
        Run(table, document);
        // As the stored report holds them.
        mReport.CommitPageSlices(document);
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const auto* check = dynamic_cast<const GOVCheckPDFXVersionKey*>(entries[i]);
            if (!check)
                continue;
            GrRecordConfiguration* const records[] = {
                check->GetRecordConfiguration(),      check->GetWrongVersionConfiguration(),
                check->GetConformanceConfiguration(), check->GetConformanceKeyConfiguration(),
                check->GetEncodingConfiguration(),    check->GetRevisionConfiguration()};
            for (size_t r = 0; r < instances.size(); ++r)
                if (records[r])
                    instances[r] += mReport.StoredInstances(document, records[r]);
        }
        mPages.clear();
        if (!saved.empty()) {
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        }
        return instances;
    }

    // The fixtures, and then the corpus files (when the corpus is there) the tests compare.
    std::vector<std::pair<std::string, bool>> FilesOf(std::initializer_list<const char*> fixtures,
                                                      std::initializer_list<const char*> corpus) {
        std::vector<std::pair<std::string, bool>> files;
        for (const char* name : fixtures)
            files.emplace_back(sIntents->Path(name), false);
        if (testtools::CorpusPresent()) {
            for (const char* name : corpus) {
                const std::string file = testtools::CorpusPath(name);
                if (std::ifstream(file).good())
                    files.emplace_back(file, true);
            }
        }
        return files;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
    static std::unique_ptr<scratch::ScratchFolder> sIntents;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunPDFXItemsTest::sFixtures;
std::unique_ptr<scratch::ScratchFolder> ProfileRunPDFXItemsTest::sIntents;

// What the probe script prints for the file; a corpus file's answer is kept.
std::string PDFXRunProbe(const char* probe, const std::string& file, bool corpus) {
    const std::string script = std::string(QZV_SOURCE_DIR "/tests/profiles/items/") + probe;
    const std::string command =
        std::string(pikepdffixtures::kPython) + " " + script + " '" + file + "' 2>/dev/null";
    int status = -1;
    std::string output;
    if (corpus)
        status = referencecache::Run(command, {script, file}, "qpdf --version; exiftool -ver 2>&1",
                                     &output);
    else
        output = profilerun::Shell(command, &status);
    EXPECT_EQ(status, 0) << file;
    return output;
}

// The result code the output-intent check of MakeIntentProfile (PDF/X-4; the characterization
// FOGRA39 of the ICC registry and the profile of the given MD5 checked) gives a document whose
// PDF/X output intents the intent probe lists, 0 for none: without an intent 1; without an
// identifier 3; a registry name that lengthens the ICC registry's address 8; no embedded
// profile 9 (PDF/X-4 embeds it); another characterization (an identifier "Custom" names none)
// or registry 16; another profile 17. The files compared hold one intent at most, name no other
// characterization under the ICC registry, and embed CMYK printer profiles only.
int32_t PDFXRunExpectedIntentCode(const std::string& facts, const std::string& digest) {
    const std::string icc = "http://www.color.org";
    std::istringstream lines(facts);
    std::string line;
    if (!std::getline(lines, line))
        return 1;
    std::string more;
    EXPECT_FALSE(std::getline(lines, more)) << "one intent at most: " << facts;
    std::istringstream fields(line);
    std::string identifier, registry, md5, deviceClass, space;
    fields >> identifier >> registry >> md5 >> deviceClass >> space;
    if (identifier == "-")
        return 3;
    if (registry != icc && registry.compare(0, icc.size(), icc) == 0)
        return 8;
    if (registry == icc) {
        EXPECT_EQ(identifier, "FOGRA39") << facts;
    }
    if (md5 == "-")
        return 9;
    EXPECT_EQ(deviceClass + " " + space, "prtr CMYK") << facts;
    if (identifier != "FOGRA39" || registry != icc)
        return 16;
    return md5 == digest ? 0 : 17;
}

TEST_F(ProfileRunPDFXItemsTest, FixWritesTheIntentTheCheckAsksFor) {
    MakeIntentProfile("fix.vpp", true);
    MakeIntentProfile("check.vpp", false);
    const std::string file = sFixtures->Path("clean.pdf");
    const std::string saved = sFixtures->Path("clean-intent.pdf");
    const std::string probe = std::string(pikepdffixtures::kPython) +
                              " " QZV_SOURCE_DIR "/tests/profiles/items/output_intent_probe.py ";
    // pikepdf finds no intent before; the check reports the document.
    ASSERT_EQ(profilerun::Shell(probe + profilerun::Quote(file)), "");
    EXPECT_GT(RunIntentProfile("check.vpp", file), 0);
    RunIntentProfile("fix.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    const std::string digest = profilerun::Shell(std::string("md5sum ") + kIntentProfilePath);
    EXPECT_EQ(profilerun::Shell(probe + profilerun::Quote(saved)),
              "GTS_PDFX FOGRA39 http://www.color.org " + digest.substr(0, 32) + " -\n");
    EXPECT_EQ(RunIntentProfile("check.vpp", saved), 0);
    EXPECT_EQ(profilerun::Shell("pdftoppm -r 20 -gray " + profilerun::Quote(file) + " | md5sum"),
              profilerun::Shell("pdftoppm -r 20 -gray " + profilerun::Quote(saved) + " | md5sum"));
}

// PDF/X-4p: the profile is referenced by the URLs, one a line, not embedded.
TEST_F(ProfileRunPDFXItemsTest, ReferencedProfileFixWritesTheURLs) {
    MakeIntentProfile("fix-4p.vpp", true, 5,
                      "http://a.example/x.icc\r\nhttp://b.example/y.icc\r\n");
    const std::string file = sFixtures->Path("clean.pdf");
    const std::string saved = sFixtures->Path("clean-intent-4p.pdf");
    RunIntentProfile("fix-4p.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    EXPECT_EQ(profilerun::Shell(std::string(pikepdffixtures::kPython) +
                                " " QZV_SOURCE_DIR "/tests/profiles/items/output_intent_probe.py " +
                                profilerun::Quote(saved)),
              "GTS_PDFX FOGRA39 http://www.color.org - "
              "/URL:http://a.example/x.icc,/URL:http://b.example/y.icc\n");
}

// The version key item for PDF/X-4: the check reports the document without the key, the fix
// writes it into the document information and the XMP packet.
TEST_F(ProfileRunPDFXItemsTest, VersionKeyFixWritesTheKey) {
    QZV_NEED_TOOLS("exiftool");
    MakeVersionKeyProfile("key-fix.vpp", 4, true);
    MakeVersionKeyProfile("key.vpp", 4, false);
    // Every record of the version-key checks in the run.
    const auto reported = [&](const std::string& profile, const std::string& file,
                              const std::string& saved) {
        int instances = 0;
        for (const int count : RunVersionKeyProfile(profile, file, saved))
            instances += count;
        return instances;
    };
    const std::string file = sFixtures->Path("clean.pdf");
    const std::string saved = sFixtures->Path("clean-key.pdf");
    EXPECT_GT(reported("key.vpp", file, std::string()), 0);
    reported("key-fix.vpp", file, saved);
    int status = -1;
    const std::string check =
        profilerun::Shell("qpdf --check " + profilerun::Quote(saved), &status);
    EXPECT_EQ(status, 0) << check;
    const std::string info =
        profilerun::Shell(std::string(pikepdffixtures::kPython) +
                          " -c 'import pikepdf,sys; "
                          "print(pikepdf.open(sys.argv[1]).docinfo.get(\"/GTS_PDFXVersion\"))' " +
                          profilerun::Quote(saved));
    EXPECT_EQ(info, "PDF/X-4\n");
    EXPECT_EQ(
        profilerun::Shell("exiftool -s3 -XMP-pdfxid:GTS_PDFXVersion " + profilerun::Quote(saved)),
        "PDF/X-4\n");
    EXPECT_EQ(reported("key.vpp", saved, std::string()), 0);
}

// The output-intent check over documents whose intents qpdf shows: missing, with a registry name
// that only begins with the ICC's, without an embedded profile, of another characterization,
// registry or profile, and the one asked for; each reports the one result qpdf's answer implies.
TEST_F(ProfileRunPDFXItemsTest, IntentsReportWhatQpdfShows) {
    MakeIntentProfile("check.vpp", false);
    const std::string digest =
        profilerun::Shell(std::string("md5sum ") + kIntentProfilePath).substr(0, 32);
    std::map<int32_t, int> seen;
    for (const auto& [file, corpus] :
         FilesOf({"intent-match.pdf", "intent-other-profile.pdf", "intent-no-registry.pdf"},
                 {"pdfjs/issue9949.pdf", "pdfjs/bug816075.pdf", "pdfjs/issue20513.pdf",
                  "pdfjs/bug2004951.pdf"})) {
        SCOPED_TRACE(file);
        const std::string facts = PDFXRunProbe("intent_registration_probe.py", file, corpus);
        const int32_t code = PDFXRunExpectedIntentCode(facts, digest);
        std::map<int32_t, int> expected;
        if (code != 0)
            expected[code] = 1;
        EXPECT_EQ(RunIntentCodes("check.vpp", file), expected) << facts;
        ++seen[code];
    }
    for (const int32_t code : {0, 16, 17})
        EXPECT_GT(seen[code], 0) << code;
    if (testtools::CorpusPresent()) {
        for (const int32_t code : {1, 8, 9})
            EXPECT_GT(seen[code], 0) << code;
    }
}

// The version key items for PDF/X-3:2002 (the key of the document information) and PDF/X-4 (the
// key of the XMP packet) over documents whose keys qpdf and exiftool show: a missing key is
// reported under the check's own record, another version under the wrong-version record, and a
// PDF/X-4 document with a conformance key in its information under that key's record.
TEST_F(ProfileRunPDFXItemsTest, VersionKeysReportWhatQpdfAndExiftoolShow) {
    QZV_NEED_TOOLS("exiftool");
    MakeVersionKeyProfile("x3.vpp", 1, false);
    MakeVersionKeyProfile("x4.vpp", 4, false);
    std::vector<int> seen(6, 0);
    for (const auto& [file, corpus] :
         FilesOf({"key-x4.pdf", "key-x4-conformance.pdf", "intent-match.pdf"},
                 {"pdfjs/issue9949.pdf", "pdfjs/bug816075.pdf", "pdfjs/issue20513.pdf"})) {
        SCOPED_TRACE(file);
        std::istringstream facts(PDFXRunProbe("version_key_probe.py", file, corpus));
        std::string info, xmp, conformance;
        facts >> info >> xmp >> conformance;
        ASSERT_TRUE(facts) << file;
        // The records: own (no key), wrong version, conformance, conformance key, encoding,
        // revision.
        const auto expect = [](const std::string& current, const std::string& wanted) {
            std::vector<int> out(6, 0);
            if (current != wanted)
                out[current == "-" ? 0 : 1] = 1;
            return out;
        };
        const std::vector<int> x3 = expect(info, "PDF/X-3:2002");
        std::vector<int> x4 = expect(xmp, "PDF/X-4");
        x4[3] = conformance != "-";
        EXPECT_EQ(RunVersionKeyProfile("x3.vpp", file), x3) << info;
        EXPECT_EQ(RunVersionKeyProfile("x4.vpp", file), x4) << xmp << " " << conformance;
        for (size_t r = 0; r < seen.size(); ++r)
            seen[r] += x3[r] + x4[r];
    }
    // Missing keys, other versions (PDF/X-4 against PDF/X-3:2002) and the conformance key.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[3], 0);
}

} // namespace
