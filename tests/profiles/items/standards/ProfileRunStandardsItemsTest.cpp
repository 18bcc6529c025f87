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
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/conformance/GOVCheckAnnotFlags.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckTransparency.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVCheckTrappedFlag.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckJavascript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using profilerun::Finding;

constexpr int32_t kPDFAType = 48;
constexpr int32_t kPDFXType = 47;
constexpr int32_t kPDF20Type = 147;

class ProfileRunStandardsItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "exiftool", "pdftoppm", "md5sum", pikepdffixtures::kPython);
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
        MakeStandardsProfile(name, {{type, code}}, fixes);
    }

    // A profile with the standards items (type and PDF/A or PDF/X code; PDF 2.0 has none), their
    // fix switches as given and their default fixes, the General item's reports off and its
    // fixes allowed.
    void MakeStandardsProfile(const std::string& name,
                              const std::vector<std::pair<int32_t, int32_t>>& standards,
                              bool fixes) {
        MakeDatabaseProfile(name, [&](GpetProfileEditorTool& tool) {
            GpetItemList* general = tool.FindItems(GpetProfileItemManager::kGeneralCategory);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(general->size(), 1u);
            for (const int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018, 2019})
                general->front()->SetSetting(key, MakeSettingValue<bool>(false));
            general->front()->SetSetting(GpetProfileItemManager::kAllowFixesKey,
                                         MakeSettingValue<bool>(true));
            for (const auto& [type, code] : standards) {
                const int32_t category = GpetProfileItemManager::GetCategory(type);
                tool.AddItem(category, type, -1);
                tool.GetProfile()->SetCategoryOn(category, true);
                GpetItemList* items = tool.FindItems(category);
                ASSERT_NE(items, nullptr);
                for (const auto& item : *items) {
                    if (item->GetID() != type)
                        continue;
                    item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(1));
                    if (type != kPDF20Type)
                        item->SetSetting(type == kPDFAType ? 30058 : 30053,
                                         MakeSettingValue<int32_t>(code));
                    const int32_t fixKey = type == kPDFAType   ? 30059
                                           : type == kPDFXType ? 30001
                                                               : 30062;
                    item->SetSetting(fixKey, MakeSettingValue<bool>(fixes));
                }
            }
        });
    }

    std::string Fixture(const char* name) const { return sFixtures->Path(name); }

    // The report contexts around a record that holds findings, by visitor.
    void NoteContexts(GODocument& document, int32_t visitor, GrRecordConfiguration* record) {
        if (!record || mReport.StoredInstances(document, record) <= 0)
            return;
        const GrContextChain& chain = record->GetContext()->GetChain();
        for (int32_t i = 0; i < chain.GetCount(); ++i)
            mContexts[visitor].insert(chain[i].mMessageId);
    }

    std::map<int32_t, std::set<int32_t>> mContexts;

    // The findings of the records the output-intent check keeps per result, the trap network
    // check per outcome and the version-key check per kind of wrong key, which the run's
    // findings leave out.
    void AddOwnRecords(const GOVTable& table, GODocument& document,
                       std::vector<Finding>& findings) {
        mContexts.clear();
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            std::vector<GrRecordConfiguration*> records;
            for (GrRecordConfiguration* record : RecordConfigurations(*entries[i]))
                NoteContexts(document, entries[i]->GetID(), record);
            if (const auto* intent = dynamic_cast<const GOVCheckPDFXOutputIntent*>(entries[i]))
                for (int32_t code = 1; code <= GOVCheckPDFXOutputIntent::kNoReferenceCode; ++code)
                    records.push_back(intent->GetCodeConfiguration(code));
            if (const auto* trapnet = dynamic_cast<const GOVCheckPDFXTrapnet*>(entries[i]))
                records = {trapnet->GetMissingConfiguration(),
                           trapnet->GetNotConformingConfiguration(),
                           trapnet->GetNotAllowedConfiguration()};
            if (const auto* key = dynamic_cast<const GOVCheckPDFXVersionKey*>(entries[i]))
                records = {key->GetWrongVersionConfiguration(), key->GetConformanceConfiguration(),
                           key->GetConformanceKeyConfiguration(), key->GetEncodingConfiguration(),
                           key->GetRevisionConfiguration()};
            for (GrRecordConfiguration* record : records) {
                if (!record || record == entries[i]->GetRecordConfiguration())
                    continue;
                NoteContexts(document, entries[i]->GetID(), record);
                const int instances = mReport.StoredInstances(document, record);
                if (instances > 0)
                    findings.push_back(
                        {entries[i]->GetID(), record->GetContext()->GetMessageID(), instances});
            }
        }
    }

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
            AddOwnRecords(table, document, findings);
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
        // The report context of the standard.
        int32_t context;
        // The checks that report the broken rule.
        std::set<int32_t> visitors;
    };
    const int32_t transparency = GOVCheckTransparency().GetID();
    const int32_t javascript = GOVCheckJavascript().GetID();
    const int32_t encryption = GOVCheckDocEncryption(0, GBuffer(), true).GetID();
    const int32_t deviceColours = GOVCheckDefaultColors(6).GetID();
    const int32_t intent =
        GOVCheckPDFXOutputIntent(6, false, false, GString(), GString(), GString(), GOColorSpec())
            .GetID();
    const int32_t pdfaKey = GOVCheckPDFAVersionKey(1).GetID();
    const int32_t flags = GOVCheckAnnotFlags(4, true).GetID();
    const int32_t pdfxKey = GOVCheckPDFXVersionKey(4).GetID();
    const int32_t annotationKinds = GOVCheckAnnotationType(0x40028000).GetID();
    const int32_t trapnets = GOVCheckPDFXTrapnet(8).GetID();
    const Case cases[] = {
        {"pdfa-transparency.pdf", "pdfa.kfp", "pdfa-base.pdf", 4310263, {transparency}},
        {"pdfa-javascript.pdf", "pdfa.kfp", "pdfa-base.pdf", 4310263, {javascript}},
        {"pdfa-encrypted.pdf", "pdfa.kfp", "pdfa-base.pdf", 4310263, {encryption}},
        // Without an output intent the page's CMYK is device colour that nothing characterizes.
        {"pdfa-no-intent.pdf", "pdfa.kfp", "pdfa-base.pdf", 4310263, {intent, deviceColours}},
        {"pdfa-no-pdfaid.pdf", "pdfa.kfp", "pdfa-base.pdf", 4310263, {pdfaKey}},
        {"pdfa-unprinted-annotation.pdf", "pdfa.kfp", "pdfa-base.pdf", 4310263, {flags}},
        {"pdfx-no-version.pdf", "pdfx4.kfp", "pdfx-base.pdf", 4310260, {pdfxKey}},
        // PDF/X-6 allows no trap network: both the annotation kinds and the trap network check
        // say so.
        {"pdfx-trapnet.pdf", "pdfx6.kfp", "pdfx-base.pdf", 4310268, {annotationKinds, trapnets}},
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
        EXPECT_EQ(added, c.visitors)
            << "base: " << profilerun::Describe(base) << "\nfound: " << profilerun::Describe(found);
        for (const int32_t visitor : added)
            EXPECT_EQ(mContexts[visitor].count(c.context), 1u) << visitor;
    }
    // The PDF/A-1b and PDF/X-4 documents that keep every rule give nothing at all.
    EXPECT_EQ(profilerun::Describe(bases["pdfa.kfp/pdfa-base.pdf"]), "");
    EXPECT_EQ(profilerun::Describe(bases["pdfx4.kfp/pdfx-base.pdf"]), "");
}

// One profile with an item of each standard and their default fixes: each standard's checks
// report under its own context, and nothing reports outside the three.
TEST_F(ProfileRunStandardsItemsTest, EveryStandardReportsUnderItsContext) {
    const std::set<int32_t> contexts = {4310263, 4310260, 4310267};
    MakeStandardsProfile("all.kfp", {{kPDFAType, 1}, {kPDFXType, 4}, {kPDF20Type, 1}}, false);
    const std::vector<Finding> found = RunPrepared("all.kfp", Fixture("pdfa-encrypted.pdf"));
    ASSERT_FALSE(found.empty());
    for (const Finding& f : found) {
        SCOPED_TRACE(f.visitorID);
        const std::set<int32_t>& chain = mContexts[f.visitorID];
        EXPECT_TRUE(std::any_of(chain.begin(), chain.end(),
                                [&](int32_t id) { return contexts.count(id) > 0; }));
    }
    // Encryption breaks PDF/A-1b and PDF/X-4 alike; PDF 2.0 asks only about its own method.
    const std::set<int32_t>& encryption =
        mContexts[GOVCheckDocEncryption(0, GBuffer(), true).GetID()];
    EXPECT_EQ(encryption.count(4310263), 1u);
    EXPECT_EQ(encryption.count(4310260), 1u);
    EXPECT_EQ(encryption.count(4310267), 0u);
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
        // PDF/X-4's trap network check finds the annotation not conforming.
        {"pdfx-trapnet.pdf", kPDFXType, 4, false},
    };
    MakeStandardsProfile("pdfa-fix.kfp", kPDFAType, 1, true);
    MakeStandardsProfile("pdfx-fix.kfp", kPDFXType, 4, true);
    MakeStandardsProfile("pdfa-check.kfp", kPDFAType, 1, false);
    MakeStandardsProfile("pdfx-check.kfp", kPDFXType, 4, false);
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
        // The key stays exactly where the checks alone find nothing but the missing key; there a
        // second check run finds nothing at all, and the page renders as before.
        const char* checks = pdfa ? "pdfa-check.kfp" : "pdfx-check.kfp";
        std::set<int32_t> violations = VisitorsOf(RunPrepared(checks, Fixture(c.fixture)));
        violations.erase(GOVCheckPDFAVersionKey(c.code).GetID());
        violations.erase(GOVCheckPDFXVersionKey(c.code).GetID());
        EXPECT_EQ(violations.empty(), c.keyStays);
        if (!c.keyStays)
            continue;
        EXPECT_EQ(profilerun::Describe(RunPrepared(checks, saved)), "");
        const auto render = [](const std::string& file) {
            return profilerun::Shell("pdftoppm -r 36 -gray " + profilerun::Quote(file) +
                                     " | md5sum");
        };
        EXPECT_EQ(render(saved), render(Fixture(c.fixture)));
    }
}

// What the facts probe prints about a file: name and value.
std::map<std::string, std::string> FactsOf(const std::string& file) {
    const std::string script =
        QZV_SOURCE_DIR "/tests/profiles/items/standards/standards_facts_probe.py";
    const std::string command = std::string(pikepdffixtures::kPython) + " " + script + " " +
                                profilerun::Quote(file) + " 2>/dev/null";
    std::string output;
    int status = -1;
    output = profilerun::Shell(command, &status);
    EXPECT_EQ(status, 0) << file;
    std::map<std::string, std::string> facts;
    std::istringstream in(output);
    std::string name;
    std::string value;
    while (in >> name >> value)
        facts[name] = value;
    return facts;
}

// Ghostscript's PDF/A-1, PDF/A-2 and PDF/X writers over corpus files: every check that reports
// on the written document does so for something the independent tools see in it.
TEST_F(ProfileRunStandardsItemsTest, FindingsOnGhostscriptOutputsAreWhatTheToolsSee) {
    QZV_NEED_TOOLS("gs", "pdffonts", "pdfimages");
    QZV_NEED(testtools::CorpusPresent(), "the corpus");
    struct Writer {
        const char* name;
        const char* options;
        int32_t type;
        int32_t code;
        const char* profile;
    };
    const Writer writers[] = {
        {"a1", "-dPDFA=1 -dPDFACompatibilityPolicy=1 -sColorConversionStrategy=RGB", kPDFAType, 1,
         "gs-pdfa1.kfp"},
        {"a2", "-dPDFA=2 -dPDFACompatibilityPolicy=1 -sColorConversionStrategy=RGB", kPDFAType, 3,
         "gs-pdfa2.kfp"},
        {"x", "-dPDFX -sColorConversionStrategy=CMYK", kPDFXType, 1, "gs-pdfx.kfp"},
    };
    // Each check that may report on these outputs, and the fact that shows why.
    using Facts = std::map<std::string, std::string>;
    const std::map<int32_t, std::function<bool(Facts&)>> explained = {
        // Device colour without an output intent to characterize it.
        {GOVCheckDefaultColors(6).GetID(), [](Facts& f) { return f["intents"] == "0"; }},
        {GOVCheckPDFXOutputIntent(1, false, false, GString(), GString(), GString(), GOColorSpec())
             .GetID(),
         [](Facts& f) { return f["intents"] == "0"; }},
        // The title the PDF/X-3 document information must hold.
        {GOVCheckInfoString(1, 3, false, GString(), 2, false).GetID(),
         [](Facts& f) { return f["info-title"] == "0"; }},
        {GOVCheckPDFXVersionKey(1).GetID(), [](Facts& f) { return f["pdfx"] == "-"; }},
        {GOVCheckPDFAVersionKey(1).GetID(), [](Facts& f) { return f["pdfaid"] == "-"; }},
        // Neither True nor False in the document information.
        {GOVCheckTrappedFlag(1, 2).GetID(), [](Facts& f) { return f["trapped"] == "-"; }},
    };
    for (const Writer& w : writers)
        MakeStandardsProfile(w.profile, w.type, w.code, false);
    for (const char* input :
         {"qpdf/minimal.pdf", "pdfjs/xobject-image.pdf", "pdfjs/ccitt_EndOfBlock_false.pdf"}) {
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(input) + " " + w.name);
            const std::string output =
                sFixtures->Path(std::string("gs-") + w.name + "-" +
                                std::string(input).substr(std::string(input).find('/') + 1));
            ASSERT_EQ(profilerun::Shell(
                          "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite " +
                          std::string(w.options) + " -o " + profilerun::Quote(output) + " " +
                          profilerun::Quote(testtools::CorpusPath(input)) + " >/dev/null; echo $?"),
                      "0\n");
            std::map<std::string, std::string> facts = FactsOf(output);
            const std::vector<Finding> found = RunPrepared(w.profile, output);
            std::string facts_text;
            for (const auto& [name, value] : facts)
                facts_text += name + "=" + value + " ";
            for (const Finding& f : found) {
                const auto why = explained.find(f.visitorID);
                EXPECT_TRUE(why != explained.end() && why->second(facts))
                    << "unexplained " << f.visitorID << "/" << f.messageID << " x" << f.instances
                    << "; facts: " << facts_text;
            }
        }
    }
}

} // namespace
