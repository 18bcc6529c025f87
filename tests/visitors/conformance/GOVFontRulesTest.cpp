/*
 * Runs the font encoding, ToUnicode and licence checks and the OpenType stripping fix over small
 * generated PDFs, and compares their findings with tables of expected results. The PDF tests use
 * outside tools as well, to show that a fixture really has the trait its row is about or that a
 * saved file came out right. In those tests a prototype is configured, expanded into entries and
 * run over a document, and the findings are then read from that document through the
 * configurations of the entry that ran. Two tests need no PDF: one calls the licence bit function
 * directly, the other passes settings through tagged records.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/conformance/GOVChangeStripOpenType.h"
#include "visitors/conformance/GOVCheckFontEncoding.h"
#include "visitors/conformance/GOVCheckFontLicense.h"
#include "visitors/conformance/GOVCheckFontToUnicode.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVSelectPDFXTrueTypeFont.h"
#include "visitors/services/GOFontLicense.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontrulestest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// The tests on PDFs share one path: RunAction runs a prototype and returns the entry that did the
// work, then Instances counts its findings and Texts reads the values filed with them. Python,
// PdffontsRow and RendersAlike give the second opinion from outside tools.
class GOVFontRulesTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontRulesTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "qpdf", "pdftoppm", pikepdffixtures::kPython);
        // The fixtures are made by a Python script, so the tools are asked for first. A fatal
        // failure in the helper also ends SetUp here, and googletest then leaves out the test
        // body.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/conformance/make_font_rules_fixtures.py"));
    }

    // The script goes to the shell between single quotes, so it must hold no single quote itself;
    // the scripts below use double quotes throughout. The file's path reaches the script as
    // sys.argv[1].
    static std::string Python(const std::string& script, const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) + " -c '" + script + "' '" + file + "'");
    }

    // pdffonts' columns of the file's first font from "type" on: type words, then emb, sub and
    // uni ("TrueType yes no no").
    static std::string PdffontsRow(const std::string& file) {
        std::istringstream lines(Shell("pdffonts '" + file + "'"));
        std::string line;
        // pdffonts prints a line of column titles and a line of dashes first, so the third line
        // read is the first font.
        for (int i = 0; i < 3; ++i)
            std::getline(lines, line);
        std::istringstream words(line);
        std::vector<std::string> columns;
        for (std::string word; words >> word;)
            columns.push_back(word);
        // name, type words, encoding, emb, sub, uni, object number, generation.
        std::string row;
        // The type may be one word or several, so its end is found from the back of the row. In
        // "DejaVuSans Type 1C Custom yes no no 8 0" there are nine columns, i takes 1 and 2, and
        // the row starts as "Type 1C". This needs a font name and an encoding without blanks.
        for (size_t i = 1; i + 6 < columns.size(); ++i)
            row += (row.empty() ? "" : " ") + columns[i];
        // In the same nine columns i runs from 4 to 6, which takes emb, sub and uni and leaves out
        // the object number and generation.
        for (size_t i = columns.size() - 5; i + 2 < columns.size(); ++i)
            row += " " + columns[i];
        return row;
    }

    // Gives one string for a string value and one for a table, whose string items are joined by
    // commas. A table without strings still adds an empty string, while a value of another kind
    // adds nothing, so the result can be shorter than the list of values.
    std::vector<std::string> Texts(GODocument& document, GrRecordConfiguration* configuration,
                                   const char* key) {
        std::vector<std::string> texts;
        for (const GrValueRef& value : Values(document, configuration, key)) {
            if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                texts.push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
            if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get())) {
                std::string joined;
                for (int32_t i = 0; i < table->GetCount(); ++i)
                    if (const auto* text = dynamic_cast<const GrValueString*>(table->GetAt(i)))
                        joined += (joined.empty() ? "" : ",") +
                                  GString::ToStdString(text->GetText(), GUtf8EncodingGet());
                texts.push_back(joined);
            }
        }
        return texts;
    }

    // Runs the prototype's entries over the file's pages; the last entry is the action.
    template <class T>
    T* RunAction(const GOVisitorBase& prototype, GODocument& document, Entries& entries,
                 std::vector<GSharedObject<GOPage>>& pages) {
        // The run works on entries expanded from the prototype, so severity and settings must be
        // on the prototype before this call. The returned pointer is to an entry in the caller's
        // list, which therefore has to outlive its use.
        runlistfixture::Expand({&prototype}, entries);
        T* action = EntryOf<T>(entries);
        // An ASSERT macro returns without a value and cannot stand in a function that returns one.
        // The failure is only noted here, and the callers stop on the null pointer themselves.
        EXPECT_NE(action, nullptr);
        // Just the actions derived from GOPartialPDFXCheck get shared state, and they get it
        // before the run starts. A null action casts to null and passes by.
        if (auto* check = dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck*>(action))
            check->CreateSharedState();
        // The pages go back to the caller because the stripping test still has to commit them
        // before it saves.
        Run(entries, document, pages);
        return action;
    }

    // Compares the first pages byte for byte at 72 dpi, so a single differing pixel makes the
    // result false. The images are written next to each PDF under its own name and do not
    // overwrite each other.
    static bool RendersAlike(const std::string& first, const std::string& second) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r 72 '" + file + "' '" + file + "-page'");
        // pdftoppm pads the page number to the width of the page count, so "-page-1.ppm" fits
        // files of fewer than ten pages. For a page of 612 by 792 pixels the PPM header takes 15
        // bytes; the search for ink starts at byte 20, since header characters would otherwise
        // count as ink.
        const std::string before = outputtestsupport::Slurp(first + "-page-1.ppm");
        // A page that shows nothing would render alike whatever the fonts became.
        const bool inked =
            before.size() > 20 && before.find_first_not_of('\xff', 20) != std::string::npos;
        return inked && before == outputtestsupport::Slurp(second + "-page-1.ppm");
    }
};

TEST_F(GOVFontRulesTest, EncodingCheckRejectsByPDFAPart) {
    struct Case {
        const char* file;
        // In the first four rows 0 and 1 are judged as PDF/A-1 and 3 and 4 as PDF/A-2: the same
        // font with two subtables gives a finding for the first pair and none for the second.
        int32_t pdfaVersion;
        int reported;
    };
    const Case kCases[] = {
        // (1,0) and (3,0): PDF/A-1 wants one subtable, PDF/A-2 takes (3,0).
        {"enc-sym-two.pdf", 1, 1},
        {"enc-sym-two.pdf", 0, 1},
        {"enc-sym-two.pdf", 3, 0},
        {"enc-sym-two.pdf", 4, 0},
        // Differences of glyph-list names over a (3,1) cmap, in every part (ISO 19005-1 as its
        // second corrigendum has it, 19005-2 6.2.11.6); another name or cmap fails.
        {"enc-diff.pdf", 1, 0},
        {"enc-diff.pdf", 2, 0},
        {"enc-diff-odd.pdf", 1, 1},
        {"enc-diff-odd.pdf", 2, 1},
        {"enc-diff-mac.pdf", 1, 1},
        {"enc-diff-mac.pdf", 2, 1},
        {"enc-winansi.pdf", 1, 0},
        {"enc-winansi.pdf", 3, 0},
    };
    // pdffonts reads each shape's font as TrueType.
    for (const char* file : {"enc-diff.pdf", "enc-diff-odd.pdf", "enc-diff-mac.pdf"}) {
        // A row that expects 0 would also pass if the check skipped the font as being of another
        // type. Seeing TrueType here rules that out for the Differences files.
        EXPECT_NE(Shell("pdffonts '" + Fixture(file) + "'").find("TrueType"), std::string::npos)
            << file;
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.pdfaVersion));
        // Findings are counted in the document, so each case opens its own and starts from zero.
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckFontEncoding prototype(c.pdfaVersion);
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        auto* check = RunAction<GOVCheckFontEncoding>(prototype, document, entries, pages);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(Instances(document, check->GetRecordConfiguration()), c.reported);
        // The violation flag must agree with the count, so a case without findings has to leave it
        // unset.
        EXPECT_EQ(check->IsViolated(), c.reported > 0);
        // The context and its message number are expected in cases without a finding too, so they
        // do not depend on a report having been made.
        EXPECT_EQ(check->GetRecordConfiguration()->GetContext()->GetMessageID(), 4310455);
        if (c.reported) {
            EXPECT_EQ(Texts(document, check->GetRecordConfiguration(), "FontName"),
                      std::vector<std::string>{"DejaVuSans"});
        }
    }
}

TEST_F(GOVFontRulesTest, ToUnicodeRequiredMissingAndForbidden) {
    // The used codes ToUnicode leaves out and maps to U+0000, U+FEFF or U+FFFE, as pdfminer's
    // CMap parser reads the map ("missing forbidden"; "none" without a map).
    const auto independent = [](const std::string& file) {
        // Looks up each code of "Hello" in the parsed map, where a code without an entry gives
        // None. The two sums are turned into True or False, so the doubled "l" does not matter.
        // Printing without a line end lets the output be compared as it stands.
        return Python("import pikepdf,io,sys\n"
                      "from pdfminer.cmapdb import CMapParser, FileUnicodeMap\n"
                      "p=pikepdf.open(sys.argv[1])\n"
                      "f=p.pages[0].Resources.Font.F1\n"
                      "if \"/ToUnicode\" not in f:\n"
                      "  print(\"none\",end=\"\"); sys.exit(0)\n"
                      "m=FileUnicodeMap()\n"
                      "CMapParser(m,io.BytesIO(f.ToUnicode.read_bytes())).run()\n"
                      "u=[m.cid2unichr.get(c) for c in b\"Hello\"]\n"
                      "print(sum(x is None for x in u)>0, sum(x is not None and "
                      "any(ch in x for ch in \"\\u0000\\ufeff\\ufffe\") for x in u)>0,end=\"\")",
                      file);
    };
    struct Case {
        const char* file;
        // What the script above must print for the file. "none" also decides which answer is
        // wanted from pdffonts' uni column.
        const char* map;
        // No map, missing entry, forbidden values, per "PDFAVersion" 0 to 4.
        int results[5][3];
    };
    // Omitted initialisers are zero, so {} stands for no findings in one version, or in all five
    // when it fills the whole last field. In the "tu-sym-gaps.pdf" row {0, 1, 1} at versions 0, 2
    // and 4 means a map is present, with one finding for missing entries and one for forbidden
    // values. Versions 1 and 3 expect nothing from any of these files.
    const Case kCases[] = {
        {"tu-tt-winansi.pdf", "none", {}},
        // Not built on a standard encoding alone: PDF/A-1a wants a map, PDF/A-2 not for a
        // nonsymbolic TrueType font.
        {"tu-tt-diff.pdf", "none", {{1, 0, 0}, {}, {}, {}, {}}},
        // Standard glyph names: a Type 1 font needs none; a Type 3 font does under PDF/A-1a.
        {"tu-type1-diff.pdf", "none", {}},
        {"tu-type1-oddname.pdf", "none", {{1, 0, 0}, {}, {1, 0, 0}, {}, {1, 0, 0}}},
        {"tu-type3-diff.pdf", "none", {{1, 0, 0}, {}, {}, {}, {}}},
        {"tu-sym-none.pdf", "none", {{1, 0, 0}, {}, {1, 0, 0}, {}, {1, 0, 0}}},
        {"tu-sym-gaps.pdf", "True True", {{0, 1, 1}, {}, {0, 1, 1}, {}, {0, 1, 1}}},
        {"tu-sym-full.pdf", "False False", {}},
        {"tu-type0.pdf", "none", {{1, 0, 0}, {}, {1, 0, 0}, {}, {1, 0, 0}}},
        // ISO 19005-1 6.3.8 / 19005-2 6.2.11.7.2: a CIDFont of a standard character collection
        // (Adobe-GB1, -CNS1, -Japan1, -Korea1) needs no map.
        {"tu-type0-japan1.pdf", "none", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(independent(Fixture(c.file)), c.map);
        // pdffonts' uni column agrees on the presence of a map.
        const std::string row = PdffontsRow(Fixture(c.file));
        // The last three characters are "yes" or, with the blank before it, " no": "TrueType yes
        // no no" ends in " no".
        EXPECT_EQ(row.substr(row.size() - 3), std::string(c.map) == "none" ? " no" : "yes") << row;
        for (int32_t version = 0; version < 5; ++version) {
            SCOPED_TRACE(version);
            // The document is opened again for each version, so findings of one version are not
            // counted in the next.
            GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
            GOVCheckFontToUnicode prototype(version);
            prototype.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            std::vector<GSharedObject<GOPage>> pages;
            auto* check = RunAction<GOVCheckFontToUnicode>(prototype, document, entries, pages);
            ASSERT_NE(check, nullptr);
            // The order is that of the three columns in results: no map, missing entry, forbidden
            // values.
            const int found[3] = {Instances(document, check->GetNoMapConfiguration()),
                                  Instances(document, check->GetMissingEntryConfiguration()),
                                  Instances(document, check->GetForbiddenValuesConfiguration())};
            const int* expected = c.results[version];
            // Plain arrays would be compared by address; as vectors they are compared by content,
            // and a failure prints all three counts.
            EXPECT_EQ(std::vector<int>(found, found + 3), std::vector<int>(expected, expected + 3));
            const bool any = found[0] + found[1] + found[2] > 0;
            EXPECT_EQ(check->IsViolated(), any);
            // Only the "tu-sym-gaps.pdf" row gets here. The values are expected in hexadecimal
            // without leading zeros, so U+0000 appears as 0, and all three belong to a single
            // finding.
            if (found[2]) {
                EXPECT_EQ(
                    Texts(document, check->GetForbiddenValuesConfiguration(), "ForbiddenValues"),
                    std::vector<std::string>{"0,FEFF,FFFE"});
            }
        }
    }
}

TEST_F(GOVFontRulesTest, LicenceFlagsDenyTheOperations) {
    struct Case {
        const char* file;
        // fsType as fontTools reads it from the embedded program, and pdffonts' emb and sub.
        int fsType;
        const char* embedding;
        // Goes into both the Subset and the Outline setting. With false those two operations are
        // not reported: for fsType 0x0004 nothing is left to report, while for 0x0002 embedding,
        // preview and print remain.
        bool subsetAndOutline;
        // The denied operations in the order the check lists them; an empty string means no
        // finding at all.
        const char* operations;
    };
    const Case kCases[] = {
        {"lic-0000.pdf", 0x0000, "yes no", true, ""},
        {"lic-0002.pdf", 0x0002, "yes no", true, "embedding,subsetting,outlining,preview,print"},
        {"lic-0004.pdf", 0x0004, "yes no", true, "subsetting,outlining"},
        {"lic-0004.pdf", 0x0004, "yes no", false, ""},
        {"lic-000C.pdf", 0x000C, "yes no", true, ""},
        {"lic-0100.pdf", 0x0100, "yes no", true, "subsetting"},
        {"lic-0100-subset.pdf", 0x0100, "yes yes", true, "subsetting,outlining,preview,print"},
        {"lic-0200.pdf", 0x0200, "yes no", true, "embedding,subsetting,outlining,preview,print"},
        {"lic-0002.pdf", 0x0002, "yes no", false, "embedding,preview,print"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + (c.subsetAndOutline ? "" : " without subset/outline"));
        // Makes sure the embedded program carries the fsType of the row, so that the expected
        // operations rest on the font's real bits. Both sides are decimal: 0x0100 compares as
        // "256".
        EXPECT_EQ(Python("import pikepdf,io,sys\n"
                         "from fontTools.ttLib import TTFont\n"
                         "p=pikepdf.open(sys.argv[1])\n"
                         "d=p.pages[0].Resources.Font.F1.FontDescriptor\n"
                         "print(TTFont(io.BytesIO(d.FontFile2.read_bytes()))[\"OS/2\"].fsType,"
                         "end=\"\")",
                         Fixture(c.file)),
                  std::to_string(c.fsType));
        const std::string row = PdffontsRow(Fixture(c.file));
        // The whole row is compared, so the font must also be without a ToUnicode map.
        EXPECT_EQ(row, std::string("TrueType ") + c.embedding + " no");
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckFontLicense prototype;
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        prototype.SetSetting(
            GBuffer("Subset"),
            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.subsetAndOutline)));
        prototype.SetSetting(
            GBuffer("Outline"),
            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.subsetAndOutline)));
        // Comes after both settings and before RunAction expands the prototype, so that the entry
        // which runs is made from a check with the values loaded.
        prototype.LoadSettings();
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        auto* check = RunAction<GOVCheckFontLicense>(prototype, document, entries, pages);
        ASSERT_NE(check, nullptr);
        const bool reported = std::string(c.operations) != "";
        // However many operations are denied, they make one finding: the first row for
        // "lic-0002.pdf" lists five and still counts 1.
        EXPECT_EQ(Instances(document, check->GetRecordConfiguration()), reported ? 1 : 0);
        EXPECT_EQ(check->GetRecordConfiguration()->GetContext()->GetMessageID(), 4310530);
        // Without a finding the list itself is empty, which differs from a list holding one empty
        // string.
        EXPECT_EQ(Texts(document, check->GetRecordConfiguration(), "Operations"),
                  reported ? std::vector<std::string>{c.operations} : std::vector<std::string>{});
        if (reported) {
            EXPECT_EQ(Texts(document, check->GetRecordConfiguration(), "FontName"),
                      std::vector<std::string>{"DejaVuSans"});
        }
    }
}

// Tests the bit rules without a PDF, which also reaches combinations that the licence fixtures do
// not have, such as 0x0006 and fonts that are not embedded.
TEST(GOVFontLicenseBitsTest, TheBitsDenyAndAddUp) {
    struct Case {
        int32_t fsType;
        bool embedded;
        bool subset;
        // Embed, subset, outline, preview and print.
        bool allowed[4];
    };
    // Permissions and denials combine differently. 0x0006 joins 0x0002 and 0x0004 and gives the
    // same result as 0x0004 alone, and 0x000A joins 0x0002 and 0x0008 and allows everything.
    // 0x0304 joins 0x0004, 0x0100 and 0x0200 and denies all four. The font's state counts as well:
    // 0x0004 denies nothing when the font is not embedded, and 0x0100 denies three operations
    // instead of one when the font is already a subset.
    const Case kCases[] = {
        {0x0000, true, false, {true, true, true, true}},
        {0x0002, false, false, {false, false, false, false}},
        {0x0004, true, false, {true, false, false, true}},
        {0x0004, false, false, {true, true, true, true}},
        {0x0006, true, false, {true, false, false, true}},
        {0x000A, true, false, {true, true, true, true}},
        {0x000C, true, false, {true, true, true, true}},
        {0x0100, true, false, {true, false, true, true}},
        {0x0100, true, true, {true, false, false, false}},
        {0x0200, false, false, {false, false, true, true}},
        {0x0200, true, false, {false, false, false, false}},
        {0x0304, true, false, {false, false, false, false}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.fsType) + (c.embedded ? " embedded" : "") +
                     (c.subset ? " subset" : ""));
        // All four start as false, so a result the function failed to set would show wherever true
        // is expected.
        bool allowed[4] = {};
        EvaluateFontLicenseBits(c.fsType, c.embedded, c.subset, allowed[0], allowed[1], allowed[2],
                                allowed[3]);
        EXPECT_EQ(std::vector<bool>(allowed, allowed + 4),
                  std::vector<bool>(c.allowed, c.allowed + 4));
    }
}

TEST_F(GOVFontRulesTest, StripOpenTypeRewritesEachFontOnce) {
    // The font file entry of F1's descriptor (the descendant's for a Type 0 font) with its
    // /Subtype, and whether fontTools parses it (as a CFF table or as a TrueType program).
    const auto fontFile = [](const std::string& file) {
        // Follows the font chosen by the last Tf on the first page, and for a Type 0 font its
        // first descendant. It prints the descriptor's key, the subtype or "-", and the glyph
        // count. Bare CFF data is not an sfnt that TTFont can open, so its glyphs are counted from
        // the charset, and those of other programs from the maxp table.
        return Python("import pikepdf,io,sys\n"
                      "from fontTools.ttLib import TTFont\n"
                      "from fontTools.cffLib import CFFFontSet\n"
                      "p=pikepdf.open(sys.argv[1])\n"
                      "g=p.pages[0]\n"
                      "u=[o[0][0] for o in pikepdf.parse_content_stream(g) if str(o[1])==\"Tf\"]\n"
                      "f=g.Resources.Font[u[-1]]\n"
                      "if \"/DescendantFonts\" in f: f=f.DescendantFonts[0]\n"
                      "d=f.FontDescriptor\n"
                      "k=[k for k in (\"/FontFile\",\"/FontFile2\",\"/FontFile3\") if k in d][0]\n"
                      "s=d[k]; b=s.read_bytes(); st=str(s.get(\"/Subtype\",\"-\"))\n"
                      "if st in (\"/Type1C\",\"/CIDFontType0C\"):\n"
                      "  c=CFFFontSet(); c.decompile(io.BytesIO(b),None)\n"
                      "  n=len(c[c.fontNames[0]].charset)\n"
                      "else:\n"
                      "  n=TTFont(io.BytesIO(b))[\"maxp\"].numGlyphs\n"
                      "print(k,st,n,end=\"\")",
                      file);
    };
    struct Case {
        const char* file;
        // The number of success findings. It can exceed the number of fonts: "strip-cff.pdf" has
        // 2, yet its font name is filed once.
        int changed;
        // Index of the one failure expected, or -1, which no index in the loop below equals, so
        // that every failure count must then be 0.
        int32_t failure;
        // The font file after the fix; the glyph count is that of the OpenType program before.
        const char* after;
        const char* pdffontsAfter;
    };
    // Where a failure is expected the font file must stay as it was, with the subtype /OpenType
    // and "(OT)" in the pdffonts row. "strip-none.pdf" has no OpenType program to strip, so it
    // gives neither a success nor a failure.
    const Case kCases[] = {
        {"strip-cff.pdf", 2, -1, "/FontFile3 /Type1C", "Type 1C yes no no"},
        {"strip-tt.pdf", 1, -1, "/FontFile2 -", "TrueType yes no no"},
        {"strip-cid.pdf", 1, -1, "/FontFile3 /CIDFontType0C", "CID Type 0C yes no no"},
        {"strip-cff-0100.pdf", 0, GOVChangeStripOpenType::kLicenseFailure, "/FontFile3 /OpenType",
         "Type 1C (OT) yes no no"},
        {"strip-type0-named.pdf", 0, GOVChangeStripOpenType::kNonCIDFailure, "/FontFile3 /OpenType",
         "CID Type 0C (OT) yes no no"},
        {"strip-none.pdf", 0, -1, "/FontFile2 -", "TrueType yes no no"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string before = fontFile(Fixture(c.file));
        // Keeps the blank in front of the number: "/FontFile3 /OpenType 42" gives " 42", which can
        // be appended directly to the expected text after the run.
        const std::string glyphs = before.substr(before.rfind(' '));
        // The result is saved under a name of its own, because the untouched fixture is still
        // needed for the rendering comparison.
        const std::string output = Fixture(std::string("fixed-") + c.file);
        {
            // The document lives only in this block, so it is closed before the outside tools open
            // the saved file.
            GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
            GOVChangeStripOpenType prototype;
            prototype.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            std::vector<GSharedObject<GOPage>> pages;
            auto* fix = RunAction<GOVChangeStripOpenType>(prototype, document, entries, pages);
            ASSERT_NE(fix, nullptr);
            EXPECT_EQ(Instances(document, fix->GetSuccessConfiguration()), c.changed);
            // Goes through every kind of failure, so one that was not expected is caught as well
            // as a missing one.
            for (int32_t failure = 0; failure < GOVChangeStripOpenType::kFailureCount; ++failure)
                EXPECT_EQ(Instances(document, fix->GetFailureConfiguration(failure)),
                          failure == c.failure ? 1 : 0)
                    << failure;
            // One copy per font: its name is filed once for all its texts.
            if (c.changed) {
                EXPECT_EQ(Texts(document, fix->GetSuccessConfiguration(), "FontName").size(), 1u);
            }
            // The pages are committed and then released before Save, so the file is written when
            // no page is still held here.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        // The same glyph count before and after shows that the unwrapped program kept its glyphs.
        EXPECT_EQ(fontFile(output), c.after + glyphs);
        EXPECT_EQ(PdffontsRow(output), c.pdffontsAfter);
        // Covers the rows without a change too. For the rewritten fonts it shows that the text
        // still reaches the same glyph shapes.
        EXPECT_TRUE(RendersAlike(Fixture(c.file), output));
    }
}

// Each block writes a check into a fresh record and reads it into a second check that usually
// starts from other values, so a right answer must come from the record and not from the
// constructor.
TEST(GOVFontRulesRecordTest, SettingsAndStoredForms) {
    {
        // The default PDF/A-1b writes no tag and reads back as itself.
        GOVCheckFontEncoding check(1);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        EXPECT_FALSE(record.Has(1));
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 1);
        // Starts at 4, so the 1 read back shows that an absent tag sets the default instead of
        // leaving the old value.
        GOVCheckFontEncoding read(4);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPDFAVersion(), 1);
        const auto* select =
            dynamic_cast<const GOVSelectPDFXTrueTypeFont*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetVersionCode(), 6);
    }
    {
        GOVCheckFontEncoding check(3);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        int32_t stored = 0;
        EXPECT_TRUE(record.ReadLong(1, stored));
        EXPECT_EQ(stored, 3);
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        ASSERT_EQ(versions.GetCount(), 1);
        // The list of versions follows the PDF/A part: 1 for the default check above and 2 for
        // this one. The code of the select visitor moves with it, from 6 to 7.
        EXPECT_EQ(versions[0], 2);
        GOVCheckFontEncoding read(1);
        EXPECT_TRUE(read.ReadSettings(record));
        const auto* select =
            dynamic_cast<const GOVSelectPDFXTrueTypeFont*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetVersionCode(), 7);
        // Loading stores the value only: the select keeps its code.
        read.SetSetting(GBuffer("PDFAVersion"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        read.LoadSettings();
        EXPECT_EQ(read.GetPDFAVersion(), 1);
        EXPECT_EQ(dynamic_cast<const GOVSelectPDFXTrueTypeFont*>(read.GetSelectVisitor())
                      ->GetVersionCode(),
                  7);
        // A value of the wrong type is not ignored here: the version goes from 1 to 0.
        // GOVCheckFontLicense below behaves differently and keeps its flag.
        read.SetSetting(GBuffer("PDFAVersion"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        read.LoadSettings();
        EXPECT_EQ(read.GetPDFAVersion(), 0);
    }
    {
        GOVCheckFontToUnicode check(0);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        // Starts at -1 so that the stored 0 can be told from a value that was never read. This
        // check writes its tag even for version 0, which is also what an absent tag reads as.
        int32_t stored = -1;
        EXPECT_TRUE(record.ReadLong(1, stored));
        EXPECT_EQ(stored, 0);
        record.WriteLong(1, 4);
        GOVCheckFontToUnicode read(2);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPDFAVersion(), 4);
        // The check still holds 4 from the previous read, so getting 0 shows that reading without
        // the tag resets it.
        record.Remove(1);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPDFAVersion(), 0);
    }
    {
        GOVCheckFontLicense check;
        check.SetSetting(GBuffer("Outline"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
        check.SetSetting(GBuffer("Embed"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
        check.LoadSettings();
        // Only a bool is taken.
        EXPECT_TRUE(check.GetEmbed());
        EXPECT_FALSE(check.GetOutline());
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        // Tags 1 to 4 hold embed, subset, outline, and preview and print, in that order. Starting
        // from false makes each expected true depend on the record.
        bool values[4] = {};
        for (int32_t tag = 1; tag <= 4; ++tag)
            EXPECT_TRUE(record.ReadBool(tag, values[tag - 1]));
        // The outer parentheses keep the preprocessor from splitting the braced list at its commas
        // into extra macro arguments.
        EXPECT_EQ(std::vector<bool>(values, values + 4),
                  (std::vector<bool>{true, true, false, true}));
        // An absent tag reads as asked about.
        record.Remove(3);
        // Tag 2 is present and false while tag 3 is gone, so the reader must tell a stored false
        // from a missing value: subset comes back false and outline true.
        record.WriteBool(2, false);
        GOVCheckFontLicense read;
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_TRUE(read.GetEmbed());
        EXPECT_FALSE(read.GetSubset());
        EXPECT_TRUE(read.GetOutline());
        EXPECT_TRUE(read.GetPreviewAndPrint());
    }
}

} // namespace govfontrulestest
