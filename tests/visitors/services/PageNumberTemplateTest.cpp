// Page-number templates: digit runs found across texts, and numbers rendered in place of one
// run with the following texts moved by the change in width.
#include "visitors/services/PageNumberTemplate.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "tests/model/FontResourceTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace pagenumbertemplatetest {

using fontresourcetest::Name;
using fontresourcetest::Number;

// Font size shared by the test texts. The widths below are in thousandths of it, so at size 10 a
// digit advances 556 * 10 / 1000 = 5.56 units, a blank 2.78 and a letter 5.
constexpr double kSize = 10;
constexpr double kDigitWidth = 556; // the Widths entry of every digit
constexpr double kBlankWidth = 278;
constexpr double kLetterWidth = 500;

// Turns a GString into UTF-8 bytes, so that expectations compare with plain literals and failures
// print readable text.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// A failed extraction is recorded with EXPECT_TRUE, since the ASSERT macros cannot be used in a
// function that returns a value. The caller then still gets whatever `out` holds.
std::string UnicodeOf(const GOText& text) {
    GString out;
    EXPECT_TRUE(text.GetUnicodeText(out));
    return Utf8(out);
}

class PageNumberTemplateTest : public ::testing::Test {
protected:
    // The document must exist before the font, because WinAnsiFont() builds its objects in
    // mDocument. Each test gets a new pair, and a null font fails here, which keeps the test body
    // from running.
    void SetUp() override {
        mDocument = std::make_unique<GODocument>(true);
        mFont = WinAnsiFont();
        ASSERT_NE(mFont, nullptr);
    }

    // A Type 1 font with WinAnsi codes and a Widths array for 32..122: digits 556, the blank
    // 278, everything else 500 units.
    GOFontResource* WinAnsiFont() {
        const GADoc doc = mDocument->GetPDFDoc();
        const GADict font(doc, GAObjectImp::kCreateIndirect);
        font.Put("Type", Name(doc, "Font"));
        font.Put("Subtype", Name(doc, "Type1"));
        font.Put("BaseFont", Name(doc, "Helvetica"));
        font.Put("FirstChar", Number(doc, 32));
        font.Put("LastChar", Number(doc, 122));
        const GAArray widths(doc, GAObjectImp::kCreateDirect);
        // Entries are appended in code order from FirstChar to LastChar, 122 - 32 + 1 = 91 of
        // them, so the entry for a code sits at index code - 32. A change to either bound has to
        // be made in the loop and in the dictionary alike, or the widths shift against their
        // characters.
        for (int code = 32; code <= 122; ++code)
            widths.Append(Number(doc, code == ' '                    ? kBlankWidth
                                      : (code >= '0' && code <= '9') ? kDigitWidth
                                                                     : kLetterWidth));
        font.Put("Widths", widths);
        font.Put("Encoding", Name(doc, "WinAnsiEncoding"));
        // The cast gives null if the factory returns null or another kind of resource, and SetUp()
        // checks for that.
        return dynamic_cast<GOFontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
    }

    // Texts of size 10 at the given x positions on the line y = 700.
    std::shared_ptr<const PageNumberTemplate::Texts>
    Texts(const std::vector<std::pair<std::string, double>>& pieces) {
        auto texts = std::make_shared<PageNumberTemplate::Texts>();
        for (const auto& [content, x] : pieces) {
            auto text = std::make_unique<GOText>(GString(content.c_str()), mFont);
            text->SetFontSize(kSize);
            // An unscaled, unrotated matrix: x ends up in mE and 700 in mF, the two values the
            // rendering test reads back after placement.
            text->SetMatrix(GMatrix(1, 0, 0, 1, x, 700));
            texts->push_back(std::move(text));
        }
        // The list becomes const on return, so a test can share it with a template but not alter
        // it through this pointer.
        return texts;
    }

    std::unique_ptr<GODocument> mDocument;
    // Plain pointer that the fixture does not delete. The texts of a test share this one font, and
    // the rendering test compares rendered texts against the same pointer.
    GOFontResource* mFont = nullptr;
};

// Glyphs are counted through the texts as one sequence, so a number split between two texts is
// still one run.
TEST_F(PageNumberTemplateTest, FindsDigitRunsAcrossTexts) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> pieces;
        const char* text;
        int32_t digitRuns;
        // Expected runs as first glyph, last glyph (inclusive) and 1 for digits or 0 for others.
        // In "Page 12 of 40" the blank after "Page" is glyph 4 and belongs to the first run, "12"
        // is glyphs 5 to 6 and "40" is 11 to 12. With no glyphs there are no runs at all, not one
        // empty run.
        std::vector<PageNumberTemplate::Run> runs;
    };
    const Case cases[] = {
        {"two numbers",
         {{"Page 12 of 40", 0}},
         "Page 12 of 40",
         2,
         {{0, 4, 0}, {5, 6, 1}, {7, 10, 0}, {11, 12, 1}}},
        {"digits first and across texts",
         {{"3", 0}, {"45 x", 50}},
         "345 x",
         1,
         {{0, 2, 1}, {3, 4, 0}}},
        {"no digits", {{"Page", 0}}, "Page", 0, {{0, 3, 0}}},
        {"no glyphs", {{"", 0}}, "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageNumberTemplate pageNumbers(Texts(c.pieces), GMatrix(), GMatrix());
        GString text;
        pageNumbers.GetText(text);
        EXPECT_EQ(Utf8(text), c.text);
        EXPECT_EQ(pageNumbers.GetDigitRunCount(), c.digitRuns);
        // Fatal on a mismatch, because the loop below indexes GetRuns() by the size of the
        // expected list.
        ASSERT_EQ(pageNumbers.GetRuns().GetCount(), static_cast<int32_t>(c.runs.size()));
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const PageNumberTemplate::Run& run = pageNumbers.GetRuns()[static_cast<int32_t>(i)];
            EXPECT_EQ(run.mFirst, c.runs[i].mFirst) << i;
            EXPECT_EQ(run.mLast, c.runs[i].mLast) << i;
            EXPECT_EQ(run.mDigits, c.runs[i].mDigits) << i;
        }
    }
}

TEST_F(PageNumberTemplateTest, RendersTheNumberInPlaceOfOneRun) {
    // The placement moves the template by (100, 20).
    const GMatrix placement(1, 0, 0, 1, 100, 20);
    // Width of one digit in text units, 5.56. Expected positions are the original x plus 100 for
    // the placement, plus or minus this for each digit gained or lost.
    const double digit = kDigitWidth * kSize / 1000;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> pieces;
        // Digit runs are numbered from 1, counting digit runs alone. Zero, or a number beyond the
        // last one, leaves the contents as they are and applies just the placement.
        int32_t run;
        int64_t number;
        std::vector<std::string> texts;
        std::vector<double> xs; // page x of each new text
    };
    // Replacing "12" by 7 drops one digit, so "!" lands at 200 + 100 - 5.56 = 294.44. Replacing
    // "40" by 123 adds one, giving 305.56. In the run across texts, "1" becomes "9" at equal
    // width, so " end" stays at 160, while the loss of "23" moves "x" to 220 - 11.12 = 208.88.
    const Case cases[] = {
        {"one digit for two",
         {{"Page 12 of 40", 0}, {"!", 200}},
         1,
         7,
         {"Page 7 of 40", "!"},
         {100, 300 - digit}},
        {"the second run",
         {{"Page 12 of 40", 0}, {"!", 200}},
         2,
         123,
         {"Page 12 of 123", "!"},
         {100, 300 + digit}},
        {"run 0 copies",
         {{"Page 12 of 40", 0}, {"!", 200}},
         0,
         7,
         {"Page 12 of 40", "!"},
         {100, 300}},
        {"a run past the last copies",
         {{"Page 12 of 40", 0}, {"!", 200}},
         3,
         7,
         {"Page 12 of 40", "!"},
         {100, 300}},
        {"no digits copies", {{"Page", 0}, {"x", 50}}, 1, 5, {"Page", "x"}, {100, 150}},
        // The run starts in the first text and ends in the second: replaced once, in the
        // first, the second losing its two digits.
        {"a run across texts",
         {{"No. 1", 0}, {"23 end", 60}, {"x", 120}},
         1,
         9,
         {"No. 9", " end", "x"},
         {100, 160, 220 - 2 * digit}},
        {"digits first",
         {{"12", 0}, {" pages", 40}},
         1,
         1234,
         {"1234", " pages"},
         {100, 140 + 2 * digit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto texts = Texts(c.pieces);
        const PageNumberTemplate pageNumbers(texts, placement, GMatrix());
        PageNumberTemplate::Texts out;
        // The null entry also shows that rendering leaves existing entries alone. It is why the
        // results are read from index i + 1 and the expected size is one larger.
        out.push_back(nullptr); // rendering appends
        pageNumbers.Render(c.run, c.number, out);
        ASSERT_EQ(out.size(), c.texts.size() + 1);
        EXPECT_EQ(out[0], nullptr);
        for (size_t i = 0; i < c.texts.size(); ++i) {
            SCOPED_TRACE(i);
            const GOText& text = *out[i + 1];
            EXPECT_EQ(UnicodeOf(text), c.texts[i]);
            EXPECT_NEAR(text.GetMatrix().mE, c.xs[i], 1e-9);
            // 700 from Texts() plus 20 from the placement: a change in width moves texts along x
            // and not along y.
            EXPECT_NEAR(text.GetMatrix().mF, 720, 1e-9);
            EXPECT_EQ(text.GetFontResource(), mFont);
            EXPECT_DOUBLE_EQ(text.GetFontSize(), kSize);
        }
        // The template itself is left as it was.
        EXPECT_NEAR((*texts)[0]->GetMatrix().mE, c.pieces[0].second, 1e-9);
    }
}

TEST_F(PageNumberTemplateTest, KeepsTheTextsAndMatrices) {
    const auto texts = Texts({{"5", 0}});
    const GMatrix second(2, 0, 0, 2, 0, 0);
    const PageNumberTemplate pageNumbers(texts, GMatrix(1, 0, 0, 1, 3, 4), second);
    std::shared_ptr<const PageNumberTemplate::Texts> kept;
    pageNumbers.GetTexts(kept);
    // Compares pointers, so the template must hand back the very list it was given, not an equal
    // copy.
    EXPECT_EQ(kept, texts);
    EXPECT_DOUBLE_EQ(pageNumbers.GetSecondMatrix().mA, 2);
    EXPECT_DOUBLE_EQ(pageNumbers.GetPlacement().mE, 3);
    // A null list is accepted and acts as an empty one: rendering appends nothing, even for run 1,
    // and there are no digit runs.
    const PageNumberTemplate empty(nullptr, GMatrix(), GMatrix());
    PageNumberTemplate::Texts out;
    empty.Render(1, 1, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(empty.GetDigitRunCount(), 0);
}

TEST_F(PageNumberTemplateTest, KerningGoesWithTheGlyphs) {
    // "Pa", kerned by -250 thousandths, "ge 1": the copy keeps the kerning and so its width.
    auto texts = std::make_shared<PageNumberTemplate::Texts>();
    auto kerned = std::make_unique<GOText>();
    kerned->SetFontResource(mFont);
    kerned->SetFontSize(kSize);
    kerned->AppendText(GBuffer("Pa"), 0);
    // The displacement stands between "Pa" and "ge 1", inside the non-digit run "Page ", so it has
    // to survive both a plain copy and a replacement of the digit after it.
    kerned->AppendText(GBuffer("ge 1"), -250);
    texts->push_back(std::move(kerned));
    auto after = std::make_unique<GOText>(GString("!"), mFont);
    after->SetFontSize(kSize);
    after->SetMatrix(GMatrix(1, 0, 0, 1, 80, 0));
    texts->push_back(std::move(after));
    const PageNumberTemplate pageNumbers(texts, GMatrix(), GMatrix());
    const double digit = kDigitWidth * kSize / 1000;
    const struct {
        int32_t run;
        int64_t number;
        const char* text;
        // Run 0 copies, so "!" stays at 80. Putting 23 in place of "1" adds one digit and moves it
        // to 85.56. Kerning lost from the copy would change the width of the first text.
        double x;
    } cases[] = {{0, 0, "Page 1", 80}, {1, 23, "Page 23", 80 + digit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PageNumberTemplate::Texts out;
        pageNumbers.Render(c.run, c.number, out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(UnicodeOf(*out[0]), c.text);
        double kerning = 0;
        // Adds up the displacements at every index up to and including the segment count, so the
        // check holds however the copy splits its glyphs into segments, as long as the total stays
        // -250.
        for (int32_t i = 0; i <= out[0]->GetSegmentCount(); ++i)
            kerning += out[0]->GetDisplacement(i);
        EXPECT_DOUBLE_EQ(kerning, -250);
        EXPECT_NEAR(out[1]->GetMatrix().mE, c.x, 1e-9);
    }
}

} // namespace pagenumbertemplatetest
