/*
 * Answers questions about a font by passing them to the GFFontImp that GetImp fetches through a
 * kind check on each call. Drawing has logic of its own: RenderGlyphRun gives the FreeType face a
 * temporary size, DrawRun loads, places and renders the glyphs, and CopyGlyph and CopyCoverage
 * clip each image into the caller's buffer. The face is shared state, so its active size and
 * transform change during a run and FaceRestorer resets them before the temporary size is
 * released.
 */
#include "fonts/management/GFFont.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFKinds.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

GFFont::GFFont(const GFParsedStream& other) : GFParsedStream(other) {
    CheckOwnKind(GFKinds::Font(), GFException::kFormatNotSupported);
}

GFFont::GFFont(GInStream& stream) : GFParsedStream(stream) {
    CheckOwnKind(GFKinds::Font(), GFException::kFormatNotSupported);
}

void GFFont::Assign(const GFParsedStream& other) {
    // The other stream is checked first, while this object still holds its old content.
    CheckKind(other, GFKinds::Font(), GFException::kFormatNotSupported);
    GFParsedStream::Assign(other);
}

GFFontImp* GFFont::GetImp() const {
    // The static cast relies on the kind check made by GetCheckedImp.
    return static_cast<GFFontImp*>(
        GetCheckedImp(GFKinds::Font(), GFException::kFormatNotSupported));
}

double GFFont::GetAscent() const {
    return GetImp()->GetAscent();
}

double GFFont::GetDescent() const {
    return GetImp()->GetDescent();
}

double GFFont::GetLineHeight() const {
    return GetImp()->GetLineHeight();
}

double GFFont::GetMaxWidth() const {
    return GetImp()->GetMaxAdvanceWidth();
}

void GFFont::GetFontBBox(GRectBase<double>& box) const {
    box = GetImp()->GetFontBBox();
}

double GFFont::GetItalicAngle() const {
    return GetImp()->GetItalicAngle();
}

double GFFont::GetStemV() const {
    return GetImp()->GetStemV();
}

double GFFont::GetStemH() const {
    return GetImp()->GetStemH();
}

bool GFFont::IsFixedPitch() const {
    return GetImp()->IsFixedPitch();
}

bool GFFont::IsItalic() const {
    return GetImp()->IsItalic();
}

bool GFFont::IsSerif() const {
    return GetImp()->IsSerif();
}

bool GFFont::IsScript() const {
    return GetImp()->IsScript();
}

bool GFFont::IsSmallCap() const {
    return GetImp()->IsSmallCap();
}

bool GFFont::IsForceBold() const {
    return GetImp()->IsForceBold();
}

int32_t GFFont::GetCharMapKind() const {
    return GetImp()->GetSymbolicKind();
}

int32_t GFFont::GetGlyphCount() const {
    return GetImp()->GetGlyphCount();
}

GFGlyph& GFFont::GetGlyph(GFGlyph& out, int32_t glyph) const {
    out = GFGlyph(GetImp()->GetGlyph(glyph).Get());
    return out;
}

bool GFFont::FindGlyph(const GBuffer& name, int32_t flags, int32_t& glyph) const {
    // A negative index means no match and is still written to glyph, so callers must test the
    // result before using it.
    glyph = GetImp()->FindGlyphByName(name, flags);
    return glyph >= 0;
}

bool GFFont::FindGlyphForUnicode(const GShortString& unicode, int32_t flags, int32_t& glyph) const {
    glyph = GetImp()->FindGlyph(unicode, flags);
    return glyph >= 0;
}

bool GFFont::HasGlyphName(const GBuffer& name) const {
    return GetImp()->HasGlyphName(name);
}

bool GFFont::GetGlyphName(int32_t glyph, int32_t flags, GBuffer& name) const {
    return GetImp()->GetGlyphName(glyph, flags, name);
}

int32_t GFFont::GetGlyphUnicode(int32_t glyph, int32_t flags, GShortString& unicode) const {
    return GetImp()->ResolveGlyphUnicode(glyph, flags, unicode) ? 1 : 0;
}

bool GFFont::GetBuiltInEncoding(GTable<int32_t>& encoding) const {
    return GetImp()->GetBuiltInEncoding(encoding);
}

void GFFont::GetNames(GTable<GString>& names) const {
    GetImp()->GetNames(names);
}

void GFFont::GetPostScriptName(GBuffer& name) const {
    GetImp()->GetPostScriptName(name);
}

bool GFFont::GetFamilyName(GBuffer& name) const {
    return GetImp()->GetFamilyName(name);
}

bool GFFont::GetNotice(GString& text) const {
    return GetImp()->GetNotice(text);
}

bool GFFont::GetDesigner(GString& text) const {
    return GetImp()->GetDesigner(text);
}

bool GFFont::GetManufacturer(GString& text) const {
    return GetImp()->GetManufacturer(text);
}

bool GFFont::GetVendorName(GString& text) const {
    return GetImp()->GetVendorName(text);
}

bool GFFont::GetFSType(int32_t& bits) const {
    return GetImp()->GetFSType(bits);
}

bool GFFont::IsUseAllowed(int32_t useKind) const {
    return GetImp()->IsUseAllowed(useKind);
}

GInStream* GFFont::NewProgramStream(GName& kind) const {
    return GetImp()->OpenFontData(kind);
}

namespace {

// Pens beyond this (in 26.6 units, about 2^28 pixels) are held there: no buffer reaches that
// far, and FreeType keeps bitmap positions in plain ints.
constexpr double kPenLimit = static_cast<double>(int64_t(1) << 34);
// A glyph whose image would be larger than this is not rendered: a damaged font can claim a
// box that FreeType would try to allocate whole.
constexpr int64_t kMaxGlyphSide = 16384;
// This is 67,108,864 pixels: an image of 16384 by 4096 just fits, while 16384 by 16384 passes the
// side limit and is refused here.
constexpr int64_t kMaxGlyphArea = int64_t(1) << 26;

FT_Pos ToPen(double value) {
    // Converting a NaN to an integer is undefined in C++, so it is sent to the upper limit;
    // infinities are clamped below.
    if (std::isnan(value))
        return static_cast<FT_Pos>(kPenLimit);
    return static_cast<FT_Pos>(std::max(-kPenLimit, std::min(kPenLimit, value)));
}

// Applied after each advance, so that a long run cannot add up to a pen beyond the limit.
FT_Pos HoldPen(FT_Pos value) {
    const FT_Pos limit = static_cast<FT_Pos>(kPenLimit);
    return std::max(-limit, std::min(limit, value));
}

// FreeType's own rule for a zero side of the em.
void EffectivePixelSize(unsigned& width, unsigned& height) {
    // DrawRun divides by both values, so neither may stay zero: 0 by 24 becomes 24 by 24, and 0 by
    // 0 becomes 1 by 1.
    if (width == 0)
        width = height;
    else if (height == 0)
        height = width;
    width = std::max(width, 1u);
    height = std::max(height, 1u);
}

bool OutlineFits(const FT_GlyphSlot slot) {
    // A glyph that is already a bitmap needs no rendering, so there is no image size to refuse.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return true;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // The box is in 1/64 pixels. A width of 640 counts as 12 pixels: ten, plus two for edge pixels
    // that are only partly covered.
    const int64_t width = (static_cast<int64_t>(box.xMax) - box.xMin) / 64 + 2;
    const int64_t height = (static_cast<int64_t>(box.yMax) - box.yMin) / 64 + 2;
    return width <= kMaxGlyphSide && height <= kMaxGlyphSide && width * height <= kMaxGlyphArea;
}

// The caller's buffer with its top row first. A row of 10 bytes holds 2 pixels, and its last 2
// bytes are never written.
struct RunTarget {
    uint8_t* bytes;
    int64_t rows;
    int64_t pixelsPerRow;
    int64_t bytesPerRow;
};

// Copies the non-zero coverage of an 8-bit bitmap whose values run from 0 to grays - 1.
void CopyCoverage(const FT_Bitmap& bitmap, int32_t grays, FT_Int left, FT_Int top,
                  const RunTarget& target) {
    const int64_t width = bitmap.width;
    const int64_t height = bitmap.rows;
    // A left of -3 skips three image columns and starts at buffer column 0; a left of 5 skips none
    // and starts at column 5.
    const int64_t skipColumns = std::max<int64_t>(0, -static_cast<int64_t>(left));
    const int64_t firstColumn = std::max<int64_t>(0, left);
    const int64_t columns = std::min(target.pixelsPerRow - firstColumn, width - skipColumns);
    // The top is counted upward from the buffer's bottom edge, rows downward from its top. With
    // 100 rows, a top of 110 skips ten image rows and starts at row 0, while a top of 90 starts at
    // row 10.
    const int64_t skipRows = std::max<int64_t>(0, top - target.rows);
    const int64_t firstRow = std::max<int64_t>(0, target.rows - top);
    const int64_t rows = std::min(height - skipRows, target.rows - firstRow);
    // Glyphs wholly outside the buffer and empty images, such as that of a space, end here.
    if (columns <= 0 || rows <= 0 || !bitmap.buffer)
        return;
    // The pitch steps one row down; with an upward flow the top row is the last one in memory.
    const int64_t pitch = bitmap.pitch;
    const unsigned char* topRow = bitmap.buffer;
    // With a pitch of -8 and 5 rows, the top row starts 32 bytes past the buffer pointer.
    if (pitch < 0)
        topRow -= pitch * (height - 1);
    // At least 1, because the scaling below divides by it.
    const int32_t maxValue = std::max(grays - 1, 1);
    for (int64_t r = 0; r < rows; ++r) {
        const unsigned char* source = topRow + (skipRows + r) * pitch + skipColumns;
        uint8_t* pixel = target.bytes + (firstRow + r) * target.bytesPerRow + firstColumn * 4;
        for (int64_t c = 0; c < columns; ++c, pixel += 4) {
            int32_t value = source[c];
            // Uncovered pixels keep their content, so the empty parts of one glyph's box do not
            // erase its neighbour. Covered pixels are overwritten, not blended.
            if (value == 0)
                continue;
            // With 16 grays the largest value is 15, so 5 becomes 5 * 255 / 15 = 85; with 2 grays,
            // 1 becomes 255.
            if (maxValue != 255)
                value = std::min(255, value * 255 / maxValue);
            // Coverage goes into the first byte of the four in a pixel; the other three stay as
            // the caller left them.
            pixel[0] = static_cast<uint8_t>(value);
        }
    }
}

void CopyGlyph(const FT_GlyphSlot slot, const RunTarget& target) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays == 256) {
        CopyCoverage(bitmap, 256, slot->bitmap_left, slot->bitmap_top, target);
        return;
    }
    // Embedded strikes come as one bit per pixel (or few grays): spread them to 8 bits.
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    // A failed conversion leaves this glyph undrawn, and the caller still advances the pen. The
    // converted bitmap is released either way.
    if (FT_Bitmap_Convert(slot->library, &bitmap, &converted, 1) == 0)
        CopyCoverage(converted, converted.num_grays, slot->bitmap_left, slot->bitmap_top, target);
    FT_Bitmap_Done(slot->library, &converted);
}

// Needs the wanted size to be active on the face already, since the scales are read from its
// metrics.
void DrawRun(FT_Face face, const GTable<long>& glyphs, unsigned pixelWidth, unsigned pixelHeight,
             double penX, double penY, const RunTarget& target) {
    EffectivePixelSize(pixelWidth, pixelHeight);
    const double unitsPerEm = face->units_per_EM;
    // FreeType gives the scales as 16.16 fixed-point numbers, from font units to 1/64 pixels.
    const double xScale = face->size->metrics.x_scale / 65536.0;
    const double yScale = face->size->metrics.y_scale / 65536.0;
    FT_Vector pen;
    if (unitsPerEm > 0) {
        // With 20 pixels per em, 1000 units per em and thus a scale of 1.28, a penX of 10 is 500
        // units and becomes 640, which is 10 pixels in 26.6 form.
        pen.x = ToPen(std::floor(xScale * (penX / pixelWidth * unitsPerEm) + 0.5));
        // FreeType's y axis points up while penY runs down from the top of the buffer: with 100
        // rows, a penY of 80 lies 20 pixels above the bottom edge.
        pen.y = ToPen(std::floor(
            (static_cast<double>(target.rows) - penY) / pixelHeight * unitsPerEm * yScale + 0.5));
    } else {
        // A face without outlines has no em in font units: the pen is taken as it stands.
        pen.x = ToPen(std::floor(penX * 64 + 0.5));
        pen.y = ToPen(std::floor((static_cast<double>(target.rows) - penY) * 64 + 0.5));
    }
    for (int32_t i = 0; i < glyphs.GetCount(); ++i) {
        const long glyph = glyphs[i];
        // An index that does not fit is skipped, not cut down to the number of some other glyph.
        if (glyph < 0 || static_cast<unsigned long>(glyph) > 0xFFFFFFFFul)
            continue;
        // The translation is applied when an outline is loaded, so it must be set anew before each
        // load. It carries the fraction of a pixel as well, which lets the rendering follow the
        // exact pen position.
        FT_Set_Transform(face, nullptr, &pen);
        // Loaded and rendered in two calls, as FT_LOAD_RENDER would, so that an absurd box is
        // refused before FreeType allocates its image.
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_DEFAULT) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        if (!OutlineFits(slot))
            continue;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP)
            continue;
        CopyGlyph(slot, target);
        // Reached only by glyphs handed to CopyGlyph: one skipped above leaves the pen where it
        // was, and the next glyph takes its place.
        pen.x = HoldPen(pen.x + slot->advance.x);
        pen.y = HoldPen(pen.y + slot->advance.y);
    }
}

// Puts the face's size and transform back however the run ends.
class FaceRestorer {
public:
    FaceRestorer(FT_Face face, FT_Size previous) : mFace(face), mPrevious(previous) {}
    ~FaceRestorer() {
        // Null arguments set the identity matrix and no translation, whatever transform was in
        // force before the run.
        FT_Set_Transform(mFace, nullptr, nullptr);
        if (mPrevious)
            FT_Activate_Size(mPrevious);
    }
    FaceRestorer(const FaceRestorer&) = delete;
    FaceRestorer& operator=(const FaceRestorer&) = delete;

private:
    FT_Face mFace;
    FT_Size mPrevious;
};

} // namespace

// Returns a FreeType error code when the size cannot be made, set or released. Glyphs that fail to
// load or render are passed over without changing the result, and a call with nothing to draw into
// returns 0.
int GFFont::RenderGlyphRun(const GTable<long>& glyphs, unsigned pixelWidth, unsigned pixelHeight,
                           uint32_t* pixels, size_t bufferBytes, size_t bytesPerRow, double penX,
                           double penY) const {
    const FT_Face face = GetImp()->GetFace();
    // A row narrower than one pixel holds nothing (and would leave no rows to count).
    if (!face || !pixels || bytesPerRow < 4)
        return 0;
    constexpr size_t kMaxCount = 0x7FFFFFFF;
    RunTarget target;
    target.bytes = reinterpret_cast<uint8_t*>(pixels);
    // Only whole rows count: 1000 bytes at 400 per row give 2 rows, and the last 200 bytes are
    // left alone.
    target.rows = static_cast<int64_t>(std::min(bufferBytes / bytesPerRow, kMaxCount));
    target.bytesPerRow = static_cast<int64_t>(std::min(bytesPerRow, kMaxCount));
    target.pixelsPerRow = target.bytesPerRow / 4;

    FT_Size size = nullptr;
    const FT_Error created = FT_New_Size(face, &size);
    if (created != 0)
        return created;
    FT_Error sized = 0;
    {
        // Must come before FT_Activate_Size, which replaces the face->size remembered here. The
        // block's end puts it back even when setting the pixel size fails.
        FaceRestorer restorer(face, face->size);
        FT_Activate_Size(size);
        sized = FT_Set_Pixel_Sizes(face, pixelWidth, pixelHeight);
        if (sized == 0)
            DrawRun(face, glyphs, pixelWidth, pixelHeight, penX, penY, target);
    }
    // Released after the block, when the face is no longer using this size.
    const FT_Error done = FT_Done_Size(size);
    // A sizing error takes precedence, since it is the reason nothing was drawn.
    return sized != 0 ? sized : done;
}
