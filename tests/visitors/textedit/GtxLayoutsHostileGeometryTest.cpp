// Every layout meets glyphs placed where no real text puts them: not-a-number and infinite
// positions, zero and negative widths, huge sizes. Laying them out, editing and laying out again
// must come back with the table whole (the start glyph first, the end glyph last) and lines
// found no more than once per glyph.
#include "core/geometry/GQuad.h"
#include "tests/visitors/textedit/LineOfGlyphs.h"
#include "visitors/textedit/GtxEditTextLayout.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxReflowRecord.h"
#include "visitors/textedit/GtxSelection.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

void ExpectWholeTable(GtxEditText& text, size_t glyphs) {
    ASSERT_GE(text.GetGlyphCount(), 2);
    EXPECT_EQ(text.GetGlyph(0)->GetKind(), GtxEditTextGlyphBase::kStart);
    EXPECT_EQ(text.GetGlyph(text.GetGlyphCount() - 1)->GetKind(), GtxEditTextGlyphBase::kEnd);
    EXPECT_LE(static_cast<size_t>(text.GetGlyphCount()), 2 * glyphs + 2);
}

TEST(GtxLayoutsHostileGeometryTest, EveryLayoutComesBackWithTheTableWhole) {
    struct Case {
        const char* name;
        std::vector<LineOfGlyphs::Glyph> glyphs;
    };
    const Case cases[] = {
        {"not-a-number starts", {{'a', kNaN, 5}, {'_', 5, 8}, {'b', kNaN, kNaN}, {'c', 9, 12}}},
        {"infinite baselines",
         {{'a', 0, 5, kInfinity}, {'b', 5, 10, -kInfinity}, {'_', 10, 12}, {'c', 0, 5, kNaN}}},
        {"zero and negative widths",
         {{'a', 0, 0}, {'b', 0, 0}, {'_', 0, 0}, {'c', 5, 1}, {'d', 1, -4, 30}}},
        {"huge coordinates",
         {{'a', -1e300, 1e300}, {'_', 1e300, 1e300}, {'b', 1e308, -1e308, 1e300}}},
    };
    for (const Case& c : cases) {
        for (int32_t family = 0; family < 2; ++family) {
            for (int32_t alignment = 0; alignment < 4; ++alignment) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", layout " << family << "/" << alignment);
                LineOfGlyphs line(c.glyphs, GtxLayoutType{family, alignment});
                GtxEditText& text = line.Text();
                ASSERT_NE(text.GetLayout(), nullptr);
                GtxReflowRecord record;
                text.GetLayout()->Layout(text, record);
                ExpectWholeTable(text, c.glyphs.size());
                // A frame without end and a spacing beyond any width, then the first glyph goes.
                text.GetLayout()->MoveFrameEdge(text, GtxEditTextLayout::kRightEdge,
                                                GPointBase<double>(kInfinity, 0));
                text.GetLayout()->SetCharacterSpacing(text, -1e300, record);
                text.GetLayout()->SetWordSpacing(text, kNaN, record);
                delete text.GetGlyph(1);
                text.GetGlyphs().RemoveAt(1);
                text.GetNavigator().SetCaret(1);
                text.GetSelection().Collapse(1, 0);
                text.GetLayout()->Layout(text, record);
                ExpectWholeTable(text, c.glyphs.size());
                for (int32_t direction = 0; direction < 4; ++direction) {
                    const int32_t moved = text.GetLayout()->MoveCaret(text, 1, direction, 0);
                    EXPECT_GE(moved, 0);
                    EXPECT_LT(moved, text.GetGlyphCount());
                }
                // The layout of the other family takes the frame over.
                text.SetLayoutType(GtxLayoutType{1 - family, 3 - alignment});
                ExpectWholeTable(text, c.glyphs.size());
            }
        }
    }
}

} // namespace
