#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/output/GOVCheckPDFXJPXImage.h"
#include "visitors/output/GOVCheckPDFXOC.h"
#include "visitors/output/GOVCheckPDFXTrueTypeFont.h"
#include "visitors/output/GOVSelectPDFXTrueTypeFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govpdfxfontandjpxtest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class GOVPDFXFontAndJPXTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVPDFXFontAndJPXTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "opj_compress", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_pdfx_font_jpx_fixtures.py"));
    }

    // The cmap subtables of F1's embedded program as fontTools reads them ("3,1 1,0"), "-" for
    // a font without an embedded program, with pdffonts' type and emb columns in front.
    static std::string ProgramFacts(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + file + "'"));
        std::string line;
        std::getline(fonts, line);
        std::getline(fonts, line);
        std::getline(fonts, line);
        std::istringstream columns(line);
        std::string name;
        std::string type;
        std::string encoding;
        std::string embedded;
        columns >> name >> type >> encoding >> embedded;
        const std::string cmaps = Shell(std::string(pikepdffixtures::kPython) +
                                        " -c 'import pikepdf,io,sys\n"
                                        "from fontTools.ttLib import TTFont\n"
                                        "p=pikepdf.open(sys.argv[1])\n"
                                        "f=p.pages[0].Resources.Font.F1\n"
                                        "d=f.get(\"/FontDescriptor\")\n"
                                        "s=d.get(\"/FontFile2\") if d is not None else None\n"
                                        "print(\" \".join(\"%d,%d\"%(t.platformID,t.platEncID) "
                                        "for t in TTFont(io.BytesIO(s.read_bytes()))[\"cmap\"]."
                                        "tables) if s is not None else \"-\",end=\"\")' '" +
                                        file + "'");
        return type + " " + embedded + " " + cmaps;
    }

    // The check's instances over the file, run behind its select.
    int TrueTypeFindings(const std::string& file, int32_t code,
                         std::vector<std::string>* names = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        GOVCheckPDFXTrueTypeFont prototype(code);
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        auto* check = EntryOf<GOVCheckPDFXTrueTypeFont>(entries);
        EXPECT_NE(check, nullptr);
        if (!check)
            return -1;
        check->CreateSharedState();
        Run(entries, document);
        const int found = Instances(document, check->GetRecordConfiguration());
        EXPECT_EQ(check->IsViolated(), found > 0);
        if (names)
            for (const GrValueRef& value :
                 Values(document, check->GetRecordConfiguration(), "FontName"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    names->push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        return found;
    }

    // Per record of the JPEG 2000 check, its instances over the file.
    std::vector<int> JPXFindings(const std::string& file, int32_t code, bool& violated) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        GOVCheckPDFXJPXImage check(code);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        auto* entry = EntryOf<GOVCheckPDFXJPXImage>(entries);
        std::vector<int> counts;
        if (!entry)
            return counts;
        Run(entries, document);
        for (int32_t finding = 0; finding < GOVCheckPDFXJPXImage::kFindingCount; ++finding)
            counts.push_back(Instances(document, entry->GetConfiguration(finding)));
        violated = entry->IsViolated();
        return counts;
    }
};

TEST_F(GOVPDFXFontAndJPXTest, TrueTypeEncodingRulesByVersion) {
    struct Case {
        const char* file;
        // pdffonts' type and emb columns, then the program's cmap subtables (fontTools).
        const char* facts;
        // Findings under the codes 4 (PDF/X-4), 6 (PDF/A-1), 7 (PDF/A-2), 8 (PDF/X-6) and 3.
        int x4;
        int a1;
        int a2;
        int x6;
        int x3;
    };
    const Case kCases[] = {
        {"tt-winansi.pdf", "TrueType yes 3,1", 0, 0, 0, 0, 0},
        // Differences: PDF/X-4 allows none; PDF/A-1 (as corrected), PDF/A-2 and PDF/X-6 those
        // whose names the glyph list knows over a (3,1) cmap (ISO 19005-2 6.2.11.6).
        {"tt-diff.pdf", "TrueType yes 3,1", 1, 0, 0, 0, 0},
        {"tt-diff-mac.pdf", "TrueType yes 3,1", 1, 0, 0, 0, 0},
        {"tt-diff-badname.pdf", "TrueType yes 3,1", 1, 1, 1, 1, 0},
        {"tt-diff-nounicode.pdf", "TrueType yes 1,0", 1, 1, 1, 1, 0},
        {"tt-noenc.pdf", "TrueType yes 3,1", 1, 1, 1, 1, 0},
        {"tt-sym-two.pdf", "TrueType yes 1,0 3,0", 1, 1, 0, 0, 0},
        {"tt-sym-two-31.pdf", "TrueType yes 1,0 3,1", 1, 1, 1, 0, 0},
        {"tt-sym-one.pdf", "TrueType yes 3,0", 0, 0, 0, 0, 0},
        {"tt-sym-enc.pdf", "TrueType yes 3,0", 1, 1, 1, 1, 0},
        {"tt-sym-unembedded.pdf", "TrueType no -", 0, 0, 0, 0, 0},
        {"tt-type1.pdf", "Type 1", 0, 0, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string facts = ProgramFacts(Fixture(c.file));
        if (std::string(c.facts) != "Type 1") {
            EXPECT_EQ(facts, c.facts);
        }
        EXPECT_EQ(TrueTypeFindings(c.file, 4), c.x4);
        EXPECT_EQ(TrueTypeFindings(c.file, 6), c.a1);
        EXPECT_EQ(TrueTypeFindings(c.file, 7), c.a2);
        EXPECT_EQ(TrueTypeFindings(c.file, 8), c.x6);
        EXPECT_EQ(TrueTypeFindings(c.file, 3), c.x3);
    }
}

TEST_F(GOVPDFXFontAndJPXTest, EveryTextOfARejectedFontIsReportedByName) {
    std::vector<std::string> names;
    // Two texts and a clipping text.
    EXPECT_EQ(TrueTypeFindings("tt-twice.pdf", 4, &names), 3);
    // The report keeps each distinct name once.
    EXPECT_EQ(names, std::vector<std::string>{"DejaVuSans"});
    EXPECT_EQ(TrueTypeFindings("tt-twice.pdf", 7), 0);
}

TEST_F(GOVPDFXFontAndJPXTest, SelectKeepsItsAnswerPerFontAndASettingOfAnotherKindSelectsNothing) {
    GODocument document(pikepdffixtures::PathOf(Fixture("tt-diff.pdf")));
    GOVSelectPDFXTrueTypeFont prototype(4);
    Entries entries;
    runlistfixture::Expand({&prototype}, entries);
    auto* select = EntryOf<GOVSelectPDFXTrueTypeFont>(entries);
    ASSERT_NE(select, nullptr);
    // Not a long: the code becomes 0, below the first judged version.
    select->SetSetting(GBuffer("PDFXVersion"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<double>(4.0)));
    select->LoadSettings();
    EXPECT_EQ(select->GetVersionCode(), 0);
    GOVSelectPDFXTrueTypeFont loaded(7);
    loaded.SetSetting(GBuffer("PDFXVersion"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetVersionCode(), 4);
}

TEST_F(GOVPDFXFontAndJPXTest, JPEG2000RulesByVersion) {
    struct Case {
        const char* file;
        int32_t code;
        // Channels, colour spaces, approx, meth, enumerated, bit depth.
        std::vector<int> findings;
    };
    const Case kCases[] = {
        {"jpx-rgb.pdf", 4, {0, 0, 0, 0, 0, 0}},
        {"jpx-rgb.pdf", 8, {0, 0, 0, 0, 0, 0}},
        {"jpx-two-components.pdf", 4, {1, 0, 0, 0, 0, 0}},
        {"jpx-two-components.pdf", 5, {1, 0, 0, 0, 0, 0}},
        {"jpx-two-components.pdf", 8, {1, 0, 0, 0, 0, 0}},
        {"jpx-two-components.pdf", 9, {1, 0, 0, 0, 0, 0}},
        {"jpx-12bit.pdf", 4, {0, 0, 0, 0, 0, 1}},
        {"jpx-12bit.pdf", 8, {0, 0, 0, 0, 0, 0}},
        {"jpx-12bit.pdf", 5, {0, 0, 0, 0, 0, 0}},
        {"jpx-two-colr.pdf", 4, {0, 1, 0, 0, 0, 0}},
        {"jpx-two-colr.pdf", 8, {0, 0, 0, 0, 0, 0}},
        {"jpx-no-approx.pdf", 8, {0, 0, 1, 1, 0, 0}},
        {"jpx-no-approx.pdf", 9, {0, 0, 0, 0, 0, 0}},
        {"jpx-meth4.pdf", 8, {0, 0, 0, 1, 0, 0}},
        {"jpx-meth4.pdf", 4, {0, 0, 0, 0, 0, 0}},
        // Both CIEJab specifications are reported, under every code.
        {"jpx-ciejab.pdf", 4, {0, 1, 0, 0, 2, 0}},
        {"jpx-ciejab.pdf", 8, {0, 0, 1, 0, 2, 0}},
        {"jpx-ciejab.pdf", 9, {0, 0, 0, 0, 2, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.code));
        bool violated = false;
        EXPECT_EQ(JPXFindings(c.file, c.code, violated), c.findings);
        int total = 0;
        for (int count : c.findings)
            total += count;
        EXPECT_EQ(violated, total > 0);
    }
}

// Images the decoder refuses (60000 x 60000 samples in one tile, or components of different
// depths) are judged by their headers. What the rules read of the codestream, the component
// count and depths, is first confirmed with opj_dump on the image's own data.
TEST_F(GOVPDFXFontAndJPXTest, JPEG2000HeadersOfUndecodableImagesAreJudged) {
    QZV_NEED_TOOLS("opj_dump");
    struct Case {
        const char* name;
        const char* data;
        int32_t code;
        // Channels, colour spaces, approx, meth, enumerated, bit depth.
        std::vector<int> findings;
        // What opj_dump reads: the component count and their depths.
        int components;
        std::vector<int> depths;
    };
    const Case kCases[] = {
        {"jpx-huge-two-components", "jp2", 4, {1, 0, 0, 0, 0, 0}, 2, {8, 8}},
        {"jpx-huge-two-components", "jp2", 8, {1, 0, 0, 0, 0, 0}, 2, {8, 8}},
        {"jpx-huge-12bit", "jp2", 4, {0, 0, 0, 0, 0, 1}, 1, {12}},
        {"jpx-huge-12bit", "jp2", 8, {0, 0, 0, 0, 0, 0}, 1, {12}},
        {"jpx-huge-meth4", "jp2", 8, {0, 0, 0, 1, 0, 0}, 3, {8, 8, 8}},
        {"jpx-huge-meth4", "jp2", 4, {0, 0, 0, 0, 0, 0}, 3, {8, 8, 8}},
        // The colr box after bpcc is read: one specification.
        {"jpx-mixed-depths", "jp2", 4, {0, 0, 0, 0, 0, 1}, 3, {8, 8, 16}},
        {"jpx-mixed-depths", "jp2", 8, {0, 0, 0, 0, 0, 0}, 3, {8, 8, 16}},
        // A bare codestream has no colour specification.
        {"j2k-huge", "j2k", 4, {0, 1, 0, 0, 0, 0}, 3, {8, 8, 8}},
        {"j2k-huge", "j2k", 8, {0, 1, 0, 0, 0, 0}, 3, {8, 8, 8}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.code));
        const std::string dump =
            Shell("opj_dump -i '" + Fixture(std::string(c.name) + "." + c.data) + "'");
        EXPECT_NE(dump.find("numcomps=" + std::to_string(c.components) + "\n"), std::string::npos)
            << dump;
        std::vector<int> depths;
        for (size_t at = dump.find("\t prec="); at != std::string::npos;
             at = dump.find("\t prec=", at + 1))
            depths.push_back(std::stoi(dump.substr(at + 7)));
        EXPECT_EQ(depths, c.depths);
        bool violated = false;
        EXPECT_EQ(JPXFindings(std::string(c.name) + ".pdf", c.code, violated), c.findings);
        int total = 0;
        for (int count : c.findings)
            total += count;
        EXPECT_EQ(violated, total > 0);
    }
}

TEST_F(GOVPDFXFontAndJPXTest, JPEG2000RecordsCarryTheirMessages) {
    GODocument document(pikepdffixtures::PathOf(Fixture("jpx-rgb.pdf")));
    GOVCheckPDFXJPXImage check(4);
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    auto* entry = EntryOf<GOVCheckPDFXJPXImage>(entries);
    ASSERT_NE(entry, nullptr);
    entry->SetSeverity(GrDefaultLogging::kWarning);
    Run(entries, document);
    const int32_t kMessages[] = {4310235, 4310236, 4313550, 4313551, 4310237, 4310238};
    for (int32_t finding = 0; finding < GOVCheckPDFXJPXImage::kFindingCount; ++finding) {
        ASSERT_NE(entry->GetConfiguration(finding), nullptr);
        EXPECT_EQ(entry->GetConfiguration(finding)->GetContext()->GetMessageID(),
                  kMessages[finding]);
    }
}

// The stored forms: the tags and version lists each version code gives, and what a reader makes
// of them.
TEST(GOVPDFXFontAndJPXRecordTest, VersionCodesAreStoredAsTabulated) {
    struct Case {
        const char* name;
        std::function<GOVisitorBase*(int32_t)> make;
        std::function<int32_t(const GOVisitorBase&)> code;
        int32_t value;
        std::vector<int32_t> versions;
        bool hasTag;
    };
    const auto select = [](int32_t code) -> GOVisitorBase* {
        return new GOVSelectPDFXTrueTypeFont(code);
    };
    const auto selectCode = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVSelectPDFXTrueTypeFont&>(v).GetVersionCode();
    };
    const auto check = [](int32_t code) -> GOVisitorBase* {
        return new GOVCheckPDFXTrueTypeFont(code);
    };
    const auto checkCode = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVCheckPDFXTrueTypeFont&>(v).GetVersionCode();
    };
    const auto jpx = [](int32_t code) -> GOVisitorBase* { return new GOVCheckPDFXJPXImage(code); };
    const auto jpxCode = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVCheckPDFXJPXImage&>(v).GetVersionCode();
    };
    const auto oc = [](int32_t code) -> GOVisitorBase* { return new GOVCheckPDFXOC(code); };
    const auto ocCode = [](const GOVisitorBase& v) {
        return dynamic_cast<const GOVCheckPDFXOC&>(v).GetVersionCode();
    };
    const Case kCases[] = {
        {"select", select, selectCode, 4, {1}, false},
        {"select", select, selectCode, 8, {3}, true},
        {"select", select, selectCode, 7, {2}, true},
        {"truetype", check, checkCode, 4, {1}, false},
        {"truetype", check, checkCode, 6, {2}, true},
        {"jpx", jpx, jpxCode, 4, {1}, false},
        {"jpx", jpx, jpxCode, 5, {1}, false},
        {"jpx", jpx, jpxCode, 8, {2}, true},
        {"oc", oc, ocCode, 4, {1, 2}, true},
        {"oc", oc, ocCode, 5, {1, 2}, true},
        {"oc", oc, ocCode, 8, {2}, true},
        {"oc", oc, ocCode, 9, {2}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        const std::unique_ptr<GOVisitorBase> visitor(c.make(c.value));
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        visitor->WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        std::vector<int32_t> written;
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            written.push_back(versions[i]);
        EXPECT_EQ(written, c.versions);
        EXPECT_EQ(record.Has(1), c.hasTag);
        int32_t stored = 0;
        if (c.hasTag) {
            EXPECT_TRUE(record.ReadLong(1, stored));
            EXPECT_EQ(stored, c.value);
        }
        // Read back into a visitor of another code: the record's code comes back, a JPEG 2000
        // check of code 5 reading as 4 (its record holds no code).
        const std::unique_ptr<GOVisitorBase> read(c.make(9));
        EXPECT_TRUE(read->ReadSettings(record));
        const int32_t expected = (c.hasTag || c.value == 4) ? c.value : 4;
        EXPECT_EQ(c.code(*read), expected);
    }
}

TEST(GOVPDFXFontAndJPXRecordTest, OlderRecordsReadAsPDFX4) {
    // A settings version 1 record with a code in tag 1: the tag is not read.
    const std::vector<std::function<GOVisitorBase*()>> makers = {
        [] { return new GOVSelectPDFXTrueTypeFont(8); },
        [] { return new GOVCheckPDFXTrueTypeFont(8); },
        [] { return new GOVCheckPDFXJPXImage(8); },
        [] { return new GOVCheckPDFXOC(8); },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        SCOPED_TRACE(i);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        record.WriteLong(1, 8);
        const std::unique_ptr<GOVisitorBase> visitor(makers[i]());
        EXPECT_TRUE(visitor->ReadSettings(record));
        if (auto* s = dynamic_cast<GOVSelectPDFXTrueTypeFont*>(visitor.get())) {
            EXPECT_EQ(s->GetVersionCode(), 4);
        }
        if (auto* t = dynamic_cast<GOVCheckPDFXTrueTypeFont*>(visitor.get())) {
            EXPECT_EQ(t->GetVersionCode(), 4);
        }
        if (auto* j = dynamic_cast<GOVCheckPDFXJPXImage*>(visitor.get())) {
            EXPECT_EQ(j->GetVersionCode(), 4);
        }
        if (auto* o = dynamic_cast<GOVCheckPDFXOC*>(visitor.get())) {
            EXPECT_EQ(o->GetVersionCode(), 4);
        }
    }
}

TEST(GOVPDFXFontAndJPXRecordTest, LoadingAVersionOfAnotherKind) {
    const GSharedObject<GValueImp> text(new GConcreteValueImp<GString>(GString("4")));
    GOVCheckPDFXJPXImage jpx(8);
    jpx.SetSetting(GBuffer("PDFXVersion"), text);
    try {
        jpx.LoadSettings();
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
    GOVCheckPDFXOC oc(9);
    oc.SetSetting(GBuffer("PDFXVersion"), text);
    try {
        oc.LoadSettings();
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
    // A long outside 4, 5, 8 and 9 leaves the code as it was.
    oc.SetSetting(GBuffer("PDFXVersion"),
                  GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(6)));
    oc.LoadSettings();
    EXPECT_EQ(oc.GetVersionCode(), 9);
    oc.SetSetting(GBuffer("PDFXVersion"),
                  GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(5)));
    oc.LoadSettings();
    EXPECT_EQ(oc.GetVersionCode(), 5);
    // The TrueType check takes 0: its select then selects nothing.
    GOVCheckPDFXTrueTypeFont font(4);
    font.SetSetting(GBuffer("PDFXVersion"), text);
    font.LoadSettings();
    EXPECT_EQ(font.GetVersionCode(), 0);
}

TEST(GOVPDFXFontAndJPXRecordTest, LayerCheckStandsInForTheOptionalContentCheck) {
    struct Case {
        int32_t code;
        int32_t checks;
    };
    // 8 no name, 16 shared names, 32 missing from an order, 64 application usage.
    const Case kCases[] = {
        {4, 8 | 16 | 32 | 64}, {5, 8 | 16 | 32 | 64}, {8, 8 | 16 | 32}, {9, 8 | 16 | 32}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        GOVCheckPDFXOC check(c.code);
        check.SetSeverity(GrDefaultLogging::kError);
        check.SetReportMode(GrDefaultLogging::kFailureCritical);
        check.CreateSharedState();
        GTable<GOVisitorBase*> runList;
        check.ExpandInto(runList);
        ASSERT_EQ(runList.GetCount(), 1);
        const std::unique_ptr<GOVisitorBase> entry(runList[0]);
        auto* layers = dynamic_cast<GOVCheckOptionalContent*>(entry.get());
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(layers->GetChecksToPerform(), c.checks);
        EXPECT_EQ(layers->GetSeverity(), GrDefaultLogging::kError);
        EXPECT_EQ(layers->GetReportMode(), GrDefaultLogging::kFailureCritical);
        // One PDF/X state: what the layer check marks, the wrapper sees.
        EXPECT_FALSE(check.IsViolated());
        layers->SetViolated();
        EXPECT_TRUE(check.IsViolated());
    }
}

class GOVPDFXLayerTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_layer_fixtures.py", mLayerFolder));
    }

    int InstancesIn(GODocument& document, GrRecordConfiguration* configuration) {
        return int(finding::IDsUnder(RecordOf(document, configuration), "Instances").size());
    }

    std::unique_ptr<scratch::ScratchFolder> mLayerFolder;
};

TEST_F(GOVPDFXLayerTest, PDFX4pAsksForTheUsageTestAndPDFX6pDoesNot) {
    struct Case {
        const char* file;
        int32_t code;
        // Missing names, shared names, missing from an order (two per layer), usage entries.
        int findings[4];
    };
    const Case kCases[] = {
        {"configs.pdf", 5, {1, 1, 2, 1}},  {"configs.pdf", 9, {1, 1, 2, 0}},
        {"usage.pdf", 5, {0, 0, 0, 1}},    {"usage.pdf", 9, {0, 0, 0, 0}},
        {"nolayers.pdf", 5, {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.code));
        GODocument document(pikepdffixtures::PathOf(mLayerFolder->Path() + "/" + c.file));
        GOVCheckPDFXOC check(c.code);
        check.CreateSharedState();
        GTable<GOVisitorBase*> runList;
        check.ExpandInto(runList);
        ASSERT_EQ(runList.GetCount(), 1);
        const std::unique_ptr<GOVisitorBase> entry(runList[0]);
        auto* layers = dynamic_cast<GOVCheckOptionalContent*>(entry.get());
        ASSERT_NE(layers, nullptr);
        Run(*layers, document);
        const int found[4] = {InstancesIn(document, layers->GetMissingNameConfiguration()),
                              InstancesIn(document, layers->GetDuplicateConfiguration()),
                              InstancesIn(document, layers->GetMissingFromOrderConfiguration()),
                              InstancesIn(document, layers->GetApplicationUsageConfiguration())};
        EXPECT_EQ(std::vector<int>(found, found + 4), std::vector<int>(c.findings, c.findings + 4));
        EXPECT_EQ(check.IsViolated(), found[0] + found[1] + found[2] + found[3] > 0);
    }
}

TEST(GOVPDFXFontAndJPXRecordTest, NamesAndDescriptions) {
    // The library's start brings the version names the descriptions show.
    ASSERT_TRUE(GOVLibraryStartup());
    struct Case {
        std::unique_ptr<GOVisitorBase> visitor;
        int32_t id;
        uint32_t flags;
        const char* name;
        const char* description;
    };
    Case cases[4];
    cases[0] = {std::make_unique<GOVSelectPDFXTrueTypeFont>(4), 4378, 0x2000,
                "Select non-PDF/X or PDF/A compliant TrueType fonts",
                "Select non-PDF/X-4 compliant TrueType fonts"};
    cases[1] = {std::make_unique<GOVCheckPDFXTrueTypeFont>(8), 4379, 0x2000,
                "Check if TrueType fonts are PDF/X compliant",
                "Check if TrueType fonts are PDF/X-6 compliant"};
    cases[2] = {std::make_unique<GOVCheckPDFXJPXImage>(4), 4396, 0x1F000,
                "Check if JPEG2000 compressed images are PDF/X compliant",
                "Check if JPEG2000 compressed images are PDF/X compliant"};
    cases[3] = {std::make_unique<GOVCheckPDFXOC>(5), 4399, 0x10000000,
                "Check if layer is PDF/X compliant", "Check if layer is PDF/X-4p compliant"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.visitor->GetID(), c.id);
        EXPECT_EQ(c.visitor->GetFlags(), c.flags);
        EXPECT_EQ(c.visitor->GetSubID(), 0);
        GString name;
        c.visitor->GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.name);
        GString description;
        c.visitor->GetDescription(description);
        EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), c.description);
    }
    GOVLibraryShutdown();
}

} // namespace govpdfxfontandjpxtest
