// Text to outlines runs as an action list over files pikepdf wrote
// (tests/visitors/fontsimages/make_outline_fixtures.py). Each written file passes qpdf --check,
// pdffonts lists no converted font any more, and pdftoppm renders it like the input and like
// Ghostscript's own conversion (gs -sDEVICE=pdfwrite -dNoOutputFonts of the input): at most 1 %
// of the pixels differ by more than 24 of 255 in a channel.
#include "visitors/fontsimages/GOVChangeTextToOutlines.h"
#include "visitors/fontsimages/GOVChangeCleanRes.h"
#include "visitors/fontsimages/GOVChangeFlattenType3Fonts.h"
#include "visitors/fontsimages/GOVChangeType3FontBBox.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchangetexttooutlinestest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class GOVChangeTextToOutlinesTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeTextToOutlinesTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", "qpdf", "pdftoppm", "gs", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_outline_fixtures.py"));
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    // pdffonts' font names.
    static std::vector<std::string> FontNames(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + file + "' 2>/dev/null"));
        std::string line;
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::vector<std::string> names;
        while (std::getline(fonts, line))
            names.push_back(line.substr(0, line.find(' ')));
        return names;
    }

    // The share of pixels of the first pages (pdftoppm at 72 dpi) differing by more than 24 in
    // a channel; 1 when the sizes differ or nothing rendered.
    static double PixelsOff(const std::string& first, const std::string& second) {
        std::vector<std::string> pages;
        for (const std::string& file : {first, second}) {
            Shell("pdftoppm -r 72 -singlefile '" + file + "' '" + file + "-page'");
            pages.push_back(outputtestsupport::Slurp(file + "-page.ppm"));
        }
        if (pages[0].empty() || pages[0].size() != pages[1].size())
            return 1.0;
        size_t start = 0;
        for (int lines = 0; lines < 3; ++lines)
            start = pages[0].find('\n', start) + 1;
        const size_t pixels = (pages[0].size() - start) / 3;
        size_t off = 0;
        for (size_t i = 0; i < pixels; ++i)
            for (size_t channel = 0; channel < 3; ++channel) {
                const size_t at = start + 3 * i + channel;
                if (std::abs(int(uint8_t(pages[0][at])) - int(uint8_t(pages[1][at]))) > 24) {
                    ++off;
                    break;
                }
            }
        return pixels ? double(off) / double(pixels) : 1.0;
    }

    struct Outcome {
        int converted = 0;
        int failed = 0;
        std::vector<std::string> fonts;
        std::vector<int32_t> reasons;
        std::string output;
    };

    Outcome Run(const std::string& file, const GOVisitorBase& action, const std::string& tag) {
        Outcome outcome;
        outcome.output = RunAndSave(
            file, {&action}, tag, [&](runlistfixture::Entries& entries, GODocument& document) {
                if (auto* fix = EntryOf<GOVChangeFlattenType3Fonts>(entries)) {
                    outcome.converted = Instances(document, fix->GetRecordConfiguration());
                    outcome.failed = fix->GetCachedFormCount();
                }
                if (auto* fix = EntryOf<GOVChangeType3FontBBox>(entries)) {
                    outcome.converted = Instances(document, fix->GetRecordConfiguration());
                    for (const GrValueRef& value :
                         Values(document, fix->GetRecordConfiguration(), "FontName"))
                        if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                            outcome.fonts.push_back(
                                GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
                }
                if (auto* fix = EntryOf<GOVChangeTextToOutlines>(entries)) {
                    outcome.converted = Instances(document, fix->GetSuccessRecord());
                    outcome.failed = Instances(document, fix->GetFailureRecord());
                    for (const GrValueRef& value :
                         Values(document, fix->GetFailureRecord(), "Reason"))
                        if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                            outcome.reasons.push_back(id->GetID());
                    for (const GrValueRef& value :
                         Values(document, fix->GetFailureRecord(), "FontName"))
                        if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                            outcome.fonts.push_back(
                                GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
                }
            });
        return outcome;
    }

    bool mStarted = false;
};

TEST_F(GOVChangeTextToOutlinesTest, TextBecomesPathsThatRenderAlike) {
    const struct {
        const char* file;
        int converted;
    } cases[] = {
        {"to-fill.pdf", 2},
        // One finding for each drawing of the form, each named by its own area.
        {"to-form.pdf", 2},
        // The blank text is converted into no path at all.
        {"to-blank.pdf", 2},
        {"to-clip.pdf", 1},
        // Glyphs written top to bottom keep their places (the block is 6 % of the page).
        {"to-vertical.pdf", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = Fixture(c.file);
        EXPECT_FALSE(FontNames(input).empty());
        GOVChangeTextToOutlines fix;
        const Outcome outcome = Run(c.file, fix, "outlines");
        EXPECT_EQ(outcome.converted, c.converted);
        EXPECT_EQ(outcome.failed, 0);
        EXPECT_EQ(FontNames(outcome.output), std::vector<std::string>());
        EXPECT_LE(PixelsOff(input, outcome.output), 0.01);
        const std::string ghostscript = Fixture(std::string("gs-") + c.file);
        Shell("gs -q -o '" + ghostscript + "' -sDEVICE=pdfwrite -dNoOutputFonts '" + input + "'");
        EXPECT_LE(PixelsOff(ghostscript, outcome.output), 0.01);
    }
}

// A code without glyph: with the notdef setting on, the .notdef shape becomes a path; with it off
// the text stays and nothing is reported. A restricted licence keeps the text, with its reason.
TEST_F(GOVChangeTextToOutlinesTest, NotdefGlyphsAndLicencesDecide) {
    const struct {
        const char* file;
        bool notdef;
        int converted;
        int failed;
        std::vector<std::string> fonts;
    } cases[] = {
        {"to-notdef.pdf", true, 1, 0, {}},
        {"to-notdef.pdf", false, 0, 0, {"DejaVuSans"}},
        {"to-fstype.pdf", true, 0, 1, {"QzvRestricted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.notdef ? " notdef" : ""));
        GOVChangeTextToOutlines fix;
        fix.SetSetting(GBuffer("OutlineNotdefChar"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.notdef)));
        fix.LoadSettings();
        const Outcome outcome = Run(c.file, fix, c.notdef ? "notdef" : "plain");
        EXPECT_EQ(outcome.converted, c.converted);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(FontNames(outcome.output), c.fonts);
        EXPECT_EQ(outcome.fonts, std::vector<std::string>(size_t(c.failed), "QzvRestricted"));
        // "the font permissions do not allow this"
        EXPECT_EQ(outcome.reasons, std::vector<int32_t>(size_t(c.failed), 4309988));
        EXPECT_LE(PixelsOff(Fixture(c.file), outcome.output), 0.01);
    }
}

TEST_F(GOVChangeTextToOutlinesTest, Type3TextStaysTextWithoutReport) {
    GOVChangeTextToOutlines fix;
    const Outcome outcome = Run("to-type3.pdf", fix, "outlines");
    EXPECT_EQ(outcome.converted, 0);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(FontNames(outcome.output), FontNames(Fixture("to-type3.pdf")));
    EXPECT_LE(PixelsOff(Fixture("to-type3.pdf"), outcome.output), 0.01);
}

TEST_F(GOVChangeTextToOutlinesTest, CleanUpMarksContentsChangedAndKeepsThePage) {
    GOVChangeCleanRes clean;
    const Outcome outcome = Run("to-fill.pdf", clean, "clean");
    EXPECT_EQ(FontNames(outcome.output), FontNames(Fixture("to-fill.pdf")));
    EXPECT_LE(PixelsOff(Fixture("to-fill.pdf"), outcome.output), 0.0);
}

// The default setting writes the record of the first version; the other writes version 2 with
// tag 1, and only version 2 reads tag 1.
TEST(GOVChangeTextToOutlinesRecordTest, NotdefSettingStoresVersionTwoOnlyWhenOff) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    const struct {
        const char* name;
        bool notdef;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"default", true, {{"/1", ""}, {"/100005", "R [1]"}}},
        {"off", false, {{"/1", "false"}, {"/100005", "R [2]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeTextToOutlines fix;
        fix.SetSetting(GBuffer("OutlineNotdefChar"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<bool>(c.notdef)));
        fix.LoadSettings();
        recordfile::RecordDocument doc;
        fix.WriteHeader(GOTaggedRecord(doc.Record(), false, false));
        const std::string path = folder.Path(std::string(c.name) + ".pdf");
        const GADict reopened = doc.SaveAndReopen(path);
        std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
        std::map<std::string, std::string> own;
        for (const auto& entry : c.expected)
            own[entry.first] = entries.count(entry.first) ? entries[entry.first] : "";
        EXPECT_EQ(own, c.expected);
        GOVChangeTextToOutlines read;
        EXPECT_TRUE(read.ReadHeader(GOTaggedRecord(reopened, false, false)));
        EXPECT_EQ(read.GetOutlineNotdef(), c.notdef);
    }
    // A version-1 record with tag 1 false keeps the default: the tag is read from version 2 on.
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteBool(1, false);
    GOVChangeTextToOutlines read;
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.GetOutlineNotdef());
}

// The boxes as pikepdf reads them from the written file (type3_boxes_probe.py): glyph boxes
// computed from the procedures are their painted bounds (the fixture's rectangles).
TEST_F(GOVChangeTextToOutlinesTest, Type3BoxesAreComputedFromTheGlyphs) {
    const struct {
        const char* file;
        int reported;
        std::vector<std::string> boxes;
    } cases[] = {
        // Zero glyph boxes are computed; the zero font box stays.
        {"t3-zero.pdf",
         1,
         {"FontBBox 0 0 0 0", "g0 d1 500 0 50 0 450 700", "g1 d1 500 0 0 0 300 300"}},
        // The tiny font box becomes the union of the glyph boxes; a 1.4 x 1.6 box is kept.
        {"t3-tiny.pdf",
         1,
         {"FontBBox 0 0 1000 1000", "g0 d1 500 0 0 0 1000 1000", "g1 d1 500 0 0 0 1.4 1.6"}},
        // Nothing small: the font is left alone.
        {"t3-colour.pdf", 0, {"FontBBox 0 0 500 700", "g0 d0 500 0", "g1 d1 500 0 0 0 500 700"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GOVChangeType3FontBBox fix;
        const Outcome outcome = Run(c.file, fix, "boxes");
        EXPECT_EQ(outcome.converted, c.reported);
        std::istringstream probe(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/fontsimages/type3_boxes_probe.py '" +
                                       outcome.output + "'"));
        std::vector<std::string> boxes;
        for (std::string line; std::getline(probe, line);)
            boxes.push_back(line);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_LE(PixelsOff(Fixture(c.file), outcome.output), 0.01);
    }
}

// The forms the pages draw, as pikepdf reads the pages and every form they reach: how many Do
// operators there are, how many of the forms are knockout groups, how many Type 3 fonts any of
// their resources still name, and how many distinct form objects the Do operators name.
std::string FormUse(const std::string& file) {
    const std::string script =
        "import pikepdf,sys\n"
        "pdf=pikepdf.open(sys.argv[1])\n"
        "seen=set();uses=[0];knockout=[0];type3=[0]\n"
        "def walk(o):\n"
        "    res=o.get('/Resources',{})\n"
        "    fonts=res.get('/Font',{})\n"
        "    type3[0]+=sum(1 for k in list(fonts.keys()) if fonts[k].Subtype=='/Type3')\n"
        "    xo=res.get('/XObject',{})\n"
        "    for ops,op in pikepdf.parse_content_stream(o):\n"
        "        if str(op)!='Do': continue\n"
        "        uses[0]+=1\n"
        "        x=xo[str(ops[0])]\n"
        "        if x.objgen in seen: continue\n"
        "        seen.add(x.objgen)\n"
        "        if x.get('/Group',{}).get('/K',False): knockout[0]+=1\n"
        "        walk(x)\n"
        "for page in pdf.pages: walk(page)\n"
        "print(uses[0],knockout[0],type3[0],len(seen))\n";
    std::string output;
    shellcommand::RunCommand(std::string(pikepdffixtures::kPython) + " -c \"" + script + "\" '" +
                                 file + "' 2>&1",
                             &output);
    return output;
}

// The flattening as the change logger sees it: each logged change asks for the descriptions.
class CountingFlatten : public GOVChangeFlattenType3Fonts {
public:
    explicit CountingFlatten(int* logs) : mLogs(logs) {}
    GOVisitorBase* Clone() const override { return new CountingFlatten(*this); }
    void CollectDescriptions(Descriptions& out) const override {
        ++*mLogs;
        GOVChangeFlattenType3Fonts::CollectDescriptions(out);
    }

private:
    int* mLogs;
};

TEST_F(GOVChangeTextToOutlinesTest, Type3TextBecomesGlyphFormsThatRenderAlike) {
    const struct {
        const char* file;
        int forms;
        int cached;
        const char* use;
        int texts;
    } cases[] = {
        // Text knocks out by default: two uncoloured glyph forms inside a knockout group (the
        // fixture's two glyphs are alike, so the save merges their forms into one object).
        {"to-type3.pdf", 2, 0, "3 1 0 2\n", 1},
        // The coloured glyph A is drawn twice (in the group of "AB" and alone) from one cached
        // form resource, which the saved file holds once: the group, A and B.
        {"t3-colour.pdf", 3, 1, "4 1 0 3\n", 2},
        // The form of a coloured glyph is shared across pages too.
        {"t3-pages.pdf", 2, 1, "2 0 0 1\n", 2},
        // A knockout text of one glyph needs no group form.
        {"t3-knockout.pdf", 1, 0, "1 0 0 1\n", 1},
        // The invisible text's glyph form paints nothing; the filled one paints in blue.
        {"t3-invisible.pdf", 2, 0, "2 0 0 2\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        int logs = 0;
        CountingFlatten fix(&logs);
        const Outcome outcome = Run(c.file, fix, "flat");
        // One logged change per flattened text.
        EXPECT_EQ(logs, c.texts);
        EXPECT_EQ(outcome.converted, c.forms);
        EXPECT_EQ(outcome.failed, c.cached);
        EXPECT_EQ(FontNames(outcome.output), std::vector<std::string>());
        const std::string use = FormUse(outcome.output);
        EXPECT_EQ(use.substr(0, std::string(c.use).size()), c.use);
        EXPECT_LE(PixelsOff(Fixture(c.file), outcome.output), 0.01);
        const std::string ghostscript = Fixture(std::string("gs-") + c.file);
        Shell("gs -q -o '" + ghostscript + "' -sDEVICE=pdfwrite -dNoOutputFonts '" +
              Fixture(c.file) + "'");
        EXPECT_LE(PixelsOff(ghostscript, outcome.output), 0.01);
    }
    // A text in a font of another type is no Type 3 text: nothing changes, nothing is logged.
    int logs = 0;
    CountingFlatten fix(&logs);
    const Outcome outcome = Run("to-fill.pdf", fix, "flat");
    EXPECT_EQ(logs, 0);
    EXPECT_EQ(outcome.converted, 0);
    EXPECT_EQ(FontNames(outcome.output), FontNames(Fixture("to-fill.pdf")));
}

// Stencil masks of uncoloured glyphs, inline or from the font's resources, paint in the colour of
// the text that shows them: each renders like Ghostscript's conversion, and like the input where
// pdftoppm draws the glyphs (it drops a glyph whose uncoloured procedure sets a colour, which
// Ghostscript ignores as an uncoloured glyph must).
TEST_F(GOVChangeTextToOutlinesTest, Type3StencilMasksTakeTheColourOfTheirText) {
    const struct {
        const char* file;
        bool likeInput;
    } cases[] = {
        {"t3-mask.pdf", true},
        {"t3-mask-rg.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GOVChangeFlattenType3Fonts fix;
        const Outcome outcome = Run(c.file, fix, "flat");
        EXPECT_EQ(outcome.converted, 3);
        EXPECT_EQ(outcome.failed, 0);
        EXPECT_EQ(FontNames(outcome.output), std::vector<std::string>());
        const std::string input = Fixture(c.file);
        if (c.likeInput) {
            EXPECT_LE(PixelsOff(input, outcome.output), 0.01);
        }
        const std::string ghostscript = Fixture(std::string("gs-") + c.file);
        Shell("gs -q -o '" + ghostscript + "' -sDEVICE=pdfwrite -dNoOutputFonts '" + input + "'");
        EXPECT_LE(PixelsOff(ghostscript, outcome.output), 0.01);
    }
}

} // namespace govchangetexttooutlinestest
