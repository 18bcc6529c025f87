/*
 * Checks glyph metrics, outlines and glyph-to-Unicode answers of an opened face. Expected values
 * come from three places: numbers fixed by the fixture fonts, FreeType called directly, and
 * fontTools run as a Python script. Tests that need a font open face 0 through the loader and read
 * glyphs from the handle they get back. Outlines are flattened into lists of text steps, so a
 * mismatch prints its coordinates. The free functions that choose and decode Unicode values are
 * driven from tables without any font.
 */
#include "fonts/formats/GFFontImp.h"

#include "core/files/GPathName.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFUnicodeMaps.h"
#include "fonts/management/GFException.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include FT_OUTLINE_H
#include FT_BBOX_H

#include <cstdio>
#include <string>
#include <vector>

namespace {

GSharedObject<GFFontImp> OpenFont(const std::string& path) {
    return GFGetFontLoader().OpenFontFromFile(GPathName(path.c_str()), 0);
}

// The outline as "M x y", "L x y", "C x y x y x y", "Z" steps.
std::vector<std::string> Steps(const GOPathSegments& path) {
    std::vector<std::string> steps;
    GOPathSegmentReader reader(path);
    // std::to_string writes six decimals, so 20 becomes "20.000000" and expected strings must
    // carry the same digits.
    auto point = [](const GPointBase<double>& p) {
        return " " + std::to_string(p.mX) + " " + std::to_string(p.mY);
    };
    while (reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            steps.push_back("M" + point(reader.GetPoint()));
            break;
        case GOPathSegmentReader::kLineTo:
            steps.push_back("L" + point(reader.GetPoint()));
            break;
        case GOPathSegmentReader::kCurveTo: {
            GPointBase<double> c1, c2, end;
            reader.GetCurvePoints(c1, c2, end);
            steps.push_back("C" + point(c1) + point(c2) + point(end));
            break;
        }
        case GOPathSegmentReader::kClosePath:
            steps.push_back("Z");
            break;
        default:
            // An opcode outside the four still adds a step, so it shows up in the list and in its
            // length instead of vanishing.
            steps.push_back("?");
        }
    }
    return steps;
}

TEST(GFFontImpTest, MetricsAreThousandthsOfAnEm) {
    // 2048 units per em: an advance of 1229 units is 600.09765625 thousandths.
    const GSharedObject<GFFontImp> font = OpenFont(fonttest::Fixture("adv2048.ttf"));
    const int32_t glyph = font->FindGlyphByName(GBuffer("A"), 0);
    // Index 0 is .notdef, so only a strictly positive index proves that the name was found.
    ASSERT_GT(glyph, 0);
    // 1229 * 1000 / 2048 is exact in a double because the divisor is a power of two. An advance
    // rounded to 600 on the way would fail here.
    EXPECT_DOUBLE_EQ(font->GetGlyph(glyph)->GetWidth(), 600.09765625);
    EXPECT_DOUBLE_EQ(font->GetGlyph(glyph)->GetVerticalAdvance(), -1000);
    EXPECT_DOUBLE_EQ(font->GetGlyph(glyph)->GetVerticalOriginY(), 880);
    EXPECT_DOUBLE_EQ(font->GetScale(), 1000.0 / 2048);
    EXPECT_EQ(font->GetGlyph(glyph), font->GetGlyph(glyph));
    EXPECT_DOUBLE_EQ(font->GetStemV(), 100) << "no glyph named I";
}

TEST(GFFontImpTest, OutlinesMatchFreeTypeScaledToTheEm) {
    const GSharedObject<GFFontImp> quad = OpenFont(fonttest::Fixture("stems.ttf"));
    const int32_t glyph = quad->FindGlyphByName(GBuffer("quad"), 0);
    ASSERT_GT(glyph, 0);
    // A quadratic curve becomes a cubic whose control points lie two thirds of the way from each
    // end to the quadratic's control point. For ends (0, 0) and (60, 0) and control point (30,
    // 60), the first is 2/3 * (30, 60) = (20, 40) and the second is (60 - 20, 40) = (40, 40).
    const std::vector<std::string> expected = {"M 0.000000 0.000000",
                                               "C 20.000000 40.000000 40.000000 40.000000 "
                                               "60.000000 0.000000",
                                               "L 0.000000 0.000000", "Z"};
    const std::vector<std::string> steps = Steps(quad->GetGlyph(glyph)->GetOutline());
    // Stops the test before steps[0] and steps[1] are read from a list that is too short.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], expected[0]);
    EXPECT_EQ(steps[1], expected[1]);
    EXPECT_EQ(steps.back(), "Z");
    EXPECT_DOUBLE_EQ(quad->GetStemV(), 80) << "I is one rectangle 80 units wide";

    // DejaVu Sans against FreeType called directly, in font units scaled by 1000 / 2048.
    const GSharedObject<GFFontImp> font = OpenFont(fonttest::kDejaVuSans);
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, fonttest::kDejaVuSans, 0, &face), 0);
    const double scale = 1000.0 / face->units_per_EM;
    // Latin A and g, Cyrillic Zhe and the ohm sign. FT_New_Face selects a Unicode character map by
    // default, so the codes need no map to be set first.
    for (FT_ULong code : {0x41ul, 0x67ul, 0x416ul, 0x2126ul}) {
        SCOPED_TRACE(code);
        const FT_UInt index = FT_Get_Char_Index(face, code);
        ASSERT_NE(index, 0u);
        // FT_LOAD_NO_SCALE leaves the advance and the points in font units, so the one factor
        // above turns them all into thousandths.
        ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP), 0);
        const GSharedObject<GFGlyphImp> ours = font->GetGlyph(int32_t(index));
        EXPECT_NEAR(ours->GetWidth(), face->glyph->advance.x * scale, 1e-9);
        FT_BBox box;
        // This box follows the extremes of the curves themselves, not their control points, which
        // may lie outside the drawn shape.
        FT_Outline_Get_BBox(&face->glyph->outline, &box);
        // Loaded hinted at 1000 pixels per em: points move by less than a thousandth.
        EXPECT_NEAR(ours->GetBBox().mX0, box.xMin * scale, 1.0);
        EXPECT_NEAR(ours->GetBBox().mY1, box.yMax * scale, 1.0);
        GOPathSegments path;
        // The path is built from unscaled points while the glyph's own outline is in thousandths,
        // so only the number of steps can be compared.
        ASSERT_TRUE(GFGlyphImp::AppendOutline(face->glyph->outline, path));
        EXPECT_EQ(Steps(ours->GetOutline()).size(), Steps(path).size());
    }
    // The face goes before its library, because FT_Done_FreeType also destroys the faces still
    // open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(GFFontImpTest, PreferredUnicodeOfAGlyph) {
    // prefer says whether newValue should replace oldValue. Most pairs go to the lower value, as
    // 0x0042 over 0x0043, but 0x2126 wins over 0x03A9, and a private use value such as 0xE001
    // gives way to 0x0042. Pairs listed both ways round show that the winner does not depend on
    // which value came first.
    const struct {
        uint32_t oldValue;
        uint32_t newValue;
        bool prefer;
    } cases[] = {
        {0x03A9, 0x2126, true},  {0x2126, 0x03A9, false},    {0xE001, 0x0042, true},
        {0x0042, 0xE001, false}, {0xE005, 0xE001, true},     {0x0043, 0x0042, true},
        {0x0042, 0x0043, false}, {0xF0001, 0x10FFFD, false},
        // Kangxi radical sun and CJK radicals supplement against the ideographs they look like,
        // a compatibility ideograph against its unified form, and two radicals.
        {0x65E5, 0x2F47, false}, {0x2F47, 0x65E5, true},     {0x2E9D, 0x6708, true},
        {0xF900, 0x8C48, true},  {0x2F800, 0x4E3D, true},    {0x2F00, 0x2F01, false},
        {0x2F01, 0x2F00, true},  {0xE000, 0x2F00, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.oldValue << " " << c.newValue);
        EXPECT_EQ(GFPreferUnicode(c.oldValue, c.newValue), c.prefer);
    }

    const GSharedObject<GFFontImp> font = OpenFont(fonttest::Fixture("ohm.ttf"));
    GShortString unicode;
    ASSERT_TRUE(font->GetGlyphUnicode(1, 0, unicode));
    EXPECT_EQ(unicode.Value(), 0x2126u);
}

TEST(GFFontImpTest, UnicodeKeysAboveTheBasicPlaneAreScalarValues) {
    // Bytes are big-endian. The surrogates D83D DE00 give 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600, the same key as the four-byte form 0001F600. Two ordinary characters, 0066 and
    // 0069, stay packed side by side in one key, and a single byte is refused.
    const struct {
        std::vector<uint8_t> bytes;
        bool ok;
        uint32_t key;
    } cases[] = {
        {{0x00, 0x41}, true, 0x41},
        {{0xD8, 0x3D, 0xDE, 0x00}, true, 0x1F600},
        {{0x00, 0x01, 0xF6, 0x00}, true, 0x1F600},
        {{0x00, 0x66, 0x00, 0x69}, true, 0x00660069},
        {{0x41}, false, 0},
    };
    for (const auto& c : cases) {
        GShortString value;
        value.Assign(c.bytes.data(), int(c.bytes.size()));
        uint32_t key = 0;
        EXPECT_EQ(GFUnicodeKey(value, key), c.ok);
        if (c.ok) {
            EXPECT_EQ(key, c.key);
        }
    }
    // A ligature name without a character of its own stands for its two characters as one key.
    uint32_t key = 0;
    ASSERT_TRUE(GFUnicodeKeyOfGlyphName(GBuffer("a_b"), key));
    // The first character takes the upper 16 bits and the second the lower: 0x61 << 16 | 0x62.
    EXPECT_EQ(key, 0x00610062u);
}

// Composite glyphs that contain themselves (loop.ttf): FreeType refuses them, so each draws its
// other components once. The expected boxes are fontTools' contours of the components with
// their offsets, a component left out where it repeats a glyph of the chain above it; the
// widths are fontTools' hmtx advances.
TEST(GFFontImpTest, ACompositeThatContainsItselfDrawsItsOtherPartsOnce) {
    const std::string path = fonttest::Fixture("loop.ttf");
    // chain holds the names of the composites being expanded. A component found there, or equal to
    // the present glyph, is skipped, which ends the recursion; offsets add up on the way down.
    const std::string expected = fonttest::Python(R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
glyf = font["glyf"]
def points(name, dx, dy, chain):
    glyph = glyf[name]
    if not glyph.isComposite():
        return [(x + dx, y + dy) for x, y in glyph.getCoordinates(glyf)[0]]
    out = []
    for c in glyph.components:
        if c.glyphName not in chain + [name]:
            out += points(c.glyphName, dx + c.x, dy + c.y, chain + [name])
    return out
for name in ("loop", "ring1", "ring2"):
    p = points(name, 0, 0, [])
    print(name, min(x for x, y in p), min(y for x, y in p), max(x for x, y in p),
          max(y for x, y in p), font["hmtx"][name][0])
)",
                                                  "'" + path + "'");
    const GSharedObject<GFFontImp> font = OpenFont(path);
    std::string ours;
    for (const char* name : {"loop", "ring1", "ring2"}) {
        const int32_t glyph = font->FindGlyphByName(GBuffer(name), 0);
        ASSERT_GT(glyph, 0) << name;
        const GSharedObject<GFGlyphImp> imp = font->GetGlyph(glyph);
        // FreeType's refusal of the composite must not show as a load error once the glyph has
        // been put together from its parts.
        EXPECT_EQ(imp->GetLoadError(), 0) << name;
        const GRectBase<double>& box = imp->GetBBox();
        char line[200];
        // %g prints a whole double without a decimal point, as Python prints the integers, so both
        // texts can be compared directly. The script prints font units and this line thousandths,
        // which agree for a 1000-unit em.
        std::snprintf(line, sizeof line, "%s %g %g %g %g %g\n", name, box.mX0, box.mY0, box.mX1,
                      box.mY1, imp->GetWidth());
        ours += line;
    }
    EXPECT_EQ(ours, expected);
}

} // namespace
