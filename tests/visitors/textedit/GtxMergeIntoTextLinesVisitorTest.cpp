// "Merge into text lines" runs as an action list over files pikepdf wrote and over corpus files:
// every line of selected text is cut into characters and joined back; pdftotext reads the same
// words at the same places (0.05), pdftoppm renders the pages alike, pikepdf counts fewer or as
// many text-showing operations, and qpdf checks every output. Corpus files where that cannot hold
// for reasons outside the merge, or by what the merge is meant to do, are named with the check
// that still holds.
#include "visitors/textedit/GtxMergeIntoTextLinesVisitor.h"

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "tests/ReferenceCache.h"
#include "tests/ReferenceRenders.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/model/content/PdfinfoPages.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/textedit/GtxEditTextJoinGlyphs.h"
#include "visitors/textedit/GtxModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace gtxmergeintotextlinesvisitortest {

using runlistfixture::Entries;

struct MergeBox {
    double xMin, yMin, xMax, yMax;
};

class GtxMergeIntoTextLinesVisitorTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GtxMergeIntoTextLinesVisitorTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftotext", "qpdf", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/textedit/fixtures/make_move_text.py"));
        ASSERT_TRUE(GOLibraryStartup());
        mModelStarted = true;
        ASSERT_TRUE(GOVLibraryStartup());
        ASSERT_TRUE(GtxModuleStart());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted) {
            GtxModuleStop();
            GOVLibraryShutdown();
        }
        if (mModelStarted)
            GOLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    static std::map<std::string, MergeBox> Words(const std::string& file) {
        const std::string xml = Shell("pdftotext -bbox '" + file + "' -");
        std::map<std::string, MergeBox> words;
        const testregex::Regex tag("<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
                                   "yMax=\"([^\"]+)\">([^<]*)</word>");
        for (const testregex::Match& matched : tag.FindAll(xml))
            words[matched[5]] = {std::stod(matched[1]), std::stod(matched[2]),
                                 std::stod(matched[3]), std::stod(matched[4])};
        return words;
    }

    static std::string Shows(const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/textedit/fixtures/count_text_shows.py '" +
                     file + "'");
    }

    bool mStarted = false;
    bool mModelStarted = false;
};

TEST_F(GtxMergeIntoTextLinesVisitorTest, LinesBecomeJoinedTextAtTheSamePlaces) {
    struct Case {
        const char* file;
        const char* text;
        const char* showsBefore;
        const char* showsAfter;
    };
    const Case cases[] = {
        // Three words of one style with gaps between them: one text for the line.
        {"three-words.pdf", "Hello brave world\nStay\n\f", "4\n", "2\n"},
        // Already single characters: nothing to split; the red "!" keeps a text of its own.
        {"characters.pdf", "Hi yo!\nStay\n\f", "7\n", "3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = Fixture(c.file);
        ASSERT_EQ(Shell("pdftotext -raw '" + input + "' -"), c.text);
        ASSERT_EQ(Shows(input), c.showsBefore);
        const GtxMergeIntoTextLinesVisitor merge;
        const std::string output =
            RunAndSave(c.file, {&merge}, "merged", [](Entries&, GODocument&) {});
        EXPECT_EQ(Shell("pdftotext -raw '" + output + "' -"), c.text);
        EXPECT_EQ(Shows(output), c.showsAfter);
        const auto before = Words(input);
        const auto after = Words(output);
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [word, box] : before) {
            SCOPED_TRACE(word);
            ASSERT_EQ(after.count(word), 1u);
            EXPECT_NEAR(after.at(word).xMin, box.xMin, 0.05);
            EXPECT_NEAR(after.at(word).xMax, box.xMax, 0.05);
            EXPECT_NEAR(after.at(word).yMin, box.yMin, 0.05);
        }
    }
}

// Text painted with a pattern keeps it: every text of the page is under the pattern fill set
// once before them, each inside its own saved state.
TEST_F(GtxMergeIntoTextLinesVisitorTest, PatternFilledTextKeepsItsPattern) {
    QZV_NEED_TOOLS("pdftoppm");
    const std::string input = Fixture("pattern-text.pdf");
    const GtxMergeIntoTextLinesVisitor merge;
    const std::string output =
        RunAndSave("pattern-text.pdf", {&merge}, "merged", [](Entries&, GODocument&) {});
    Shell("qpdf --check '" + output + "'");
    EXPECT_EQ(Shell("pdftotext -raw '" + output + "' -"),
              Shell("pdftotext -raw '" + input + "' -"));
    Shell("pdftoppm -q -r 36 -singlefile '" + input + "' '" + output + "-before'");
    Shell("pdftoppm -q -r 36 -singlefile '" + output + "' '" + output + "-after'");
    const std::string difference =
        Shell(std::string(pikepdffixtures::kPython) +
              " " QZV_SOURCE_DIR "/tests/render_difference.py --pictures --threshold 24 '" +
              output + "-before.ppm' '" + output + "-after.ppm'");
    EXPECT_LE(std::stod(difference), 0.01);
}

// Clip texts are joined back like plain ones, within the text object that clips with them: the
// five characters of "waves" (two showing operations in one text object) become one, while "ab"
// and "cd" of two text objects one after the other stay two, so that the square under them is
// still clipped by both and nothing of it shows. A clip text drawn before the one left of it joins
// too. Text that is filled and clips (render mode 6) joins into one filled text and one clip text.
TEST_F(GtxMergeIntoTextLinesVisitorTest, ClipTextsJoinWithinTheirTextObject) {
    QZV_NEED_TOOLS("pdftoppm");
    struct Case {
        const char* file;
        const char* text;
        const char* showsBefore;
        const char* showsAfter;
    };
    const Case cases[] = {
        {"clip-words.pdf", "waves\nabcd\nStay\n\f", "5\n", "4\n"},
        // "cd" is drawn before "ab" left of it: all four join into one text in line order, and
        // none of them stays behind as a clip of its own.
        {"clip-drawn-back.pdf", "ab cd\nStay\n\f", "3\n", "2\n"},
        // The written page fills the glyphs and then adds them to the clip in render mode 7, as
        // every write-back of such text does; pdftotext reads both, so its text is not compared.
        {"fill-clip-words.pdf", nullptr, "3\n", "3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = Fixture(c.file);
        ASSERT_EQ(Shows(input), c.showsBefore);
        const GtxMergeIntoTextLinesVisitor merge;
        const std::string output =
            RunAndSave(c.file, {&merge}, "merged", [](Entries&, GODocument&) {});
        EXPECT_EQ(Shows(output), c.showsAfter);
        if (c.text) {
            EXPECT_EQ(Shell("pdftotext -raw '" + output + "' -"), c.text);
        }
        const auto before = Words(input);
        const auto after = Words(output);
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [word, box] : before) {
            SCOPED_TRACE(word);
            ASSERT_EQ(after.count(word), 1u);
            EXPECT_NEAR(after.at(word).xMin, box.xMin, 0.05);
            EXPECT_NEAR(after.at(word).xMax, box.xMax, 0.05);
            EXPECT_NEAR(after.at(word).yMin, box.yMin, 0.05);
        }
        EXPECT_TRUE(FirstPagesRenderAlike(input, output, 72));
    }
}

TEST_F(GtxMergeIntoTextLinesVisitorTest, AFixWithoutSettings) {
    const GtxMergeIntoTextLinesVisitor merge;
    EXPECT_EQ(merge.GetID(), 4768);
    EXPECT_EQ(merge.GetFlags(), 0x6000u);
    EXPECT_EQ(merge.ModificationFlags(), 4);
    EXPECT_EQ(merge.GetKind(), 1);
    GString name;
    merge.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Merge into text lines");
    GString description;
    merge.GetDescription(description);
    EXPECT_EQ(GString::ToStdString(description, GUtf8EncodingGet()), "Merge into text lines");
    std::unique_ptr<GOVisitorBase> clone(merge.Clone());
    EXPECT_EQ(clone->GetID(), 4768);
}

// The joins carry the baseline of the text they grow as it grows; walked again over all its glyphs
// for every join, it gives the same texts. The merge (every line cut into characters and joined
// back) runs both ways over corpus files with text written down (a vertical CID font), in a Type 3
// font, turned by the text matrix, and in two fonts: the two outputs hold the same streams, byte
// for byte (all but the metadata, which has the time of saving).
TEST_F(GtxMergeIntoTextLinesVisitorTest, CarriedBaselinesJoinAsBaselinesWalkedAnew) {
    QZV_NEED_CORPUS();
    const char* const files[] = {"pdfjs/issue11555.pdf", "pdfjs/Type3WordSpacing.pdf",
                                 "pdfjs/rotation.pdf", "pdfjs/issue9278.pdf"};
    const std::string digests = std::string(pikepdffixtures::kPython) +
                                " " QZV_SOURCE_DIR "/tests/visitors/textedit/fixtures/"
                                "stream_digests.py ";
    struct Restore {
        ~Restore() { GtxEditTextJoinGlyphs::SetBaselinesCarried(true); }
    } restore;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const std::string path = testtools::CorpusPath(file);
        std::string outputs[2];
        for (int carried = 0; carried < 2; ++carried) {
            GtxEditTextJoinGlyphs::SetBaselinesCarried(carried != 0);
            GODocument document(pikepdffixtures::PathOf(path));
            const GtxMergeIntoTextLinesVisitor merge;
            Entries entries;
            runlistfixture::Expand({&merge}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            RunListTest::Run(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            outputs[carried] = Fixture(std::string(carried ? "carried-" : "walked-") +
                                       std::to_string(&file - files) + ".pdf");
            document.SetSavePath(pikepdffixtures::PathOf(outputs[carried]));
            document.Save(nullptr);
        }
        const std::string walked = Shell(digests + "'" + outputs[0] + "'");
        EXPECT_NE(walked, "");
        EXPECT_EQ(Shell(digests + "'" + outputs[1] + "'"), walked);
    }
}

// What a tool prints about a file, and its exit status: about an original of the corpus (not a file
// our code wrote) from the reference cache, keyed by the file, the command and what versionCommand
// prints.
int ToolAnswer(const std::string& command, const std::string& file, bool original,
               const std::string& versionCommand, std::string* output) {
    if (!original)
        return shellcommand::RunCommand(command, output);
    return referencecache::Run(command, {file}, versionCommand, output);
}

// Every word pdftotext finds, with its page and box, in a fixed order: by page, text and place.
struct PlacedWord {
    int page;
    std::string text;
    double xMin, yMin, xMax, yMax;
    bool operator<(const PlacedWord& other) const {
        return std::tie(page, text, yMin, xMin) <
               std::tie(other.page, other.text, other.yMin, other.xMin);
    }
};

// The words of pdftotext -bbox's XML as the pattern "<page |<word xMin=\"([^\"]+)\" yMin=...
// >([^<]*)</word>" finds them, walked by hand: the regular expression, run by test code without
// optimisation over the XML of every corpus file and its output, took a tenth of the test's own
// time. With sWordsByPattern the pattern itself reads them.
bool sWordsByPattern = false;

// The value of a field whose text at at starts with prefix: the characters up to the next quote,
// at least one; at moves onto that quote.
bool FieldAt(const std::string& xml, size_t& at, const char* prefix, std::string& value) {
    const size_t length = std::strlen(prefix);
    if (xml.compare(at, length, prefix) != 0)
        return false;
    const size_t end = xml.find('"', at + length);
    if (end == std::string::npos || end == at + length)
        return false;
    value.assign(xml, at + length, end - at - length);
    at = end;
    return true;
}

// The word whose tag starts at at ('<'), and where its "</word>" ends; false when none starts
// there.
bool WordAt(const std::string& xml, size_t at, std::string (&fields)[5], size_t& end) {
    static const char* const kPrefixes[] = {"<word xMin=\"", "\" yMin=\"", "\" xMax=\"",
                                            "\" yMax=\""};
    for (int field = 0; field < 4; ++field)
        if (!FieldAt(xml, at, kPrefixes[field], fields[field]))
            return false;
    if (xml.compare(at, 2, "\">") != 0)
        return false;
    const size_t text = at + 2;
    const size_t close = xml.find('<', text);
    if (close == std::string::npos || xml.compare(close, 7, "</word>") != 0)
        return false;
    fields[4].assign(xml, text, close - text);
    end = close + 7;
    return true;
}

std::vector<PlacedWord> WordsOfXml(const std::string& xml) {
    std::vector<PlacedWord> words;
    int page = 0;
    if (sWordsByPattern) {
        const testregex::Regex tag("<page |<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" "
                                   "xMax=\"([^\"]+)\" yMax=\"([^\"]+)\">([^<]*)</word>");
        for (const testregex::Match& matched : tag.FindAll(xml)) {
            if (matched[1].length() == 0) {
                ++page;
                continue;
            }
            words.push_back({page, matched[5], std::stod(matched[1]), std::stod(matched[2]),
                             std::stod(matched[3]), std::stod(matched[4])});
        }
    } else {
        std::string fields[5];
        for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at)) {
            size_t end = 0;
            if (xml.compare(at, 6, "<page ") == 0) {
                ++page;
                at += 6;
            } else if (WordAt(xml, at, fields, end)) {
                words.push_back({page, fields[4], std::stod(fields[0]), std::stod(fields[1]),
                                 std::stod(fields[2]), std::stod(fields[3])});
                at = end;
            } else {
                ++at;
            }
        }
    }
    std::sort(words.begin(), words.end());
    return words;
}

std::vector<PlacedWord> PlacedWords(const std::string& file, bool original) {
    std::string xml;
    ToolAnswer("timeout 60 prlimit --cpu=6 pdftotext -q -bbox '" + file + "' - 2>/dev/null", file,
               original, "pdftotext -v", &xml);
    return WordsOfXml(xml);
}

// The words as the pattern reads them and as the walk by hand does, for one text.
void ExpectWordsAlike(const std::string& xml) {
    sWordsByPattern = true;
    const std::vector<PlacedWord> expected = WordsOfXml(xml);
    sWordsByPattern = false;
    const std::vector<PlacedWord> walked = WordsOfXml(xml);
    ASSERT_EQ(walked.size(), expected.size());
    for (size_t i = 0; i < walked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walked[i].page, expected[i].page);
        EXPECT_EQ(walked[i].text, expected[i].text);
        EXPECT_EQ(walked[i].xMin, expected[i].xMin);
        EXPECT_EQ(walked[i].yMin, expected[i].yMin);
        EXPECT_EQ(walked[i].xMax, expected[i].xMax);
        EXPECT_EQ(walked[i].yMax, expected[i].yMax);
    }
}

TEST_F(GtxMergeIntoTextLinesVisitorTest, WalkedWordsAreThoseOfThePattern) {
    const std::string word = "<word xMin=\"1.5\" yMin=\"-2\" xMax=\"3.25\" yMax=\"4\">";
    const char* const cases[] = {
        "",
        "<page width=\"1\">",
        "<page><page\n<pages ",
        "<page w>\n<word xMin=\"1.5\" yMin=\"-2\" xMax=\"3.25\" yMax=\"4\">Hi</word>\n"
        "<page w>\n<word xMin=\"0\" yMin=\"1\" xMax=\"2\" yMax=\"3\">Hi</word>",
        // A field without a value, a field out of order, a missing close, text holding '<'.
        "<word xMin=\"\" yMin=\"1\" xMax=\"2\" yMax=\"3\">a</word>",
        "<word yMin=\"1\" xMin=\"1\" xMax=\"2\" yMax=\"3\">a</word>",
        "<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3\">a",
        "<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3\">a<b</word>",
        "<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3\">a</wordy>",
        "<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3\" >a</word>",
        "<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3",
        // An empty word, words side by side, a broken tag before a whole one.
        "<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3\"></word>",
        "<word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3\">a</word><word xMin=\"5\" "
        "yMin=\"1\" xMax=\"6\" yMax=\"3\">a</word>",
        "<word xMin=\"9\" <word xMin=\"1\" yMin=\"1\" xMax=\"2\" yMax=\"3\">&amp;</word>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ExpectWordsAlike(text);
    }
    ExpectWordsAlike(word + "x</word>");
    // pdftotext's own XML of pages of text.
    for (const char* file : {"three-words.pdf", "characters.pdf"}) {
        SCOPED_TRACE(file);
        const std::string xml = Shell("pdftotext -bbox '" + Fixture(file) + "' -");
        ASSERT_NO_FATAL_FAILURE(ExpectWordsAlike(xml));
        EXPECT_GE(WordsOfXml(xml).size(), 3u);
    }
}

// The sum of a file's text-showing operations over its pages; -1 when the counts do not read as
// numbers (the counting script failed).
int SumOfShows(const std::string& counts) {
    int sum = 0;
    std::istringstream in(counts);
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        char* end = nullptr;
        const long count = std::strtol(line.c_str(), &end, 10);
        if (end == line.c_str() || *end != 0)
            return -1;
        sum += static_cast<int>(count);
    }
    return sum;
}

// How `qpdf --check` judges a file: 0 accepted, 1 with warnings, 2 with errors. Asked in the form
// the other corpus tests ask it, so that an original's answer is computed once for all.
int QpdfCheckGrade(const std::string& file, bool original) {
    std::string ignored;
    const int status =
        ToolAnswer("qpdf --check '" + file + "' 2>&1", file, original, "qpdf --version", &ignored);
    return status == 0 ? 0 : status == 3 ? 1 : 2;
}

// The number a tool printed; NaN when it printed none.
double PrintedNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? std::nan("") : value;
}

// Whether the two renders of a page are the same picture, byte for byte, so that no pixel is off
// and the comparison need not run: most merged pages render exactly as their originals, and
// writing their pictures out and reading them into Python again took a tenth of the test's time.
// A page a tool could not render is never the same picture. With sCompareSamePictures the
// comparison runs for them too.
bool sCompareSamePictures = false;

bool NoPixelOff(const std::string& before, const std::string& after) {
    return !sCompareSamePictures && !before.empty() && before == after;
}

// The pages of a file whose renders are compared, from the first.
constexpr int kMaxRenderedPages = 20;

// The most bytes of picture paths one run of the render comparison is given before it runs: its
// command line is one argument of the shell, which may hold 128 KB.
constexpr size_t kRenderPairsPerRun = 64 * 1024;

// The error of a document whose permissions forbid changing it.
constexpr int32_t kNoPermission = 1122100;

// How far the merged file is compared with its original where the full comparison cannot hold.
enum class MergeCheck {
    // The same words at the same places, renders within the bound, no more text shows.
    kAll,
    // pdftotext builds other words of the same characters: its text in reading order is the
    // same once the white space is taken out; renders and shows as for every file.
    kTextWithoutSpaces,
    // As kTextWithoutSpaces, where pdftotext's reading order changes with the words: the
    // characters of all words together are the same.
    kCharacters,
    // The same words starting at the same places (0.05); their ends move with the average
    // spacing, as in kTextWithoutSpaces.
    kStarts,
    // Renders compared by mutool instead of pdftoppm.
    kMutoolRender,
    // Neither the original nor the output reads alike in the tools: only the merge's run and
    // the qpdf check.
    kRunOnly,
};

struct MergeKnown {
    const char* file;
    MergeCheck check;
    const char* reason;
};

const MergeKnown kMergeKnown[] = {
    // Kept texts take the line's average character spacing as "Tc" with adjustments between
    // the glyphs that keep every glyph in place (0 pixels off); pdftotext builds its words from
    // the glyphs' advance boxes, which the spacing shrinks or widens, so it breaks or joins
    // words elsewhere ("2013" read as "201 3").
    {"pdfjs/bigboundingbox.pdf", MergeCheck::kTextWithoutSpaces,
     "average spacing moves word breaks"},
    {"pdfjs/issue16263.pdf", MergeCheck::kTextWithoutSpaces, "average spacing moves word breaks"},
    // The same in right-to-left text: its words read in another order.
    {"pdfjs/ThuluthFeatures.pdf", MergeCheck::kCharacters,
     "average spacing moves right-to-left word breaks"},
    // The same: a glyph that pdftotext read 19.2 wide (its own spacing) ends 3.8 behind its
    // start under the line's average spacing.
    {"pdfjs/issue7426.pdf", MergeCheck::kStarts, "average spacing moves word ends"},
    // pdftotext's word building follows the content order, which the merge rewrites: "x," and
    // "y," become two words each at the same places.
    {"pdfjs/canvas.pdf", MergeCheck::kTextWithoutSpaces, "words follow the content order"},
    // A string split across two content streams: the reader takes the second part as a text of
    // its own where the first one started (as every write-back does).
    {"qpdf/split-content-stream.pdf", MergeCheck::kTextWithoutSpaces,
     "string split across streams"},
    // Glyphs under a horizontal scaling of 99.98 %: pdftoppm places the glyphs of one show of
    // many glyphs half a pixel off those of single-glyph shows at the same places (2 % of the
    // pixels); mutool and Ghostscript draw both alike.
    {"pdfjs/bug1627427_reduced.pdf", MergeCheck::kMutoolRender, "pdftoppm under Tz"},
    // Type 3 glyphs ("d1") with graphics states of their own: pdftoppm paints them otherwise
    // once their texts are rewritten, mutool draws both alike (as every write-back does).
    {"pdfjs/issue19634.pdf", MergeCheck::kMutoolRender, "d1 glyphs with their own states"},
    // The update frees the page's content object: qpdf and our reader read the content as
    // null, pdftotext still reads the freed object's word.
    {"qpdf/incremental-3.pdf", MergeCheck::kRunOnly, "freed content object"},
    // Page trees qpdf rejects (a null page, a loop): the tools read other pages than we do.
    {"qpdf/minimal-linearize-pass1.pdf", MergeCheck::kRunOnly, "page tree with a null page"},
    {"qpdf/pages-loop.pdf", MergeCheck::kRunOnly, "page tree with a loop"},
};

MergeCheck CheckOf(const std::string& path) {
    for (const MergeKnown& known : kMergeKnown) {
        const std::string file(known.file);
        if (path.size() >= file.size() &&
            path.compare(path.size() - file.size(), std::string::npos, file) == 0) {
            std::printf("%s: compared less (%s)\n", known.file, known.reason);
            return known.check;
        }
    }
    return MergeCheck::kAll;
}

// The words of the output that match the original's: for every original word, an unmatched one
// on the same page with the same text whose box lies within 0.05 (the nearest); the words
// without a match come back as text.
std::string UnmatchedWords(const std::vector<PlacedWord>& before,
                           const std::vector<PlacedWord>& after, bool ends) {
    // The output's words by page and text, each list in the output's order: a word is looked
    // for among those alone, as a walk over all of them would find it (pages of thousands of
    // words made this a quadratic walk).
    std::map<std::pair<int, std::string>, std::vector<size_t>> candidates;
    for (size_t i = 0; i < after.size(); ++i)
        candidates[{after[i].page, after[i].text}].push_back(i);
    const std::vector<size_t> none;
    std::vector<char> used(after.size(), 0);
    std::string unmatched;
    for (const PlacedWord& word : before) {
        size_t best = after.size();
        double bestDistance = 0.05;
        const auto found = candidates.find({word.page, word.text});
        for (const size_t i : found == candidates.end() ? none : found->second) {
            const PlacedWord& other = after[i];
            if (used[i])
                continue;
            const double distance = std::max({std::fabs(other.xMin - word.xMin),
                                              ends ? std::fabs(other.xMax - word.xMax) : 0.0,
                                              std::fabs(other.yMin - word.yMin)});
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        if (best == after.size()) {
            if (unmatched.size() < 400)
                unmatched += "\"" + word.text + "\" at " + std::to_string(word.xMin) + " " +
                             std::to_string(word.yMin) + "; ";
            continue;
        }
        used[best] = 1;
    }
    return unmatched;
}

// Whether the file opens and saves without any run.
bool SavesUnchanged(const std::string& path, const std::string& output) {
    try {
        GODocument document(pikepdffixtures::PathOf(path));
        document.SetSavePath(pikepdffixtures::PathOf(output + "-unchanged.pdf"));
        document.Save(nullptr);
        return true;
    } catch (const GException&) {
        return false;
    }
}

// pdftotext's text in reading order without its white space.
std::string TextWithoutSpaces(const std::string& file, bool original) {
    std::string text;
    ToolAnswer("timeout 60 prlimit --cpu=6 pdftotext -q '" + file + "' - 2>/dev/null", file,
               original, "pdftotext -v", &text);
    text.erase(
        std::remove_if(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\n' || c == '\f' || c == '\t'; }),
        text.end());
    return text;
}

// The number of pages pdfinfo reads; 0 when it reads none. For a corpus file the answer is the
// one the page geometry tests ask of pdfinfo -box, which prints the same "Pages:" line.
int PageCount(const std::string& file, bool original) {
    std::string info;
    ToolAnswer(original ? pdfinfopages::PdfinfoBoxesCommand(file)
                        : "timeout 30 prlimit --cpu=5 pdfinfo '" + file + "' 2>/dev/null",
               file, original, "pdfinfo -v", &info);
    const size_t at = info.find("\nPages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 7);
}

// The characters of all words, sorted.
std::string SortedCharacters(const std::vector<PlacedWord>& words) {
    std::string characters;
    for (const PlacedWord& word : words)
        characters += word.text;
    std::sort(characters.begin(), characters.end());
    return characters;
}

// Pictures taken as the same without the comparison are those in which it finds no pixel off.
TEST_F(GtxMergeIntoTextLinesVisitorTest, SamePicturesAreThoseWithNoPixelOff) {
    const std::string white = "P6 2 1 255\n" + std::string(6, '\xff');
    std::string faint = white;
    faint.back() = '\xf0';
    std::string dark = white;
    dark.back() = '\x10';
    const std::string wide = "P6 3 1 255\n" + std::string(9, '\xff');
    struct Case {
        const char* name;
        std::string before, after;
    };
    const Case cases[] = {
        {"the same picture", white, white},    {"one channel off a little", white, faint},
        {"one channel off much", white, dark}, {"another size", white, wide},
        {"no picture on either side", "", ""}, {"no picture after", white, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Fixture("same-before.ppm");
        const std::string after = Fixture("same-after.ppm");
        std::ofstream(before, std::ios::binary) << c.before;
        std::ofstream(after, std::ios::binary) << c.after;
        const double off = PrintedNumber(
            Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/render_difference.py --pictures --threshold 24 '" +
                  before + "' '" + after + "'"));
        if (NoPixelOff(c.before, c.after))
            EXPECT_EQ(off, 0.0);
        // Pictures taken as the same are the same.
        EXPECT_EQ(NoPixelOff(c.before, c.after), !c.before.empty() && c.before == c.after);
    }
    sCompareSamePictures = true;
    EXPECT_FALSE(NoPixelOff(white, white));
    sCompareSamePictures = false;
}

TEST_F(GtxMergeIntoTextLinesVisitorTest, CorpusTextStaysWithNoMoreTextShows) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdftoppm", "mutool", "pdfinfo");
    constexpr off_t kMaxFileSize = 300 * 1024;
    int files = 0;
    int showsBefore = 0;
    int showsAfter = 0;
    const std::vector<std::string> corpusFiles = testtools::SmallCorpusPdfs(kMaxFileSize);
    const auto textOf = [](const std::string& path, std::string& text) {
        return ToolAnswer("timeout 30 prlimit --cpu=6 pdftotext -q -raw '" + path +
                              "' - 2>/dev/null",
                          path, true, "pdftotext -v", &text) == 0 &&
               text.find_first_not_of(" \n\f") != std::string::npos;
    };
    // pikepdf's counts of the originals' text shows, for the files with text: those the cache does
    // not hold yet from a few runs of the script over several files.
    const std::string countScript =
        QZV_SOURCE_DIR "/tests/visitors/textedit/fixtures/count_text_shows.py";
    const std::string forked = QZV_SOURCE_DIR "/tests/forked_answers.py";
    const std::string pikepdfVersion =
        std::string(pikepdffixtures::kPython) + " -c 'import pikepdf; print(pikepdf.__version__)'";
    const auto countRequest = [&](const std::string& path) {
        return referencecache::Request{std::string(pikepdffixtures::kPython) + " " + countScript +
                                           " " + referencecache::ShellQuoted(path) + " 2>/dev/null",
                                       {countScript, forked, path}};
    };
    // The files with text, asked once: a file pdftotext takes too long over is not kept in the
    // cache, and would be waited for again.
    std::vector<std::string> withText;
    {
        std::vector<referencecache::Request> requests;
        for (const std::string& path : corpusFiles) {
            std::string text;
            if (textOf(path, text)) {
                withText.push_back(path);
                requests.push_back(countRequest(path));
            }
        }
        std::vector<std::string> counts;
        referencecache::RunEach(
            requests, pikepdfVersion,
            [&](const std::vector<size_t>& indices) {
                std::vector<std::vector<std::string>> lists;
                for (const size_t i : indices)
                    lists.push_back({withText[i]});
                return referencecache::ForkedAnswersCommand(pikepdffixtures::kPython, forked,
                                                            countScript, lists) +
                       " 2>/dev/null";
            },
            4, counts);
    }
    // The outputs whose text shows pikepdf counts once the merges are done, with the count of
    // their originals (-1 where pikepdf does not open the original).
    struct CountedOutput {
        std::string path;
        std::string output;
        int showsBefore;
    };
    std::vector<CountedOutput> outputs;
    // The renders of the files merged so far, compared in one run of the comparison over the
    // pairs of several files (one start of Python and Pillow instead of one per file): each file
    // with its pairs of pictures and the pages they show.
    struct ComparedRenders {
        std::string path;
        std::string pairs;
        std::vector<int> pages;
    };
    std::vector<ComparedRenders> comparedRenders;
    size_t renderPairs = 0;
    const auto compareRenders = [&] {
        std::string pairs;
        for (const ComparedRenders& file : comparedRenders)
            pairs += file.pairs;
        std::istringstream lines(
            comparedRenders.empty()
                ? std::string()
                : Shell(std::string(pikepdffixtures::kPython) +
                        " " QZV_SOURCE_DIR "/tests/render_difference.py --pictures --threshold 24" +
                        pairs));
        for (const ComparedRenders& file : comparedRenders) {
            SCOPED_TRACE(file.path);
            size_t compared = 0;
            for (std::string line; compared < file.pages.size() && std::getline(lines, line);
                 ++compared)
                EXPECT_LE(PrintedNumber(line), 0.01) << "page " << file.pages[compared];
            EXPECT_EQ(compared, file.pages.size());
        }
        std::string rest;
        EXPECT_FALSE(std::getline(lines, rest)) << "a share beyond the pages compared: " << rest;
        comparedRenders.clear();
        renderPairs = 0;
    };
    // The tools' answers about the corpus files come from the reference cache; those about the
    // outputs are asked anew.
    for (const std::string& path : withText) {
        if (renderPairs > kRenderPairsPerRun)
            compareRenders();
        SCOPED_TRACE(path);
        const std::string output = Fixture("corpus-" + std::to_string(files) + ".pdf");
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(path));
        } catch (const GException&) {
            // Files the reader refuses (encryption it does not support) have nothing to merge.
            std::printf("%s: not read\n", path.c_str());
            continue;
        }
        try {
            const GtxMergeIntoTextLinesVisitor merge;
            Entries entries;
            runlistfixture::Expand({&merge}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            RunListTest::Run(entries, *document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
        } catch (const GException& error) {
            // Encrypted files whose permissions forbid changes refuse the edit, as they must.
            if (error.GetErrorId() == kNoPermission) {
                std::printf("%s: permissions forbid changes\n", path.c_str());
                continue;
            }
            ADD_FAILURE() << "the merge failed: "
                          << GString::ToStdString(error.GetFullMessageText(), GUtf8EncodingGet());
            continue;
        }
        try {
            document->SetSavePath(pikepdffixtures::PathOf(output));
            document->Save(nullptr);
        } catch (const GException&) {
            // A file the writer refuses without the merge too (an owner password it cannot
            // keep, a cross-reference it cannot rewrite) has no output to compare.
            document.reset();
            EXPECT_FALSE(SavesUnchanged(path, output)) << "saved without the merge only";
            std::printf("%s: not saved, with or without the merge\n", path.c_str());
            continue;
        }
        document.reset();
        ++files;
        const MergeCheck check = CheckOf(path);
        // qpdf accepts the output when it accepts the original, and finds it no worse otherwise
        // (damaged corpus files keep what the merge does not touch).
        EXPECT_LE(QpdfCheckGrade(output, false), QpdfCheckGrade(path, true));
        if (check == MergeCheck::kRunOnly)
            continue;
        // The same words at the same places (the order of pdftotext's raw text follows the
        // content, which the merge rewrites).
        const std::vector<PlacedWord> wordsBefore = PlacedWords(path, true);
        const std::vector<PlacedWord> wordsAfter = PlacedWords(output, false);
        if (check == MergeCheck::kTextWithoutSpaces) {
            EXPECT_EQ(TextWithoutSpaces(output, false), TextWithoutSpaces(path, true));
        } else if (check == MergeCheck::kCharacters) {
            EXPECT_EQ(SortedCharacters(wordsAfter), SortedCharacters(wordsBefore));
        } else {
            EXPECT_EQ(wordsAfter.size(), wordsBefore.size());
            EXPECT_EQ(UnmatchedWords(wordsBefore, wordsAfter, check != MergeCheck::kStarts), "");
        }
        // The pages render alike (the first kMaxRenderedPages): at most 1 % of the pixels off by
        // more than 24 of 255. One file is rendered at 37 dpi instead of 36: its text sits under
        // 0.24 and 4.16667 scales (1.0000008 together), which the merged text's matrix writes as
        // 1, so that its baselines move by 0.0002 pt, onto the other side of a pixel edge at 36
        // dpi (1.6 % of the pixels off there, 0 at 37 dpi).
        const int pageCount = PageCount(path, true);
        EXPECT_EQ(PageCount(output, false), pageCount);
        if (pageCount > 0) {
            const bool onPixelEdge =
                path.find("pdfjs/ShowText-ShadingPattern.pdf") != std::string::npos;
            const std::string dpi = onPixelEdge ? "37" : "36";
            std::string pairs;
            const int rendered = std::min(pageCount, kMaxRenderedPages);
            const std::string tool = check == MergeCheck::kMutoolRender ? "mutool" : "pdftoppm";
            // The original's pages come from the reference cache (those not there yet from runs
            // of the tool over several pages); the output's from one run of the tool over its
            // pages.
            std::vector<int> numbers;
            for (int page = 1; page <= rendered; ++page)
                numbers.push_back(page);
            const std::map<int, std::string> renders =
                referencerenders::RenderWrittenPages(tool, output, numbers, std::stoi(dpi));
            const std::map<int, std::string> originals =
                referencerenders::RenderOriginalPages(tool, path, numbers, std::stoi(dpi));
            std::vector<int> compared;
            for (int page = 1; page <= rendered; ++page) {
                const std::string* const pictures[] = {&originals.at(page), &renders.at(page)};
                const char* const tags[] = {"-before-", "-after-"};
                for (int side = 0; side < 2; ++side)
                    EXPECT_FALSE(pictures[side]->empty())
                        << tool << " does not render page " << page << tags[side];
                if (NoPixelOff(*pictures[0], *pictures[1]))
                    continue;
                for (int side = 0; side < 2; ++side) {
                    const std::string file = output + tags[side] + std::to_string(page) + ".ppm";
                    std::ofstream(file, std::ios::binary) << *pictures[side];
                    pairs += " '" + file + "'";
                }
                compared.push_back(page);
            }
            if (!compared.empty())
                comparedRenders.push_back({path, pairs, compared});
            renderPairs += pairs.size();
        }
        // pikepdf opens some damaged originals only after the writer has mended them.
        std::string countsBefore;
        const referencecache::Request count = countRequest(path);
        const int a =
            referencecache::Run(count.command, count.inputs, pikepdfVersion, &countsBefore) == 0
                ? SumOfShows(countsBefore)
                : -1;
        if (a < 0)
            std::printf("%s: pikepdf does not open the original\n", path.c_str());
        outputs.push_back({path, output, a});
    }
    compareRenders();
    // pikepdf's counts of the outputs' text shows, from one run of the script over all of them
    // (one start of Python and pikepdf instead of one per file); an output that run gives no
    // answer for is counted on its own, where a failure of the script fails the test.
    std::vector<std::vector<std::string>> lists;
    for (const CountedOutput& counted : outputs)
        lists.push_back({counted.output});
    std::vector<std::pair<size_t, std::pair<int, std::string>>> answers;
    if (!lists.empty()) {
        std::string text;
        referencecache::detail::Run(referencecache::ForkedAnswersCommand(
                                        pikepdffixtures::kPython, forked, countScript, lists) +
                                        " 2>/dev/null",
                                    text);
        referencecache::detail::BatchAnswers(text, lists.size(), answers);
    }
    std::vector<const std::string*> countsAfter(outputs.size(), nullptr);
    for (const auto& answer : answers)
        if (answer.second.first == 0)
            countsAfter[answer.first] = &answer.second.second;
    for (size_t i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(outputs[i].path);
        const int b = SumOfShows(countsAfter[i] ? *countsAfter[i] : Shows(outputs[i].output));
        const int a = outputs[i].showsBefore;
        if (a < 0)
            continue;
        EXPECT_LE(b, a);
        showsBefore += a;
        showsAfter += b;
    }
    std::printf("merge into text lines over %d corpus files: %d text shows before, %d after\n",
                files, showsBefore, showsAfter);
    EXPECT_GT(files, 0);
}

} // namespace gtxmergeintotextlinesvisitortest
