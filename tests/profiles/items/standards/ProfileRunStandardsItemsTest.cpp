// Profiles holding the PDF/A-1b or the PDF/X-4 item run over documents pikepdf wrote, each of
// which breaks one rule of its standard: the run finds that rule's check on top of what it finds
// in the document that keeps every rule, under the standard's report context, and nothing of
// a rule the document keeps. With the item's fixes on, the identification key the fixes write
// stays (as exiftool reads it) only in a document whose checks found nothing, and the saved
// document passes qpdf --check.

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckJavascript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using profilerun::Finding;

constexpr int32_t kPDFAType = 48;
constexpr int32_t kPDFXType = 47;

class ProfileRunStandardsItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "exiftool", pikepdffixtures::kPython);
        ProfileRunTest::SetUp();
        if (!sFixtures) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/profiles/items/standards/make_standards_fixtures.py", sFixtures));
        }
    }
    static void TearDownTestSuite() { sFixtures.reset(); }

    // A profile with the one standards item (PDF/A code or PDF/X code), its fix switch as
    // given, the General item's reports off and its fixes allowed.
    void MakeStandardsProfile(const std::string& name, int32_t type, int32_t code, bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            general->front()->SetSetting(GpetProfileItemManager::kAllowFixesKey,
                                         MakeSettingValue<bool>(true));
            const int32_t category = GpetProfileItemManager::GetCategory(type);
            tool.AddItem(category, type, -1);
            tool.GetProfile()->SetCategoryOn(category, true);
            GpetItemList* items = tool.FindItems(category);
            ASSERT_NE(items, nullptr);
            for (const auto& item : *items) {
                if (item->GetID() != type)
                    continue;
                item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(1));
                item->SetSetting(type == kPDFAType ? 30058 : 30053,
                                 MakeSettingValue<int32_t>(code));
                item->SetSetting(type == kPDFAType ? 30059 : 30001, MakeSettingValue<bool>(fixes));
            }
        });
    }

    std::string Fixture(const char* name) const { return sFixtures->Path(name); }

    // The profile's run over the file as a runner takes it: every entry is prepared before any
    // walks the document, so the flags an item's visitors share start clear and then hold what
    // the checks found until the identification-key fix leaves the document. Its findings, and,
    // with a saved name, the document saved there.
    std::vector<Finding> RunPrepared(const std::string& profile, const std::string& file,
                                     const std::string& saved = std::string()) {
        GOVTable table;
        BuildRunList(profile, table);
        std::vector<Finding> findings;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            for (int32_t page = 0; page < document.GetPageCount(); ++page)
                mPages.push_back(document.GetPage(page));
            {
                finding::ContextScope scope;
                scope.Add(GOContextStack::SetCurrentDocument(&document));
                const GTable<GOVisitorBase*>& entries = table.Visitors();
                for (int32_t i = 0; i < entries.GetCount(); ++i) {
                    entries[i]->PrepareRun();
                    entries[i]->PrepareRecordConfiguration();
                }
                for (int32_t i = 0; i < entries.GetCount(); ++i) {
                    document.Process(*entries[i]);
                    for (const GSharedObject<GOPage>& page : mPages)
                        page->Process(*entries[i]);
                    entries[i]->LeaveDocument(&document);
                }
                for (int32_t i = 0; i < entries.GetCount(); ++i)
                    entries[i]->FinishRun();
                for (const GSharedObject<GOPage>& page : mPages)
                    page->CommitContent(true);
            }
            findings = Findings(table, document);
            mPages.clear();
            if (!saved.empty()) {
                const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
                document.Save(&params);
            }
        } catch (const GException& error) {
            mPages.clear();
            ADD_FAILURE() << file << ": the run raised " << error.GetErrorId();
        }
        return findings;
    }

    static std::unique_ptr<scratch::ScratchFolder> sFixtures;
};

std::unique_ptr<scratch::ScratchFolder> ProfileRunStandardsItemsTest::sFixtures;

std::set<int32_t> VisitorsOf(const std::vector<Finding>& findings) {
    std::set<int32_t> out;
    for (const Finding& f : findings)
        out.insert(f.visitorID);
    return out;
}

std::string Shell(const std::string& command) {
    return profilerun::Shell(command);
}

TEST_F(ProfileRunStandardsItemsTest, EachBrokenRuleGivesItsFindingAlone) {
    struct Case {
        const char* fixture;
        // The profile and the document that keeps the rule.
        const char* profile;
        const char* base;
        // The check that reports the broken rule.
        int32_t visitor;
    };
    const int32_t transparency = GOVCheckTransparency().GetID();
    const int32_t javascript = GOVCheckJavascript().GetID();
    const int32_t encryption = GOVCheckDocEncryption(0, GBuffer(), true).GetID();
    const int32_t deviceColours = GOVCheckDefaultColors(6).GetID();
    const int32_t pdfaKey = GOVCheckPDFAVersionKey(1).GetID();
    const int32_t flags = GOVCheckAnnotFlags(4, true).GetID();
    const int32_t pdfxKey = GOVCheckPDFXVersionKey(4).GetID();
    const int32_t annotationKinds = GOVCheckAnnotationType(0x40028000).GetID();
    const Case cases[] = {
        {"pdfa-transparency.pdf", "pdfa.kfp", "pdfa-base.pdf", transparency},
        {"pdfa-javascript.pdf", "pdfa.kfp", "pdfa-base.pdf", javascript},
        {"pdfa-encrypted.pdf", "pdfa.kfp", "pdfa-base.pdf", encryption},
        // Without an output intent the page's CMYK is device colour that nothing characterizes.
        {"pdfa-no-intent.pdf", "pdfa.kfp", "pdfa-base.pdf", deviceColours},
        {"pdfa-no-pdfaid.pdf", "pdfa.kfp", "pdfa-base.pdf", pdfaKey},
        {"pdfa-unprinted-annotation.pdf", "pdfa.kfp", "pdfa-base.pdf", flags},
        {"pdfx-no-version.pdf", "pdfx4.kfp", "pdfx-base.pdf", pdfxKey},
        // PDF/X-4 allows trap networks; PDF/X-6 does not.
        {"pdfx-trapnet.pdf", "pdfx6.kfp", "pdfx-base.pdf", annotationKinds},
    };
    MakeStandardsProfile("pdfa.kfp", kPDFAType, 1, false);
    MakeStandardsProfile("pdfx4.kfp", kPDFXType, 4, false);
    MakeStandardsProfile("pdfx6.kfp", kPDFXType, 8, false);
    std::map<std::string, std::vector<Finding>> bases;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string key = std::string(c.profile) + "/" + c.base;
        if (!bases.count(key))
            bases[key] = RunPrepared(c.profile, Fixture(c.base));
        const std::vector<Finding>& base = bases[key];
        const std::vector<Finding> found = RunPrepared(c.profile, Fixture(c.fixture));
        std::set<int32_t> added = VisitorsOf(found);
        for (const int32_t kept : VisitorsOf(base))
            added.erase(kept);
        EXPECT_EQ(added, std::set<int32_t>{c.visitor})
            << "base: " << profilerun::Describe(base) << "\nfound: " << profilerun::Describe(found);
    }
    // The PDF/A-1b and PDF/X-4 documents that keep every rule give nothing at all.
    EXPECT_EQ(profilerun::Describe(bases["pdfa.kfp/pdfa-base.pdf"]), "");
    EXPECT_EQ(profilerun::Describe(bases["pdfx4.kfp/pdfx-base.pdf"]), "");
}

// With the fixes on: the end-of-document key fix keeps the written key only where no check
// found a violation.
TEST_F(ProfileRunStandardsItemsTest, FixedDocumentsKeepTheKeyOnlyWithoutViolations) {
    struct Case {
        const char* fixture;
        int32_t type;
        int32_t code;
        bool keyStays;
    };
    const Case cases[] = {
        {"pdfa-no-pdfaid.pdf", kPDFAType, 1, true},
        {"pdfa-javascript.pdf", kPDFAType, 1, false},
        {"pdfx-no-version.pdf", kPDFXType, 4, true},
        {"pdfx-trapnet.pdf", kPDFXType, 4, false},
    };
    MakeStandardsProfile("pdfa-fix.kfp", kPDFAType, 1, true);
    MakeStandardsProfile("pdfx-fix.kfp", kPDFXType, 4, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const bool pdfa = c.type == kPDFAType;
        const std::string saved = sFixtures->Path(std::string("fixed-") + c.fixture);
        RunPrepared(pdfa ? "pdfa-fix.kfp" : "pdfx-fix.kfp", Fixture(c.fixture), saved);
        EXPECT_EQ(
            profilerun::Shell("qpdf --check " + profilerun::Quote(saved) + " >/dev/null; echo $?"),
            "0\n");
        const std::string claim =
            Shell("exiftool -s -s -s " +
                  std::string(pdfa ? "-XMP-pdfaid:Part" : "-XMP-pdfxid:GTS_PDFXVersion") + " " +
                  profilerun::Quote(saved));
        EXPECT_EQ(!claim.empty(), c.keyStays) << claim;
    }
}

} // namespace
