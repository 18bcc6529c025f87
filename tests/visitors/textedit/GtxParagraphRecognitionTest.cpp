#include "visitors/textedit/GtxParagraphRecognition.h"

#include "model/GOLibraryStartup.h"
#include "model/elements/GOText.h"
#include "tests/model/TextTestFonts.h"
#include "visitors/textedit/GtxTextBlock.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One line per row: its left and right edge, its baseline y, size and first word width; each
// line is one item without a text object, 8 units of cap height.
struct LineSpec {
    double left;
    double right;
    double y;
    double size = 10;
    double firstWord = 1e9;
    GOTextBase* text = nullptr;
};

class LinesOfItems {
public:
    explicit LinesOfItems(const std::vector<LineSpec>& specs) {
        for (const LineSpec& s : specs) {
            const double space = s.firstWord < 1e8 ? s.left + s.firstWord : s.right;
            mItems.push_back(std::make_unique<GtxTextInfo>(
                s.text, GMatrix(), GPointBase<double>(s.left, s.y),
                GPointBase<double>(s.right, s.y), GPointBase<double>(space, s.y), s.size, 8, s.size,
                -2, 0, 0, 0, 1));
            GTable<GtxTextInfo*> items;
            items.Append(mItems.back().get());
            mLines.Append(new GtxTextRecognitionLine(items, 1));
        }
    }
    ~LinesOfItems() { mLines.DeleteAll(); }
    LinesOfItems(const LinesOfItems&) = delete;
    LinesOfItems& operator=(const LinesOfItems&) = delete;

    GtxLineGroup All() const {
        GtxLineGroup group(mLines);
        group.FillIndexes(0, mLines.GetCount() - 1);
        return group;
    }
    GtxTextRecognitionLine* Line(int32_t i) const { return mLines[i]; }

private:
    std::vector<std::unique_ptr<GtxTextInfo>> mItems;
    GTable<GtxTextRecognitionLine*> mLines;
};

std::vector<std::vector<int32_t>> IndexesOf(const std::vector<GtxLineGroup>& groups) {
    std::vector<std::vector<int32_t>> out;
    for (const GtxLineGroup& g : groups) {
        out.emplace_back();
        for (int32_t i = 0; i < g.GetCount(); ++i)
            out.back().push_back(g.GetIndex(i));
    }
    return out;
}

using Groups = std::vector<std::vector<int32_t>>;

TEST(GtxParagraphRecognitionTest, GroupByVerticalGap) {
    // Lines 10 high; gaps between boxes 11, 11, 19: a run continues while the gap is at most
    // twice factor times the height.
    LinesOfItems lines({{0, 100, 100}, {0, 100, 79}, {0, 100, 58}, {0, 100, 29}});
    struct {
        double factor;
        Groups expected;
    } const cases[] = {
        {0.5, {{0}, {1}, {2}, {3}}},
        {0.6, {{0, 1, 2}, {3}}},
        {0.864, {{0, 1, 2}, {3}}},
        {1.0368, {{0, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        std::vector<GtxLineGroup> out;
        GroupByVerticalGap(lines.All(), c.factor, out);
        EXPECT_EQ(IndexesOf(out), c.expected);
    }
}

TEST(GtxParagraphRecognitionTest, ALineAboveTheReferenceDoesNotContinueTheRun) {
    LinesOfItems lines({{0, 100, 100}, {0, 100, 120}, {0, 100, 90}});
    std::vector<GtxLineGroup> out;
    GroupByVerticalGap(lines.All(), 0.5, out);
    // The second line lies above the first; the third continues from the first, and the run
    // takes the line between them.
    EXPECT_EQ(IndexesOf(out), (Groups{{0, 1, 2}}));
}

TEST(GtxParagraphRecognitionTest, SplitIntoColumns) {
    struct {
        const char* name;
        std::vector<LineSpec> lines;
        Groups expected;
    } const cases[] = {
        {"two columns",
         {{0, 100, 100}, {120, 220, 100}, {0, 90, 86}, {120, 200, 86}},
         {{0, 2}, {1, 3}}},
        {"a wide line bridges them", {{0, 100, 100}, {120, 220, 100}, {0, 220, 86}}, {{0, 1, 2}}},
        {"touching extents overlap", {{0, 100, 100}, {100, 200, 86}}, {{0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinesOfItems lines(c.lines);
        std::vector<GtxLineGroup> out;
        SplitIntoColumns(lines.All(), out);
        EXPECT_EQ(IndexesOf(out), c.expected);
    }
}

TEST(GtxParagraphRecognitionTest, SegmentBlocksChoosesTheFactorWhereTheCountDrops) {
    struct {
        const char* name;
        std::vector<LineSpec> lines;
        Groups expected;
    } const cases[] = {
        // Counts 8, 2, 2, 2, 2: the factor 0.6 halves them; each run of four then stays whole.
        {"two paragraphs apart",
         {{0, 100, 300},
          {0, 100, 279},
          {0, 100, 258},
          {0, 100, 237},
          {0, 100, 180},
          {0, 100, 159},
          {0, 100, 138},
          {0, 100, 117}},
         {{0, 1, 2, 3}, {4, 5, 6, 7}}},
        // Counts 3, 1, 1, 1, 1: 1 is not below 3 / 2, so the lines fall apart.
        {"three lines under integer halving",
         {{0, 100, 300}, {0, 100, 279}, {0, 100, 258}},
         {{0}, {1}, {2}}},
        {"two columns side by side",
         {{0, 100, 300}, {120, 220, 300}, {0, 100, 290}, {120, 220, 290}},
         {{0, 2}, {1, 3}}},
        {"one line", {{0, 100, 300}}, {{0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinesOfItems lines(c.lines);
        std::vector<GtxLineGroup> out;
        SegmentBlocks(lines.All(), out);
        EXPECT_EQ(IndexesOf(out), c.expected);
    }
}

struct Marks {
    int32_t state;
    int32_t alignment;
};

void ExpectMarks(const LinesOfItems& lines, const std::vector<Marks>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_EQ(lines.Line(static_cast<int32_t>(i))->GetParagraphState(), expected[i].state);
        if (expected[i].state == 1) {
            EXPECT_EQ(lines.Line(static_cast<int32_t>(i))->GetAlignment(), expected[i].alignment);
        }
    }
}

TEST(GtxParagraphRecognitionTest, MarkParagraphs) {
    struct {
        const char* name;
        std::vector<LineSpec> lines;
        std::vector<Marks> expected;
    } const cases[] = {
        {"a single line ends a left paragraph", {{0, 100, 100}}, {{1, 0}}},
        // B = 2, h = 5.28 + first word: 60 + 15.28 + 2 < 100 -- the short word would have
        // fitted on the second line, so that line ends the paragraph.
        {"a short first word breaks a left paragraph",
         {{0, 100, 100}, {0, 60, 86}, {0, 90, 72, 10, 10}},
         {{0, 0}, {1, 0}, {1, 0}}},
        {"a long first word keeps a left paragraph",
         {{0, 100, 100}, {0, 60, 86}, {0, 90, 72, 10, 50}},
         {{0, 0}, {0, 0}, {1, 0}}},
        {"right edges equal make a right paragraph",
         {{0, 100, 100}, {30, 100, 86}, {20, 101, 72}},
         {{0, 0}, {0, 0}, {1, 2}}},
        {"centres equal make a centred paragraph",
         {{0, 100, 100}, {20, 80, 86}, {10, 90, 72}},
         {{0, 0}, {0, 0}, {1, 1}}},
        {"equal edges on both sides are justified",
         {{0, 100, 100}, {0, 100, 86}, {0, 100, 72}},
         {{0, 0}, {0, 0}, {1, 3}}},
        {"a size change starts a paragraph whatever the edges",
         {{0, 100, 100}, {0, 100, 86, 12}, {0, 100, 70, 12}},
         {{1, 0}, {0, 0}, {1, 3}}},
        {"a size within a tenth does not", {{0, 100, 100}, {0, 100, 86, 10.9}}, {{0, 0}, {1, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinesOfItems lines(c.lines);
        MarkParagraphs(lines.All());
        ExpectMarks(lines, c.expected);
    }
}

TEST(GtxParagraphRecognitionTest, BuildParagraphsMakesOneBlockPerParagraph) {
    LinesOfItems lines({{0, 100, 100}, {0, 60, 86}, {0, 90, 72, 10, 10}, {0, 70, 58}});
    GTable<GtxTextBlock*> blocks;
    BuildParagraphs(lines.All(), blocks);
    ASSERT_EQ(blocks.GetCount(), 2);
    ASSERT_EQ(blocks[0]->GetLines().GetCount(), 2);
    EXPECT_EQ(blocks[0]->GetLines()[0], lines.Line(0));
    EXPECT_EQ(blocks[0]->GetAlignment(), 0);
    EXPECT_EQ(lines.Line(1)->GetParagraphState(), 2);
    ASSERT_EQ(blocks[1]->GetLines().GetCount(), 2);
    EXPECT_EQ(blocks[1]->GetLines()[1], lines.Line(3));
    EXPECT_EQ(lines.Line(3)->GetParagraphState(), 2);
    blocks.DeleteAll();

    LinesOfItems single({{0, 100, 100}});
    BuildParagraphs(single.All(), blocks);
    ASSERT_EQ(blocks.GetCount(), 1);
    EXPECT_EQ(blocks[0]->GetAlignment(), 0);
    EXPECT_EQ(single.Line(0)->GetParagraphState(), 2);
    blocks.DeleteAll();
}

// A stand-in font under a name of its own.
class ParagraphFont : public texttestfonts::StandInSimpleFont {
public:
    explicit ParagraphFont(const char* name) : mName(name) {}
    bool GetFontNameBytes(GBuffer& out, bool) override {
        out = GBuffer(mName.c_str());
        return false;
    }

private:
    std::string mName;
};

TEST(GtxParagraphRecognitionFontTest, AFontChangeStartsAParagraph) {
    ASSERT_TRUE(GOLibraryStartup());
    {
        GSharedObject<ParagraphFont> serif(new ParagraphFont("Serif"));
        GSharedObject<ParagraphFont> sans(new ParagraphFont("Sans"));
        GOText texts[3];
        ParagraphFont* fonts[3] = {serif.Get(), sans.Get(), sans.Get()};
        for (int i = 0; i < 3; ++i) {
            texts[i].SetFontResource(fonts[i]);
            texts[i].SetFontSize(10);
            texts[i].AppendSegment(GBuffer("abc"), GMatrix());
        }
        LinesOfItems lines({{0, 100, 100, 10, 1e9, &texts[0]},
                            {0, 100, 86, 10, 1e9, &texts[1]},
                            {0, 100, 72, 10, 1e9, &texts[2]}});
        MarkParagraphs(lines.All());
        ExpectMarks(lines, {{1, 0}, {0, 0}, {1, 3}});
    }
    GOLibraryShutdown();
}

} // namespace
