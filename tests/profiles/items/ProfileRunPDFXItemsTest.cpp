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
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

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

    // The profile's run over the file; the instances of every record of its output-intent
    // checks; with a saved name, the document saved there.
    int RunIntentProfile(const std::string& profile, const std::string& file,
                         const std::string& saved = std::string()) {
        GOVTable table;
        BuildRunList(profile, table);
        int instances = 0;
        int checks = 0;
        GODocument document(pikepdffixtures::PathOf(file));
        Run(table, document);
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const auto* check = dynamic_cast<const GOVCheckPDFXOutputIntent*>(entries[i]);
            if (!check)
                continue;
            ++checks;
            for (int32_t code = 1; code <= GOVCheckPDFXOutputIntent::kNoReferenceCode; ++code)
                if (GrRecordConfiguration* configuration = check->GetCodeConfiguration(code))
                    instances += mReport.Instances(document, configuration);
        }
        EXPECT_EQ(checks, 1);
        mPages.clear();
        if (!saved.empty()) {
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        }
        return instances;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunPDFXItemsTest::sFixtures;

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
    for (const bool fix : {true, false}) {
        MakeDatabaseProfile(fix ? "key-fix.vpp" : "key.vpp", [&](GpetProfileEditorTool& tool) {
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
                item->SetSetting(30055, MakeSettingValue<int32_t>(4));
                item->SetSetting(30025, MakeSettingValue<bool>(fix));
            }
        });
    }
    // Every record of the version-key checks in the run.
    const auto reported = [&](const std::string& profile, const std::string& file,
                              const std::string& saved) {
        GOVTable table;
        BuildRunList(profile, table);
        int instances = 0;
        GODocument document(pikepdffixtures::PathOf(file));
        Run(table, document);
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            const auto* check = dynamic_cast<const GOVCheckPDFXVersionKey*>(entries[i]);
            if (!check)
                continue;
            for (GrRecordConfiguration* configuration :
                 {check->GetRecordConfiguration(), check->GetWrongVersionConfiguration(),
                  check->GetConformanceConfiguration(), check->GetConformanceKeyConfiguration(),
                  check->GetEncodingConfiguration(), check->GetRevisionConfiguration()})
                if (configuration)
                    instances += mReport.Instances(document, configuration);
        }
        mPages.clear();
        if (!saved.empty()) {
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        }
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

} // namespace
