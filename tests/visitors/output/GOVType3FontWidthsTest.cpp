// The Type 3 width select, check and fix over Type 3 fonts that pikepdf wrote: which texts are
// reported, and the fixed files' widths, fonts and text spacing as pikepdf reads them, checked
// by qpdf and rendered by pdftoppm to the same pixels as their input.
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueString.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/HeaderOnlyRecord.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVChangeType3FontWidths.h"
#include "visitors/output/GOVCheckType3FontWidths.h"
#include "visitors/output/GOVSelectFontWidths.h"
#include "visitors/output/GOVSelectType3FontWidths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govtype3fontwidthstest {

using runlistfixture::Entries;

class GOVType3FontWidthsTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVType3FontWidthsTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/output/make_type3_width_fixtures.py"));
    }

    // The probe's lines: "font <name> <object> <largest difference> <default>" per font shown,
    // then "text <operator> <operands>" per text-showing operator.
    static std::vector<std::string> Probe(const std::string& file) {
        std::istringstream lines(
            Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/visitors/output/font_width_probe.py '" + file + "'"));
        std::vector<std::string> out;
        for (std::string line; std::getline(lines, line);)
            out.push_back(line);
        return out;
    }

    // The instances the fix (the last entry of its run list) gave on page 1.
    int RunAction(const GOVisitorBase& action, const std::string& file,
                  const std::string& output = std::string(),
                  std::vector<std::string>* fontNames = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        GOVisitorBase* last = entries.back().get();
        const int instances = PageInstances(document, last->GetRecordConfiguration()).at(0);
        EXPECT_EQ(last->GetRecordConfiguration()->GetContext()->GetMessageID(), 4313570);
        if (fontNames) {
            for (const GrValueRef& value :
                 Values(document, last->GetRecordConfiguration(), "FontName"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    fontNames->push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        }
        if (!output.empty()) {
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        return instances;
    }

    // Page by page, each glyph's position in mutool's trace, to 2 decimals; empty when mutool
    // cannot read the file.
    static std::string GlyphPositions(const std::string& file) {
        std::string trace;
        if (shellcommand::RunCommand("timeout 120 mutool trace '" + file + "' 2>/dev/null",
                                     &trace) != 0)
            return std::string();
        std::istringstream lines(trace);
        std::ostringstream out;
        const testregex::Regex glyph(" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"");
        for (std::string line; std::getline(lines, line);) {
            testregex::Match m;
            if (line.rfind("<page ", 0) == 0) {
                out << "page\n";
            } else if (line.find("<g ") != std::string::npos && glyph.Search(line, &m)) {
                char position[64];
                std::snprintf(position, sizeof position, "%.2f %.2f\n", std::stod(m[1]),
                              std::stod(m[2]));
                out << position;
            }
        }
        return out.str();
    }

    static bool RendersAlike(const std::string& first, const std::string& second) {
        return FirstPagesRenderAlike(first, second, 72);
    }
};

TEST_F(GOVType3FontWidthsTest, TheCheckReportsTextsWhoseWidthsDisagreeWithTheirGlyphs) {
    struct Case {
        const char* file;
        int reported;
    };
    // One glyph-space unit is the select's tolerance: 504 against 500 is reported too.
    const Case kCases[] = {
        {"t3-504.pdf", 1},    {"t3-506.pdf", 1},    {"t3-ab.pdf", 2},
        {"t3-noproc.pdf", 0}, {"t3-matrix.pdf", 1}, {"t3-truetype.pdf", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GOVCheckType3FontWidths check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        auto* run = runlistfixture::EntryOf<GOVCheckType3FontWidths>(entries);
        ASSERT_NE(run, nullptr);
        run->CreateSharedState();
        Run(entries, document);
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()).at(0), c.reported);
        EXPECT_EQ(run->IsViolated(), c.reported > 0);
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(), 4313560);
    }
}

TEST_F(GOVType3FontWidthsTest, TheSelectsPickTextsByTheirFont) {
    // The font-width select compares the Type 3 font's glyph procedures too: "a" declares 506
    // against 500, 6 thousandths of text space under the font matrix 0.001.
    GOVSelectFontWidths widths(0.0, true);
    GOVSelectType3FontWidths type3;
    EXPECT_EQ(outputtestsupport::PicksOnPage(Fixture("t3-truetype.pdf"), 0, widths),
              (std::vector<bool>{true, true}));
    GOVSelectFontWidths tolerant(6.0, true);
    EXPECT_EQ(outputtestsupport::PicksOnPage(Fixture("t3-truetype.pdf"), 0, tolerant),
              (std::vector<bool>{false, true}));
    EXPECT_EQ(outputtestsupport::PicksOnPage(Fixture("t3-truetype.pdf"), 0, type3),
              (std::vector<bool>{true, false}));
}

TEST_F(GOVType3FontWidthsTest, TheFixRebuildsInconsistentFontsAndKeepsEveryGlyphInPlace) {
    struct Case {
        const char* file;
        int fixed;
        std::vector<std::string> texts;
    };
    // The width change of "a" (in thousandths of text space) follows it; after the last glyph it
    // moves the text's end, which a text alone in its BT block does not write.
    const Case kCases[] = {
        {"t3-504.pdf", 0, {"text (6162)"}},
        {"t3-506.pdf", 1, {"text (61) 6.0 (62)"}},
        {"t3-ab.pdf", 2, {"text (61) 10.0 (62)", "text (6261)"}},
        {"t3-noproc.pdf", 0, {"text (616263)"}},
        {"t3-matrix.pdf", 1, {"text (61) 20.0 (62)"}},
        {"t3-truetype.pdf", 1, {"text (61) 6.0 (62)", "text (6162)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string output = Fixture(std::string("fixed-") + c.file);
        GOVChangeType3FontWidths fix;
        fix.SetSeverity(GrDefaultLogging::kWarning);
        std::vector<std::string> names;
        EXPECT_EQ(RunAction(fix, c.file, output, &names), c.fixed);
        // The record keeps each name once.
        EXPECT_EQ(names, c.fixed ? std::vector<std::string>{"Glyphs"} : std::vector<std::string>());
        Shell("qpdf --check '" + output + "'");
        const std::vector<std::string> before = Probe(Fixture(c.file));
        const std::vector<std::string> after = Probe(output);
        ASSERT_EQ(after.size(), before.size());
        std::vector<std::string> texts;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i].rfind("text ", 0) == 0) {
                texts.push_back(after[i]);
                continue;
            }
            // Saving renumbers the objects and the resource names: the widths tell the fonts.
            std::istringstream was(before[i]);
            std::istringstream is(after[i]);
            std::string tag, name, object, difference, wasName, wasDifference;
            was >> tag >> wasName >> object >> wasDifference;
            is >> tag >> name >> object >> difference;
            if (wasName == "T3" && c.fixed > 0) {
                // The text shows a new font whose widths agree with its glyph procedures.
                EXPECT_EQ(difference, "0.0") << after[i];
            } else {
                EXPECT_EQ(difference, wasDifference) << after[i];
            }
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_TRUE(RendersAlike(Fixture(c.file), output));
    }
}

TEST_F(GOVType3FontWidthsTest, DamagedFontsEndInTheHandlerNotInACrash) {
    {
        GOVCheckType3FontWidths check;
        check.SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(Fixture("t3-broken.pdf")));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
    }
    GOVChangeType3FontWidths fix;
    fix.SetSeverity(GrDefaultLogging::kWarning);
    const std::string output = Fixture("fixed-t3-broken.pdf");
    // No procedure can be read from the first font; the second's widths are no array.
    RunAction(fix, "t3-broken.pdf", output);
    Shell("qpdf --check '" + output + "'");
    EXPECT_EQ(GlyphPositions(output), GlyphPositions(Fixture("t3-broken.pdf")));
}

// The corpus files with Type 3 fonts: what the check and the fix find against what pikepdf
// reads of the fonts' widths and glyph procedures, fixed files that qpdf accepts and that render
// as before; damaged files end a hook with an exception the visitor's handler takes.
TEST_F(GOVType3FontWidthsTest, CorpusFontsAgreeWithPikepdf) {
    QZV_NEED_CORPUS();
    int judged = 0;
    int rebuiltFiles = 0;
    for (const std::string& file : testtools::SmallCorpusPdfs(4 << 20)) {
        if (outputtestsupport::Slurp(file).find("/Type3") == std::string::npos)
            continue;
        SCOPED_TRACE(file);
        std::string counts;
        shellcommand::RunCommand("timeout 60 " + std::string(pikepdffixtures::kPython) +
                                     " " QZV_SOURCE_DIR
                                     "/tests/visitors/output/type3_width_probe.py '" +
                                     file + "' 2>/dev/null",
                                 &counts);
        std::istringstream fields(counts);
        int overOne = -1;
        int overFive = -1;
        if (!(fields >> overOne >> overFive))
            continue;
        int reported = 0;
        int rebuilt = 0;
        int fixed = 0;
        const std::string output = Fixture("corpus-" + std::to_string(judged) + ".pdf");
        try {
            {
                GODocument document(pikepdffixtures::PathOf(file));
                GOVCheckType3FontWidths check;
                check.SetSeverity(GrDefaultLogging::kWarning);
                Entries entries;
                runlistfixture::Expand({&check}, entries);
                Run(entries, document);
                reported = Instances(document, entries.back()->GetRecordConfiguration());
            }
            GODocument document(pikepdffixtures::PathOf(file));
            GOVChangeType3FontWidths fix;
            fix.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            runlistfixture::Expand({&fix}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            auto* run = dynamic_cast<GOVChangeType3FontWidths*>(entries.back().get());
            ASSERT_NE(run, nullptr);
            // The fonts rebuilt in the run, counted before its end lets them go.
            Run(entries, document, pages, [&](GOVisitorBase& entry) {
                if (&entry == run)
                    rebuilt = run->GetReplacementCount();
            });
            fixed = Instances(document, run->GetRecordConfiguration());
            if (rebuilt > 0) {
                for (const GSharedObject<GOPage>& page : pages)
                    page->CommitContent(true);
                pages.clear();
                document.SetSavePath(pikepdffixtures::PathOf(output));
                document.Save(nullptr);
            }
        } catch (const GException&) {
            continue;
        }
        ++judged;
        if (overOne == 0) {
            EXPECT_EQ(reported, 0);
        }
        // Only fonts that texts show are rebuilt.
        EXPECT_LE(rebuilt, overFive);
        EXPECT_EQ(fixed > 0, rebuilt > 0);
        if (rebuilt == 0)
            continue;
        ++rebuiltFiles;
        std::string log;
        EXPECT_NE(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &log), 2) << log;
        // Every glyph stays where mutool places it in the input. (Pixels are not compared here:
        // rewritten contents of some of these files already blend their soft-masked glyphs
        // differently in poppler, fix or no fix.)
        const std::string positions = GlyphPositions(file);
        if (!positions.empty()) {
            EXPECT_EQ(GlyphPositions(output), positions);
        }
    }
    EXPECT_GT(judged, 0);
    EXPECT_GT(rebuiltFiles, 0);
}

TEST(GOVType3FontWidthsRecordTest, IdentitiesAndTheirEmptyRecords) {
    headeronlyrecord::IdentityCase cases[3];
    cases[0] = {std::make_unique<GOVSelectType3FontWidths>(), 4963, 0x2000, 0};
    cases[1] = {std::make_unique<GOVCheckType3FontWidths>(), 4964, 0x2000, 0};
    cases[2] = {std::make_unique<GOVChangeType3FontWidths>(), 4970, 0xC01F080, 3};
    headeronlyrecord::ExpectIdentitiesAndHeaderOnlyRecords(cases);
}

} // namespace govtype3fontwidthstest
