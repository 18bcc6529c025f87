// The font-width check and fix over TrueType and composite fonts that pikepdf wrote from
// fontTools subsets: which texts are reported, which fonts are rebuilt, the rebuilt widths
// against the advances fontTools reads from the embedded programs, and fixed files that qpdf
// accepts and pdftoppm renders to the same pixels as their input. Then the stored records.
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOFontResource.h"
#include "pdf/objects/GADict.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/conformance/GOVChangeFontWidths.h"
#include "visitors/conformance/GOVCheckFontWidths.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVSelectFontWidths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontwidthstest {

using runlistfixture::Entries;

// One font line of the width probe.
struct ProbedFont {
    std::string name;
    double difference = -1;
    std::string defaultWidth;
};

class GOVFontWidthsTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontWidthsTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/conformance/make_font_width_fixtures.py"));
    }

    // The fonts page 1 shows, with the largest difference between a declared width and its
    // program's advance as fontTools reads them, and the texts' strings and displacements.
    static std::vector<ProbedFont> Probe(const std::string& file,
                                         std::vector<std::string>* texts = nullptr) {
        std::istringstream lines(
            Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/visitors/output/font_width_probe.py '" + file + "'"));
        std::vector<ProbedFont> fonts;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string tag;
            fields >> tag;
            if (tag == "font") {
                ProbedFont font;
                std::string object;
                fields >> font.name >> object >> font.difference >> font.defaultWidth;
                fonts.push_back(font);
            } else if (tag == "text" && texts) {
                texts->push_back(line.substr(5));
            }
        }
        return fonts;
    }

    // The instances of the run's last entry on page 1.
    int Check(const GOVCheckFontWidths& prototype, const std::string& file, bool& violated) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        auto* check = runlistfixture::EntryOf<GOVCheckFontWidths>(entries);
        check->CreateSharedState();
        Run(entries, document);
        violated = check->IsViolated();
        EXPECT_EQ(check->GetRecordConfiguration()->GetContext()->GetMessageID(), 4310203);
        return PageInstances(document, check->GetRecordConfiguration()).at(0);
    }

    struct FixResult {
        int fixed = 0;
        int refused = 0;
        int rebuilt = 0;
    };
    // Runs the fix, saves the result and has qpdf check it. With markFirstFont, the page's
    // font F1 carries the mark of a subset still being gathered.
    FixResult Fix(const GOVChangeFontWidths& prototype, const std::string& file,
                  const std::string& output, bool markFirstFont = false) {
        FixResult result;
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(file)));
            GSharedObject<GOFontResource> marked;
            if (markFirstFont) {
                const GADict page = document.GetPage(0)->GetPageDict();
                marked = GSharedObject<GOFontResource>(
                    dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(
                        page.GetDict("Resources").GetDict("Font").Get("F1"))));
                EXPECT_FALSE(marked.IsNull());
                if (!marked.IsNull())
                    marked->SetMarkedForEmbedding(true);
            }
            Entries entries;
            runlistfixture::Expand({&prototype}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            auto* fix = dynamic_cast<GOVChangeFontWidths*>(entries.back().get());
            EXPECT_NE(fix, nullptr);
            if (!fix)
                return result;
            result.fixed = PageInstances(document, fix->GetRecordConfiguration()).at(0);
            result.refused = Instances(document, fix->GetFailureConfiguration());
            EXPECT_EQ(fix->GetRecordConfiguration()->GetContext()->GetMessageID(), 4310202);
            EXPECT_EQ(fix->GetFailureConfiguration()->GetContext()->GetMessageID(), 4310204);
            result.rebuilt = fix->GetRebuiltCount();
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        return result;
    }

    static bool RendersAlike(const std::string& first, const std::string& second) {
        return FirstPagesRenderAlike(first, second, 72);
    }
};

TEST_F(GOVFontWidthsTest, TheCheckReportsTextsWhoseUsedWidthsAreWrong) {
    struct Case {
        const char* file;
        double tolerance;
        bool vertical;
        int reported;
    };
    const Case kCases[] = {
        {"fw-good.pdf", 5, true, 0},
        // Exactly 5 off passes; 6 does, unless the tolerance is 6.
        {"fw-used5.pdf", 5, true, 0},
        {"fw-used6.pdf", 5, true, 1},
        {"fw-used6.pdf", 6, true, 0},
        // Only the characters the text uses count.
        {"fw-unused6.pdf", 5, true, 0},
        {"fw-shared.pdf", 5, true, 2},
        // Text in rendering mode 3 is used for no rendering (ISO 19005-1 6.3.6).
        {"fw-used6-invisible.pdf", 5, true, 0},
        // A default width that is no whole number, whatever the glyphs.
        {"fw-dw.pdf", 5, true, 1},
        {"fw-dw.pdf", 1000, false, 1},
        // Vertical glyphs are compared only when asked.
        {"fw-vertical.pdf", 5, true, 1},
        {"fw-vertical.pdf", 5, false, 0},
        {"fw-vertical-ok.pdf", 5, true, 0},
        // A horizontal composite font: /W against the program's advance (mutool trace: "*" 0.5
        // of the em), one text.
        {"fw-cid2-500.pdf", 5, true, 0},
        {"fw-cid2-506.pdf", 5, true, 1},
        {"fw-cid2-506.pdf", 6, true, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " tolerance " + std::to_string(c.tolerance) +
                     (c.vertical ? " vertical" : ""));
        // The probe agrees with the fixture's description.
        ASSERT_FALSE(Probe(Fixture(c.file)).empty());
        GOVCheckFontWidths check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.SetSetting(GBuffer("Tolerance"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(c.tolerance)));
        check.SetSetting(GBuffer("CheckVerticalWidth"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.vertical)));
        check.LoadSettings();
        bool violated = false;
        EXPECT_EQ(Check(check, c.file, violated), c.reported);
        EXPECT_EQ(violated, c.reported > 0);
    }
}

// A CIDFontType0 font over an OpenType program with a CID-keyed CFF table: the codes are CIDs,
// which the table's charset maps to glyph indices of their own, so "A" is compared with its own
// advance (fontTools' hmtx) and not with that of .notdef.
TEST_F(GOVFontWidthsTest, OpenTypeCIDKeyedProgramsAreComparedThroughTheirCharset) {
    struct Case {
        const char* file;
        double tolerance;
        int reported;
    };
    const Case kCases[] = {
        {"fw-cid0-otf-0.pdf", 5, 0},
        {"fw-cid0-otf-0.pdf", 0, 0},
        {"fw-cid0-otf-6.pdf", 5, 1},
        {"fw-cid0-otf-6.pdf", 6, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " tolerance " + std::to_string(c.tolerance));
        GOVCheckFontWidths check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.SetSetting(GBuffer("Tolerance"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(c.tolerance)));
        check.LoadSettings();
        bool violated = false;
        EXPECT_EQ(Check(check, c.file, violated), c.reported);
        EXPECT_EQ(violated, c.reported > 0);
    }
}

// Type 3 fonts: the widths their glyph procedures declare with d0, in glyph space like /Widths,
// compared in thousandths of text space through the font matrix (see
// make_type3_width_fixtures.py; each page shows its texts in one Type 3 font).
class GOVType3FontWidthsRuleTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVType3FontWidthsRuleTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_type3_width_fixtures.py"));
    }
};

TEST_F(GOVType3FontWidthsRuleTest, TheWidthsCheckComparesGlyphProceduresScaledByTheFontMatrix) {
    struct Case {
        const char* file;
        double tolerance;
        int reported;
    };
    const Case kCases[] = {
        // 504 against 500 under the matrix 0.001: 4 thousandths.
        {"t3-504.pdf", 5, 0},
        {"t3-504.pdf", 3, 1},
        {"t3-506.pdf", 5, 1},
        {"t3-506.pdf", 6, 0},
        {"t3-ab.pdf", 5, 2},
        // A character without a glyph procedure is not compared.
        {"t3-noproc.pdf", 0, 0},
        // 260 against 250 under the matrix 0.002: 20 thousandths.
        {"t3-matrix.pdf", 19, 1},
        {"t3-matrix.pdf", 20, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " tolerance " + std::to_string(c.tolerance));
        GOVCheckFontWidths prototype;
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        prototype.SetSetting(GBuffer("Tolerance"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<double>(c.tolerance)));
        prototype.LoadSettings();
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        auto* check = runlistfixture::EntryOf<GOVCheckFontWidths>(entries);
        ASSERT_NE(check, nullptr);
        check->CreateSharedState();
        Run(entries, document);
        EXPECT_EQ(PageInstances(document, check->GetRecordConfiguration()).at(0), c.reported);
        EXPECT_EQ(check->IsViolated(), c.reported > 0);
    }
}

TEST_F(GOVFontWidthsTest, TheFixRebuildsWrongFontsOnceAndNothingMoves) {
    struct Case {
        const char* file;
        bool fixVertical;
        int fixed;
        const char* defaultAfter;
    };
    const Case kCases[] = {
        {"fw-good.pdf", true, 0, "-"},
        {"fw-used5.pdf", true, 0, "-"},
        {"fw-used6.pdf", true, 1, "-"},
        // A code no text uses is repaired too.
        {"fw-unused6.pdf", true, 1, "-"},
        // Two texts, one rebuilt copy.
        {"fw-shared.pdf", true, 2, "-"},
        // The rebuilt default is the program's most common advance, a whole number.
        {"fw-dw.pdf", true, 1, "whole"},
        {"fw-vertical.pdf", true, 1, "-1000.0"},
        {"fw-vertical.pdf", false, 0, "-1006.0"},
        {"fw-vertical-ok.pdf", true, 0, "-1000.0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + (c.fixVertical ? " vertical" : ""));
        const std::string output =
            Fixture(std::string("fixed-") + (c.fixVertical ? "" : "h-") + c.file);
        GOVChangeFontWidths fix(c.fixVertical);
        fix.SetSeverity(GrDefaultLogging::kWarning);
        const FixResult result = Fix(fix, c.file, output);
        EXPECT_EQ(result.fixed, c.fixed);
        EXPECT_EQ(result.refused, 0);
        EXPECT_EQ(result.rebuilt, c.fixed > 0 ? 1 : 0);
        const std::vector<ProbedFont> before = Probe(Fixture(c.file));
        const std::vector<ProbedFont> after = Probe(output);
        ASSERT_EQ(after.size(), 1u);
        ASSERT_EQ(before.size(), 1u);
        if (c.fixed > 0) {
            // The rebuilt widths are the program's advances, rounded to whole numbers.
            EXPECT_LT(after[0].difference, 0.5);
        } else {
            EXPECT_DOUBLE_EQ(after[0].difference, before[0].difference);
        }
        if (std::string(c.defaultAfter) == "whole") {
            const double width = std::stod(after[0].defaultWidth);
            EXPECT_EQ(width, std::round(width)) << after[0].defaultWidth;
        } else {
            EXPECT_EQ(after[0].defaultWidth, c.defaultAfter);
        }
        EXPECT_TRUE(RendersAlike(Fixture(c.file), output));
        // Nothing is left for the check.
        if (c.fixed > 0 && c.fixVertical) {
            GOVCheckFontWidths check;
            check.SetSeverity(GrDefaultLogging::kWarning);
            GODocument document(pikepdffixtures::PathOf(output));
            Entries entries;
            runlistfixture::Expand({&check}, entries);
            Run(entries, document);
            EXPECT_EQ(PageInstances(document, entries.back()->GetRecordConfiguration()).at(0), 0);
        }
    }
}

TEST_F(GOVFontWidthsTest, TheFixRepositionsTheTextsByTheWidthChanges) {
    GOVChangeFontWidths fix(true);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    const std::string output = Fixture("fixed-spacing-fw-used6.pdf");
    ASSERT_EQ(Fix(fix, "fw-used6.pdf", output).fixed, 1);
    std::vector<std::string> texts;
    Probe(output, &texts);
    // "*" lost 6 of its 506: the glyph after it is moved on by as much (the end advance after
    // the last one is not written for a text alone in its BT block).
    EXPECT_EQ(texts, std::vector<std::string>{"(2a) -6.0 (5f2a)"});
}

TEST_F(GOVFontWidthsTest, AFontWhoseSubsetIsBeingGatheredIsRefusedOnce) {
    GOVChangeFontWidths fix(true);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    const std::string output = Fixture("refused-fw-shared.pdf");
    const FixResult result = Fix(fix, "fw-shared.pdf", output, true);
    EXPECT_EQ(result.fixed, 0);
    EXPECT_EQ(result.refused, 1);
    EXPECT_EQ(result.rebuilt, 0);
    const std::vector<ProbedFont> after = Probe(output);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_DOUBLE_EQ(after[0].difference, 6.0);
}

TEST_F(GOVFontWidthsTest, DamagedFontDictionariesEndInTheHandlerNotInACrash) {
    GOVCheckFontWidths check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    bool violated = false;
    // What the damaged entries mean is the model's reading; the runs just end normally.
    Check(check, "fw-broken.pdf", violated);
    GOVChangeFontWidths fix(true);
    fix.SetSeverity(GrDefaultLogging::kWarning);
    const FixResult result = Fix(fix, "fw-broken.pdf", Fixture("fixed-fw-broken.pdf"));
    EXPECT_EQ(result.refused, 0);
    EXPECT_LE(result.rebuilt, 2);
    EXPECT_TRUE(RendersAlike(Fixture("fw-broken.pdf"), Fixture("fixed-fw-broken.pdf")));
}

// The select's settings of a select or of the check that carries it.
const GOVSelectFontWidths* SelectOf(const GOVisitorBase& visitor) {
    if (const auto* check = dynamic_cast<const GOVCheckFontWidths*>(&visitor))
        return &check->Select();
    return dynamic_cast<const GOVSelectFontWidths*>(&visitor);
}

TEST(GOVFontWidthsRecordTest, VersionsFollowTheSettings) {
    struct Case {
        const char* name;
        std::unique_ptr<GOVisitorBase> visitor;
        int32_t version;
        std::vector<int32_t> tags;
    };
    Case cases[6];
    cases[0] = {"select plain", std::make_unique<GOVSelectFontWidths>(5.0, false), 1, {}};
    cases[1] = {"select vertical", std::make_unique<GOVSelectFontWidths>(5.0, true), 2, {1, 2}};
    cases[2] = {"select 6", std::make_unique<GOVSelectFontWidths>(6.0, false), 2, {1, 2}};
    cases[3] = {"check", std::make_unique<GOVCheckFontWidths>(), 2, {1, 2}};
    cases[4] = {"fix vertical", std::make_unique<GOVChangeFontWidths>(true), 2, {1}};
    cases[5] = {"fix plain", std::make_unique<GOVChangeFontWidths>(false), 1, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        c.visitor->WriteHeader(record);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        for (int32_t tag : {1, 2}) {
            const bool expected = std::find(c.tags.begin(), c.tags.end(), tag) != c.tags.end();
            EXPECT_EQ(record.Has(tag), expected) << tag;
        }
        // Read back into a visitor whose settings were changed since: the record's come back.
        std::unique_ptr<GOVisitorBase> read(c.visitor->Clone());
        const GOVSelectFontWidths* original = SelectOf(*c.visitor);
        if (original) {
            read->SetSetting(GBuffer("Tolerance"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<double>(9)));
            read->SetSetting(GBuffer("CheckVerticalWidth"),
                             GSharedObject<GValueImp>(
                                 new GConcreteValueImp<bool>(!original->GetCheckVerticalWidth())));
        } else {
            read->SetSetting(GBuffer("FixVerticalWidth"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.version == 1)));
        }
        read->LoadSettings();
        EXPECT_TRUE(read->ReadSettings(record));
        if (original) {
            EXPECT_EQ(SelectOf(*read)->GetTolerance(), original->GetTolerance());
            EXPECT_EQ(SelectOf(*read)->GetCheckVerticalWidth(), original->GetCheckVerticalWidth());
        } else {
            EXPECT_EQ(dynamic_cast<GOVChangeFontWidths&>(*read).GetFixVerticalWidth(),
                      c.version == 2);
        }
    }
}

TEST(GOVFontWidthsRecordTest, DefaultsIdentitiesAndSettingKinds) {
    GOVCheckFontWidths check;
    EXPECT_EQ(check.GetID(), 4507);
    EXPECT_EQ(check.GetFlags(), 0x2000u);
    EXPECT_EQ(check.GetSubID(), 0);
    EXPECT_EQ(check.GetVersion(), 2);
    EXPECT_EQ(check.Select().GetID(), 4506);
    EXPECT_EQ(check.Select().GetTolerance(), 5.0);
    EXPECT_TRUE(check.Select().GetCheckVerticalWidth());
    EXPECT_TRUE(check.HasSetting(GBuffer("Tolerance")));
    EXPECT_TRUE(check.HasSetting(GBuffer("CheckVerticalWidth")));
    // A value of another kind is not taken.
    check.SetSetting(GBuffer("Tolerance"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    check.SetSetting(GBuffer("CheckVerticalWidth"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    check.LoadSettings();
    EXPECT_EQ(check.Select().GetTolerance(), 5.0);
    EXPECT_TRUE(check.Select().GetCheckVerticalWidth());

    GOVChangeFontWidths fix(true);
    EXPECT_EQ(fix.GetID(), 4508);
    EXPECT_EQ(fix.GetFlags(), 0x6000u);
    EXPECT_EQ(fix.GetSubID(), 3);
    EXPECT_EQ(fix.GetVersion(), 2);
    fix.SetSetting(GBuffer("FixVerticalWidth"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    fix.LoadSettings();
    EXPECT_TRUE(fix.GetFixVerticalWidth());
    fix.SetSetting(GBuffer("FixVerticalWidth"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    fix.LoadSettings();
    EXPECT_FALSE(fix.GetFixVerticalWidth());

    // A record of version 1 reads as 5.0 and off, although a new select starts with on.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteDouble(1, 8.0);
    record.WriteBool(2, true);
    GOVSelectFontWidths select(5.0, true);
    EXPECT_TRUE(select.ReadSettings(record));
    EXPECT_EQ(select.GetTolerance(), 5.0);
    EXPECT_FALSE(select.GetCheckVerticalWidth());
    GOVChangeFontWidths old(true);
    EXPECT_TRUE(old.ReadSettings(record));
    EXPECT_FALSE(old.GetFixVerticalWidth());
}

} // namespace govfontwidthstest
