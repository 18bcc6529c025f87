/*
 * Draws glyph runs into 32-bit pixel buffers and compares them byte by byte with images that a
 * Python script composes from FreeType's bitmaps. Glyph indexes come from the script too, so the
 * font's own character mapping plays no part. Render fills a buffer, draws one run into it and
 * returns the pixels; the tests then compare them with the reference, with another run or with the
 * untouched fill. The remaining tests check that a run leaves the shared FreeType face as it found
 * it and that an empty handle is refused.
 */
#include "fonts/management/GFFont.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontCollection.h"
#include "fonts/management/GFParsedStream.h"
#include "tests/TestTools.h"
#include "tests/fonts/FontTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace fonttest;

// Found by the comparisons of the standard containers, which look in FT_Vector's namespace.
static bool operator==(const FT_Vector& a, const FT_Vector& b) {
    return a.x == b.x && a.y == b.y;
}

namespace {

constexpr const char* kFFontRenderGlyphRunZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr const char* kSample = "Hamburgefonstiv";

std::string FFontRenderGlyphRunReference() {
    return std::string(kPython) + " " QZV_SOURCE_DIR "/tests/fonts/render_reference.py";
}

// The glyph indexes of the text, from fontTools' reading of the font's cmap.
std::vector<long> FFontRenderGlyphRunGlyphsOf(const char* font, int face, const std::string& text) {
    // The text goes to the shell between single quotes, so it must not contain one.
    std::istringstream out(Shell(FFontRenderGlyphRunReference() + " glyphs '" + font + "' " +
                                 std::to_string(face) + " '" + text + "'"));
    std::vector<long> glyphs;
    std::string item;
    while (std::getline(out, item, ','))
        glyphs.push_back(std::stol(item));
    return glyphs;
}

GFFont OpenFace(const char* path, int face) {
    const GFParsedStream stream{GPathName(path)};
    // A negative face means that the file is no collection and is itself the font; otherwise the
    // number picks a member of the collection.
    if (face < 0)
        return GFFont(stream);
    GFFont member;
    GFFontCollection(stream).GetFont(member, face);
    return member;
}

// The pen is given in pixels from the top left corner with y growing downwards, and penY is the
// baseline: in a buffer of 80 rows, 60 leaves room for descenders and 140 lies below it.
struct Shape {
    unsigned pixelWidth;
    unsigned pixelHeight;
    // Need not be a multiple of bytesPerRow, so a buffer can end within a row.
    size_t bufferBytes;
    size_t bytesPerRow;
    double penX;
    double penY;
    uint32_t fill; // every pixel's value before the run
};

std::vector<uint32_t> Render(const GFFont& font, const std::vector<long>& glyphs, const Shape& s,
                             int* result = nullptr) {
    // Rounded up to whole pixels: 3199 bytes need 800 of them. The run is still told the exact
    // byte count.
    std::vector<uint32_t> pixels((s.bufferBytes + 3) / 4, s.fill);
    GTable<long> run;
    for (long g : glyphs)
        run.Append(g);
    const int code = font.RenderGlyphRun(run, s.pixelWidth, s.pixelHeight, pixels.data(),
                                         s.bufferBytes, s.bytesPerRow, s.penX, s.penY);
    if (result)
        *result = code;
    return pixels;
}

// Writes the bytes in memory order, high digit first, so on a little-endian machine the pixel
// 0x5A5A5A77 reads 775a5a5a.
std::string FFontRenderGlyphRunHex(const std::vector<uint32_t>& pixels, size_t bytes) {
    static const char digits[] = "0123456789abcdef";
    const auto* data = reinterpret_cast<const unsigned char*>(pixels.data());
    std::string hex;
    for (size_t i = 0; i < bytes; ++i) {
        hex += digits[data[i] >> 4];
        hex += digits[data[i] & 15];
    }
    return hex;
}

// Where our image and the reference first differ, and how many bytes do.
std::string Difference(const std::string& ours, const std::string& reference) {
    // These sizes count hex digits, two for a byte.
    if (ours.size() != reference.size())
        return "sizes " + std::to_string(ours.size()) + " vs " + std::to_string(reference.size());
    size_t count = 0;
    size_t first = std::string::npos;
    for (size_t i = 0; i < ours.size(); i += 2) {
        // Two digits are compared at a time, so a byte counts once even if both of its digits
        // differ; digit 10 belongs to byte 5.
        if (ours.compare(i, 2, reference, i, 2) != 0) {
            ++count;
            if (first == std::string::npos)
                first = i / 2;
        }
    }
    if (count == 0)
        return "";
    return std::to_string(count) + " bytes differ, first at byte " + std::to_string(first);
}

TEST(GFFontRenderGlyphRunTest, RunsEqualFreeTypesBitmapsComposedAtTheSamePens) {
    QZV_NEED_TOOLS("python3");
    struct Case {
        const char* name;
        const char* font;
        int face;
        const char* text;
        Shape shape;
    };
    const size_t row = 800 * 4;
    // The padded case has rows of 3212 bytes and a buffer of 80 * 3212 + 8 = 256968, which leaves
    // two pixels of an 81st row. Buffers with a nonzero fill show whether coverage is combined
    // with what was there in the same way as in the reference.
    const Case cases[] = {
        {"48 px inside the buffer", kDejaVuSans, -1, kSample, {48, 48, row * 80, row, 10, 60, 0}},
        {"clipped at the left and the top",
         kDejaVuSans,
         -1,
         kSample,
         {48, 48, row * 80, row, -25.5, 20, 0}},
        {"clipped at the right and the bottom",
         kDejaVuSans,
         -1,
         kSample,
         {48, 48, 200 * 4 * 70, 200 * 4, 10, 62, 0}},
        {"first glyphs left of the buffer",
         kDejaVuSans,
         -1,
         kSample,
         {48, 48, row * 80, row, -150, 60, 0}},
        {"padded rows and a partial last row",
         kDejaVuSans,
         -1,
         kSample,
         {48, 48, (row + 12) * 80 + 8, row + 12, 10, 60, 0}},
        {"coverage over a filled buffer",
         kDejaVuSans,
         -1,
         kSample,
         {48, 48, row * 80, row, 10, 60, 0x5A5A5A77}},
        // A combining overlay stroke of no advance lies across the letter before it.
        {"overlapping glyphs",
         kDejaVuSans,
         -1,
         "o\xCC\xB6o\xCC\xB6",
         {48, 48, row * 80, row, 10, 60, 0x5A5A5A77}},
        {"narrow em and fractional pen",
         kDejaVuSans,
         -1,
         kSample,
         {24, 48, row * 80, row, 10.3, 60.7, 0}},
        {"one-bit strike",
         kFFontRenderGlyphRunZenHei,
         2,
         "\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE6\xAD\xA3\xE9\xBB\x91",
         {16, 16, 100 * 4 * 20, 100 * 4, 2, 16, 0x01020300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script needs a real face number, so -1 for a plain font file becomes 0.
        const std::vector<long> glyphs =
            FFontRenderGlyphRunGlyphsOf(c.font, c.face < 0 ? 0 : c.face, c.text);
        size_t characters = 0;
        // Counts UTF-8 characters by skipping continuation bytes, 0x80 to 0xBF. In the overlay
        // text o and 0xCC count but 0xB6 does not, which makes four characters from six bytes.
        for (const char* p = c.text; *p; ++p)
            characters += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
        ASSERT_EQ(glyphs.size(), characters);
        const GFFont font = OpenFace(c.font, c.face);
        const Shape& s = c.shape;
        // Starts at -1 so that the 0 expected below has to come from the run.
        int result = -1;
        const std::vector<uint32_t> pixels = Render(font, glyphs, s, &result);
        EXPECT_EQ(result, 0);
        std::ostringstream list;
        for (size_t i = 0; i < glyphs.size(); ++i)
            list << (i ? "," : "") << glyphs[i];
        // Room for 0x, eight digits and the closing zero, 11 characters in all.
        char fill[16];
        std::snprintf(fill, sizeof fill, "0x%08x", s.fill);
        // The stream prints six significant digits, enough for pens such as 10.3 and -25.5 to
        // reach the script with the same value. A pen with more digits would be rounded for the
        // reference alone.
        std::ostringstream command;
        command << FFontRenderGlyphRunReference() << " run '" << c.font << "' "
                << (c.face < 0 ? 0 : c.face) << " " << s.pixelWidth << " " << s.pixelHeight << " "
                << s.bufferBytes << " " << s.bytesPerRow << " " << s.penX << " " << s.penY << " "
                << fill << " " << list.str();
        std::string reference = Shell(command.str());
        // The line end printed by the script would otherwise make the sizes differ.
        while (!reference.empty() && reference.back() == '\n')
            reference.pop_back();
        const std::string ours = FFontRenderGlyphRunHex(pixels, s.bufferBytes);
        EXPECT_EQ(Difference(ours, reference), "");
        // The run drew something, or the comparison proves little.
        EXPECT_NE(ours, FFontRenderGlyphRunHex(std::vector<uint32_t>(pixels.size(), s.fill),
                                               s.bufferBytes));
    }
}

TEST(GFFontRenderGlyphRunTest, RunsThatMustDrawAlike) {
    const GFFont font = OpenFace(kDejaVuSans, -1);
    const std::vector<long> sample = FFontRenderGlyphRunGlyphsOf(kDejaVuSans, 0, kSample);
    ASSERT_EQ(sample.size(), 15u);
    const size_t row = 800 * 4;
    const Shape base{48, 48, row * 80, row, 10, 60, 0};
    std::vector<long> withBad = sample;
    // The positions count the glyphs already inserted, so the later two are places in the growing
    // run, not in the sample.
    withBad.insert(withBad.begin() + 3, 999999);
    withBad.insert(withBad.begin() + 7, -1);
    // The low 32 bits are a valid glyph index, so cutting the value down to 32 bits would draw an
    // extra first letter instead of failing to load.
    withBad.insert(withBad.begin() + 9, 0x100000000L + sample[0]);

    struct Case {
        const char* name;
        std::vector<long> glyphs;
        Shape shape;
    };
    // The base em is 48 by 48, so a zero side taken from the other one gives 48 again and the
    // image must not change.
    Shape zeroWidth = base;
    zeroWidth.pixelWidth = 0;
    Shape zeroHeight = base;
    zeroHeight.pixelHeight = 0;
    const Case cases[] = {
        // A glyph that does not load takes no room: the next one stands where it would have.
        {"glyphs that fail to load", withBad, base},
        // FreeType takes a zero side of the em from the other one.
        {"zero pixel width", sample, zeroWidth},
        {"zero pixel height", sample, zeroHeight},
    };
    const std::vector<uint32_t> expected = Render(font, sample, base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(font, c.glyphs, c.shape), expected);
    }
}

TEST(GFFontRenderGlyphRunTest, RunsThatDrawNothing) {
    const GFFont font = OpenFace(kDejaVuSans, -1);
    const std::vector<long> sample = FFontRenderGlyphRunGlyphsOf(kDejaVuSans, 0, kSample);
    struct Case {
        const char* name;
        Shape shape;
    };
    // The buffers are mostly 800 pixels wide, 3200 bytes, and 80 rows high, so a pen at 801 starts
    // past the right edge. A buffer of 3199 bytes is one short of a row, and a row of 3 bytes
    // cannot hold a pixel of 4. The last two pens fit no integer type, so they must be dealt with
    // before any conversion to pixel positions.
    const Case cases[] = {
        {"all left of the buffer", {48, 48, 3200 * 80, 3200, -2000, 60, 0x11223344}},
        {"all right of the buffer", {48, 48, 3200 * 80, 3200, 801, 60, 0x11223344}},
        {"all above the buffer", {48, 48, 3200 * 80, 3200, 10, -60, 0x11223344}},
        {"all below the buffer", {48, 48, 3200 * 80, 3200, 10, 140, 0x11223344}},
        {"no row", {48, 48, 3199, 3200, 10, 60, 0x11223344}},
        {"rows narrower than a pixel", {48, 48, 3 * 80, 3, 0, 60, 0x11223344}},
        {"rows of no bytes", {48, 48, 3200, 0, 0, 60, 0x11223344}},
        {"pen beyond any buffer", {48, 48, 3200 * 80, 3200, 1e300, -1e300, 0x11223344}},
        {"pen not a number", {48, 48, 3200 * 80, 3200, std::nan(""), 60, 0x11223344}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        const std::vector<uint32_t> pixels = Render(font, sample, c.shape, &result);
        // Drawing nothing is a success, not an error.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(pixels, std::vector<uint32_t>(pixels.size(), c.shape.fill));
    }
}

// The outline points of a glyph loaded at the face's own size, unhinted.
std::vector<FT_Vector> OutlineOf(FT_Face face, FT_UInt glyph) {
    // EXPECT and not ASSERT, because a fatal check returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING), 0);
    const FT_Outline& outline = face->glyph->outline;
    // Copied, because the next glyph load overwrites the face's glyph slot.
    return std::vector<FT_Vector>(outline.points, outline.points + outline.n_points);
}

TEST(GFFontRenderGlyphRunTest, TheFaceKeepsItsSizeAndItsOutlines) {
    const GFFont font = OpenFace(kDejaVuSans, -1);
    const FT_Face face = font.GetImp()->GetFace();
    // The size is in 64ths of a point, and at 72 dpi a point is a pixel, so this is 12 pixels to
    // the em. The zero width follows the height.
    ASSERT_EQ(FT_Set_Char_Size(face, 0, 12 * 64, 72, 72), 0);
    // Pointer and metrics are both kept: a run could leave another size object active, or change
    // the values inside this one.
    const FT_Size size = face->size;
    const FT_Size_Metrics metrics = face->size->metrics;
    const std::vector<long> sample = FFontRenderGlyphRunGlyphsOf(kDejaVuSans, 0, kSample);
    const std::vector<FT_Vector> before = OutlineOf(face, static_cast<FT_UInt>(sample[0]));
    ASSERT_FALSE(before.empty());

    struct Case {
        const char* name;
        Shape shape;
    };
    // 70000 is above 65535, the most that the 16-bit pixels-per-em fields of FreeType's metrics
    // can hold, so this run takes the size to its limit.
    const Case cases[] = {
        {"a run that draws", {48, 48, 3200 * 80, 3200, 10.5, 60.25, 0}},
        {"a run at the largest em", {70000, 70000, 3200 * 80, 3200, 10, 60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Render(font, sample, c.shape);
        EXPECT_EQ(face->size, size);
        EXPECT_EQ(std::memcmp(&face->size->metrics, &metrics, sizeof metrics), 0);
        // The outline is loaded again at the active size, so it also shows a scale or a transform
        // left behind by the run.
        EXPECT_EQ(OutlineOf(face, static_cast<FT_UInt>(sample[0])), before);
    }
}

TEST(GFFontRenderGlyphRunTest, AnEmptyHandleIsRefused) {
    GTable<long> run;
    run.Append(1);
    // Together with 16 bytes to a row this is a usable 4 by 4 pixel buffer, so the empty handle is
    // what the call has to object to.
    uint32_t pixels[16] = {};
    try {
        GFFont().RenderGlyphRun(run, 48, 48, pixels, sizeof pixels, 16, 0, 0);
        ADD_FAILURE() << "an empty handle drew";
    } catch (const GFException& e) {
        EXPECT_EQ(e.GetCode(), GFException::kNoData);
    }
}

} // namespace
