// Ink names written onto pages as an action of a list: where mutool's text extraction and
// pdftotext find each name for each layout and turn (ink boxes from fontTools), the label font
// pdffonts lists as embedded, the colours mutool trace reports, a font that refuses embedding
// failing the page, and the settings and their record.
#include "visitors/marks/GOVAddSeparationNames.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/TestRegex.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/marks/LabelFonts.h"
#include "tests/visitors/marks/MarksTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace govaddseparationnamestest {

using markstest::TracedPath;

// A label as mutool's text extraction finds it: the origin of its first glyph and its ink box
// as the font program gives it, in page space.
struct Word {
    double ox, oy, size;
    double x0, y0, x1, y1;
};

// Runs label_words.py on the file and keys each reported label by its text. A wrong count, or an
// expected set without Cyan, is added as a non-fatal failure and the map is still returned.
// Callers that go on to use at() therefore assert the size first, as at() throws for a missing
// name. With expected 0 an empty result passes, which is how a page without labels is checked.
std::map<std::string, Word> Words(const std::string& file, size_t expected = 3,
                                  bool displayed = false) {
    std::istringstream lines(markstest::RunTool(
        std::string(pikepdffixtures::kPython) +
        " " QZV_SOURCE_DIR "/tests/visitors/marks/label_words.py '" + file +
        "' /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" + (displayed ? " display" : "")));
    std::map<std::string, Word> words;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream parts(line);
        std::string text;
        Word w{};
        // The script's fields come as x0, x1, y0, y1, while Word declares x0, y0, x1, y1, so this
        // must stay a read by member name. The text is read up to the first blank, so a label of
        // two words would shift its second word into the numbers.
        parts >> text >> w.ox >> w.oy >> w.size >> w.x0 >> w.x1 >> w.y0 >> w.y1;
        // A label found twice under the same text overwrites its first entry and counts once, so
        // the size check counts distinct names, not drawn strings.
        words[text] = w;
    }
    std::string names;
    for (const auto& w : words)
        names += w.first + ";";
    // The closing semicolon is part of the search, so a name that merely starts with Cyan does not
    // count. The test on expected keeps the check for Cyan from failing a page that should have no
    // labels.
    if (words.size() != expected || (expected > 0 && names.find("Cyan;") == std::string::npos))
        ADD_FAILURE() << "labels of " << file << ":\n" << lines.str();
    return words;
}

class AddSeparationNamesTest : public markstest::MarksRunTest {
protected:
    void SetUp() override {
        // A fatal assertion returns only from the function it stands in. The wrapper makes a
        // failure inside the base SetUp or the font installation end this SetUp too.
        ASSERT_NO_FATAL_FAILURE(markstest::MarksRunTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(mFonts.Install());
        QZV_NEED_TOOLS("pdftotext", "pdffonts");
    }

    // Runs the action alone and returns what RunAndSave counts for one of its two records, added
    // or failed. The same action can so be asked both questions in two runs, as the unusable font
    // test does. The cast is unchecked, so the callback may only be handed an entry made from
    // names.
    int Run(const GOVAddSeparationNames& names, const std::string& in, const std::string& out,
            bool failed = false) {
        return RunAndSave(names, in, out, [failed](GOVisitorBase& entry) {
            auto& action = static_cast<GOVAddSeparationNames&>(entry);
            return failed ? action.GetFailedRecord() : action.GetAddedRecord();
        });
    }

    // Sets the font besides layout and rotation, because an action without a font does not
    // validate. Everything else stays at its default, and the expected numbers below build on
    // that: size 12, the trim box as reference and an offset of (10, -10).
    static GOVAddSeparationNames Labels(int32_t layout, int32_t rotation) {
        GOVAddSeparationNames names;
        names.mFontName = GString(labelfonts::kLabelFont);
        names.mLayout = layout;
        names.mRotation = rotation;
        return names;
    }

    // A member and not a local of SetUp, so that the object lives through all runs of one test.
    labelfonts::LabelFonts mFonts;
};

// The words pdftotext finds, with the left edge it gives each (from the media box's left).
std::map<std::string, double> PdftotextWords(const std::string& file) {
    const std::string html = markstest::RunTool("pdftotext -bbox '" + file + "' -");
    std::map<std::string, double> words;
    // The first group is xMin and the second the word itself; the part between skips the other
    // three edges of the box. A word that occurs twice keeps the edge of its last occurrence.
    const testregex::Regex word("<word xMin=\"([-0-9.]+)\"[^>]*>([^<]*)</word>");
    for (const testregex::Match& matched : word.FindAll(html))
        words[matched[2]] = std::stod(matched[1]);
    return words;
}

// The fixtures' media box starts at x = -50.
const double kMediaLeft = -50;

// Takes the defaults through the whole chain: the positions by one text extractor, the same names
// and left edges by a second one, and then the font list of the saved file.
TEST_F(AddSeparationNamesTest, DefaultsPutOneRowBelowTheTrimBox) {
    const GOVAddSeparationNames names = Labels(GOVAddSeparationNames::kReflow, 0);
    ASSERT_EQ(Run(names, "cmy-spot.pdf", "row.pdf"), 1);
    const std::map<std::string, Word> words = Words(Out("row.pdf"));
    ASSERT_EQ(words.size(), 3u);
    const Word& cyan = words.at("Cyan");
    const Word& magenta = words.at("Magenta");
    const Word& gold = words.at("Gold");
    // Press order left to right, 8 apart, the row's top-left corner at (10, -10).
    // Each group starts 8 after the ink of the one before.
    EXPECT_NEAR(cyan.x0, 10, 0.01);
    // The distance between origins is 8 plus the ink width of the label before: with ink 30 wide
    // the next origin lies 38 further on. The gap between the inks themselves differs from 8 by
    // the difference of the two left bearings, which is why origins are compared here and not ink
    // edges.
    EXPECT_NEAR(magenta.ox - cyan.ox, 8 + cyan.x1 - cyan.x0, 0.01);
    EXPECT_NEAR(gold.ox - magenta.ox, 8 + magenta.x1 - magenta.x0, 0.01);
    // The labels differ in height, so the top of the row is the tallest ink of the three. The trim
    // box starts at y = 0, and the default offset of -10 puts that top 10 below it.
    EXPECT_NEAR(std::max({cyan.y1, magenta.y1, gold.y1}), -10, 0.01);
    for (const Word* w : {&cyan, &magenta, &gold}) {
        // The labels share a baseline, whatever the height of their ink.
        EXPECT_NEAR(w->oy, cyan.oy, 0.001);
        EXPECT_DOUBLE_EQ(w->size, 12);
    }
    // pdftotext reads the same names from the same origins.
    const std::map<std::string, double> read = PdftotextWords(Out("row.pdf"));
    // Guards the at() in the loop, which would throw for a name that pdftotext did not find. There
    // an edge read as 60 from the media box's left is 60 - 50 = 10 in page space.
    ASSERT_EQ(read.size(), 3u);
    for (const auto& w : words)
        EXPECT_NEAR(read.at(w.first) + kMediaLeft, w.second.ox, 0.01) << w.first;
    // The run's font embedding leaves the label font embedded.
    const std::string fonts = markstest::RunTool("pdffonts '" + Out("row.pdf") + "'");
    // pdffonts ends a line with the columns emb, sub and uni before the object number. Two more
    // flags have to follow the matched yes, so it can only be the emb column; a line with "no yes
    // yes" does not match. The search is not anchored, so a subset prefix before the name does no
    // harm.
    const testregex::Regex embedded("DejaVuSans\\S*\\s+.*\\s+yes\\s+(yes|no)\\s+(yes|no)");
    EXPECT_TRUE(embedded.Search(fonts)) << fonts;
}

TEST_F(AddSeparationNamesTest, StackSameSpotAndTurn) {
    {
        SCOPED_TRACE("stack: one label a line, 1.2 x 12 apart");
        ASSERT_EQ(Run(Labels(GOVAddSeparationNames::kStack, 0), "cmy-spot.pdf", "stack.pdf"), 1);
        const std::map<std::string, Word> words = Words(Out("stack.pdf"));
        ASSERT_EQ(words.size(), 3u);
        // The stacked labels share their origin and not their ink edge, as each first letter has
        // its own left bearing. Only the leftmost ink of the three lies at the offset of 10.
        const double left =
            std::min({words.at("Cyan").x0, words.at("Magenta").x0, words.at("Gold").x0});
        EXPECT_NEAR(left, 10, 0.01);
        EXPECT_NEAR(words.at("Cyan").ox, words.at("Magenta").ox, 0.001);
        EXPECT_NEAR(words.at("Cyan").ox, words.at("Gold").ox, 0.001);
        // Page y grows upward, so a label further down has the smaller y and the differences taken
        // in press order are positive. Cyan to Gold comes to 2 x 14.4 = 28.8.
        EXPECT_NEAR(words.at("Cyan").oy - words.at("Magenta").oy, 14.4, 0.01);
        EXPECT_NEAR(words.at("Magenta").oy - words.at("Gold").oy, 14.4, 0.01);
        // Cyan is the top line, so its ink alone gives the top of the stack.
        EXPECT_NEAR(words.at("Cyan").y1, -10, 0.01);
    }
    {
        SCOPED_TRACE("same location: every label at one spot");
        ASSERT_EQ(Run(Labels(GOVAddSeparationNames::kSameLocation, 0), "cmy-spot.pdf", "same.pdf"),
                  1);
        const std::map<std::string, Word> words = Words(Out("same.pdf"));
        ASSERT_EQ(words.size(), 3u);
        // The labels lie over each other here, yet each is still found as a word of its own
        // because the map goes by text. Origins are compared, since the ink boxes of different
        // names differ even at one spot.
        for (const auto& w : words) {
            EXPECT_NEAR(w.second.ox, words.at("Cyan").ox, 0.001) << w.first;
            EXPECT_NEAR(w.second.oy, words.at("Cyan").oy, 0.001) << w.first;
        }
    }
    {
        SCOPED_TRACE("turned by 90: the row runs upward");
        // A quarter turn swaps the roles of the axes: labels advance along y by their ink extent
        // in y, and the common baseline shows as an equal x of the origins.
        GOVAddSeparationNames turned = Labels(GOVAddSeparationNames::kReflow, 90);
        // From the box's top-left corner, so that the run has the box's height below it.
        turned.mReferenceBoxAnchor = GPositionSupport::kTopLeft;
        ASSERT_EQ(Run(turned, "cmy-spot.pdf", "turn.pdf"), 1);
        const std::map<std::string, Word> words = Words(Out("turn.pdf"));
        ASSERT_EQ(words.size(), 3u);
        const Word& cyan = words.at("Cyan");
        const Word& magenta = words.at("Magenta");
        const Word& gold = words.at("Gold");
        EXPECT_NEAR(magenta.oy - cyan.oy, 8 + cyan.y1 - cyan.y0, 0.01);
        EXPECT_NEAR(gold.oy - magenta.oy, 8 + magenta.y1 - magenta.y0, 0.01);
        EXPECT_NEAR(cyan.ox, magenta.ox, 0.001);
        EXPECT_NEAR(cyan.ox, gold.ox, 0.001);
        // The turned row's top-left corner sits at the box's top-left corner moved by (10, -10).
        EXPECT_NEAR(std::min({cyan.x0, magenta.x0, gold.x0}), 10, 0.01);
        // Gold comes last in press order and so ends highest in a run that goes upward. The trim
        // box's top is at 700, and 700 - 10 = 690.
        EXPECT_NEAR(gold.y1, 690, 0.01);
    }
}

// On a page shown turned by 90 the labels read upright in the shown page and are placed against
// the shown trim box: its bottom-left corner is at (50, 50) of the shown page, 600 high.
TEST_F(AddSeparationNamesTest, TurnedPageReadsUpright) {
    ASSERT_EQ(Run(Labels(GOVAddSeparationNames::kReflow, 0), "cmy-spot-rotated.pdf", "shown.pdf"),
              1);
    // The last argument asks the script for positions in the shown page. The expected numbers
    // follow from the trim corner there: 50 + 10 = 60 for the left edge and 50 - 10 = 40 for the
    // top of the row.
    const std::map<std::string, Word> words = Words(Out("shown.pdf"), 3, true);
    ASSERT_EQ(words.size(), 3u);
    const Word& cyan = words.at("Cyan");
    const Word& magenta = words.at("Magenta");
    const Word& gold = words.at("Gold");
    EXPECT_NEAR(cyan.x0, 60, 0.01);
    EXPECT_NEAR(std::max({cyan.y1, magenta.y1, gold.y1}), 40, 0.01);
    EXPECT_NEAR(magenta.ox - cyan.ox, 8 + cyan.x1 - cyan.x0, 0.01);
    EXPECT_NEAR(gold.ox - magenta.ox, 8 + magenta.x1 - magenta.x0, 0.01);
    EXPECT_NEAR(cyan.oy, gold.oy, 0.001);
}

TEST_F(AddSeparationNamesTest, PatchesAndColours) {
    // The cases tell the three switches apart: labels alone in their own inks, then black labels
    // beside patches with and without an outline. In the first case the outline switch is on
    // although there is no patch to outline.
    const struct {
        const char* what;
        bool patches;
        bool coloured;
        bool stroke;
        // The text colours, in label order.
        std::vector<std::string> colours;
    } cases[] = {
        {"coloured labels", false, true, true, {"1,0,0,0", "0,1,0,0", "1"}},
        {"black labels after outlined patches", true, false, true, {"0", "0", "0"}},
        {"black labels after patches without outline", true, false, false, {"0", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddSeparationNames names = Labels(GOVAddSeparationNames::kReflow, 0);
        // The first of the pair turns the patches on, the second the colouring of the label text.
        names.mColorVisualization = {c.patches, c.coloured};
        names.mAddStroke = c.stroke;
        // The switches go into the name, so that each case saves a file of its own:
        // colours-cs.pdf, colours-ps.pdf and colours-p.pdf.
        const std::string out = std::string("colours-") + (c.patches ? "p" : "") +
                                (c.coloured ? "c" : "") + (c.stroke ? "s" : "") + ".pdf";
        ASSERT_EQ(Run(names, "cmy-spot.pdf", out), 1);
        std::vector<std::string> textColours;
        int patches = 0, outlines = 0;
        // Counts every filled path on the page. The first three are passed over, and from the
        // fourth on each one counts as a patch, so a fixture with another number of fills ahead of
        // the labels would upset the patch count.
        size_t fills = 0;
        for (const TracedPath& path : markstest::TracePaths(Out(out))) {
            if (path.kind == "text") {
                textColours.push_back(path.color);
            } else if (path.kind == "fill" && ++fills > 3) {
                ++patches;
                // Patches are 0.8 of the label size.
                double x0 = 1e9, x1 = -1e9;
                // The points are a flat list of x and y in turn, so a step of 2 visits the x
                // values only. The width expected from them is 0.8 x 12 = 9.6.
                for (size_t i = 0; i < path.points.size(); i += 2) {
                    x0 = std::min(x0, path.points[i]);
                    x1 = std::max(x1, path.points[i]);
                }
                EXPECT_NEAR(x1 - x0, 9.6, 0.01);
            } else if (path.kind == "stroke") {
                ++outlines;
                EXPECT_DOUBLE_EQ(path.width, 1.0);
                // All is the PDF colorant name that stands for every plate. The space is searched
                // for it instead of compared, so the rest of the reported text does not matter.
                EXPECT_NE(path.space.find("All"), std::string::npos) << path.space;
            }
        }
        EXPECT_EQ(textColours, c.colours);
        EXPECT_EQ(patches, c.patches ? 3 : 0);
        // An outline belongs to a patch, so the case without patches expects none even with its
        // outline switch on.
        EXPECT_EQ(outlines, c.patches && c.stroke ? 3 : 0);
    }
}

TEST_F(AddSeparationNamesTest, UnusableFontFailsThePage) {
    const struct {
        const char* what;
        const char* font;
    } cases[] = {
        {"embedding refused by the font's fsType", labelfonts::kRestrictedFont},
        {"no font of the name", "NoSuchFontAnywhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each font is run three times: once counting the failed record, once counting the added
        // one, and once by hand to look into the failed record itself. The first two save under
        // different names.
        GOVAddSeparationNames names;
        names.mFontName = GString(c.font);
        const std::string out = std::string("failed-") + c.font + ".pdf";
        EXPECT_EQ(Run(names, "cmy-spot.pdf", out, true), 1);
        // An expected count of 0 also makes Words itself report a failure should a label have been
        // written.
        EXPECT_TRUE(Words(Out(out), 0).empty());
        // Nothing counts as added; the failure's message shows the font's name.
        EXPECT_EQ(Run(names, "cmy-spot.pdf", std::string("again-") + out), 0);
        runlistfixture::Entries entries;
        // The run is built by hand here, because the wrapper returns only a count. The entries
        // stay in scope, so the record can still be read from the run list's entry after the run.
        runlistfixture::Expand({&names}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        GODocument document(pikepdffixtures::PathOf(mFolder + "/cmy-spot.pdf"));
        // The qualified name is needed: this class declares a Run of its own, which hides the one
        // of the base that takes entries and a document.
        markstest::MarksRunTest::Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVAddSeparationNames>(entries);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->GetFailedRecord(), nullptr);
        // The cast gives null when the constant is not text, and the assertion below then ends the
        // test before the pointer is used.
        const auto* font = dynamic_cast<const GrValueString*>(
            run->GetFailedRecord()->GetConstants()->GetValue(GName("FontName")));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(GString::ToStdString(font->GetText(), GUtf8EncodingGet()), c.font);
    }
}

TEST(GOVAddSeparationNamesTest, RecordVersionsAndKeyedSettings) {
    // Version 1 is enough for a row or a stack that has either patches or coloured labels, and an
    // outline. One deviation is enough for version 2: no outline, the shared spot, or patches and
    // coloured labels together.
    const struct {
        const char* what;
        int32_t layout;
        std::pair<bool, bool> visual;
        bool stroke;
        int32_t version;
    } cases[] = {
        {"defaults", GOVAddSeparationNames::kReflow, {false, true}, true, 1},
        {"stack", GOVAddSeparationNames::kStack, {true, false}, true, 1},
        {"no outline", GOVAddSeparationNames::kStack, {true, false}, false, 2},
        {"one spot", GOVAddSeparationNames::kSameLocation, {false, true}, true, 2},
        {"patches and coloured labels", GOVAddSeparationNames::kReflow, {true, true}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVAddSeparationNames names;
        names.mLayout = c.layout;
        names.mColorVisualization = c.visual;
        names.mAddStroke = c.stroke;
        // Size, rotation, reference box and vertical offset are set away from their defaults of
        // 12, 0, trim box and -10. A value that is lost on the way through the record then shows
        // up as its default in the second object.
        names.mFontName = GString("Some Font");
        names.mFontSize = 9;
        names.mRotation = 270;
        names.mReferenceBox = GOPage::kBleedBox;
        names.mReferenceBoxAnchor = GPositionSupport::kTopRight;
        names.mObjectsAnchor = GPositionSupport::kCentre;
        names.mXOffset = -3.5;
        names.mYOffset = 7;
        names.mExcludeProcess = true;
        names.mExcludeZero = false;
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        names.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // Both tags go with the version and not with the value that asked for it: the case without
        // outline is an ordinary stack, yet its layout is written under the newer tag as well.
        EXPECT_EQ(record.Has(GOVAddSeparationNames::kLayoutTag), c.version == 2);
        EXPECT_EQ(record.Has(GOVAddSeparationNames::kAddStrokeTag), c.version == 2);
        GOVAddSeparationNames read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.mLayout, c.layout);
        EXPECT_EQ(read.mColorVisualization, c.visual);
        EXPECT_EQ(read.mAddStroke, c.stroke);
        EXPECT_TRUE(read.mFontName == GString("Some Font"));
        EXPECT_DOUBLE_EQ(read.mFontSize, 9);
        EXPECT_EQ(read.mRotation, 270);
        EXPECT_EQ(read.mReferenceBox, GOPage::kBleedBox);
        EXPECT_EQ(read.mReferenceBoxAnchor, GPositionSupport::kTopRight);
        EXPECT_EQ(read.mObjectsAnchor, GPositionSupport::kCentre);
        EXPECT_DOUBLE_EQ(read.mXOffset, -3.5);
        EXPECT_DOUBLE_EQ(read.mYOffset, 7);
        EXPECT_TRUE(read.mExcludeProcess);
        EXPECT_FALSE(read.mExcludeZero);
    }

    // A first version whose stack flag is off reflows; a broken placement text is left alone.
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    // The record is put together by hand, so that it holds just a version, the stack flag and the
    // placement text.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteBool(GOVAddSeparationNames::kStackTag, false);
    record.WriteText(GOVAddSeparationNames::kPlacementTag, GString("<< /ReferenceBox 1 >>"));
    GOVAddSeparationNames read;
    // Starts from a layout that is neither a row nor a stack, so the row found after reading must
    // come from the record's flag and not from the value the object had before.
    read.mLayout = GOVAddSeparationNames::kSameLocation;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.mLayout, GOVAddSeparationNames::kReflow);
    EXPECT_EQ(read.mReferenceBox, GOPage::kTrimBox);
    EXPECT_DOUBLE_EQ(read.mYOffset, -10);

    // Keyed values of another type: the layout becomes stack, both flags go off, the rest stays.
    const GSharedObject<GValueImp> number(new GConcreteValueImp<double>(2.0));
    // One number stands in for three settings of other types. Setting the keys is only half of it;
    // the members are checked after LoadSettings has taken the values over. The rotation stays 0
    // and does not become 2.
    read.SetSetting(GBuffer("Layout"), number);
    read.SetSetting(GBuffer("ColorVisualization"), number);
    read.SetSetting(GBuffer("Rotation"), number);
    read.LoadSettings();
    EXPECT_EQ(read.mLayout, GOVAddSeparationNames::kStack);
    EXPECT_EQ(read.mColorVisualization, std::make_pair(false, false));
    EXPECT_EQ(read.mRotation, 0);
}

TEST(GOVAddSeparationNamesTest, ValidationWantsAFontOrABoundVariable) {
    GOVAddSeparationNames names;
    GString why;
    EXPECT_FALSE(names.Validate(why));
    // The %1 is still in the text, so the line number is not filled in by Validate.
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()), "Line %1: No font selected");
    const GString variable("LabelFont");
    // Binding the key is enough, although the font name itself is still empty.
    names.GetVariableBindings().Rebind(GName("FontName"), &variable);
    EXPECT_TRUE(names.Validate(why));
    GOVAddSeparationNames named;
    // Validation asks only that a name is given. Whether such a font exists or may be embedded
    // shows when the action runs, where it fails the page.
    named.mFontName = GString("Any");
    EXPECT_TRUE(named.Validate(why));
}

} // namespace govaddseparationnamestest
