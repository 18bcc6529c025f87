#pragma once

#include "core/geometry/GRectBase.h"
#include "fonts/management/GFParsedStream.h"

#include <cstddef>
#include <cstdint>

class GBuffer;
class GFFontImp;
class GFGlyph;
class GShortString;
class GString;
template <typename T>
class GTable;

// A handle to a font program ("Font" and its kinds). Metrics are in thousandths of an em.
class GFFont : public GFParsedStream {
public:
    GFFont() = default;
    // 700022 when the other is not empty and no font.
    explicit GFFont(const GFParsedStream& other);
    explicit GFFont(GInStream& stream);
    // Takes a new implementation over; no kind check.
    explicit GFFont(GFParsedStreamImp* imp) : GFParsedStream(imp) {}

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700022 when no font.
    GFFontImp* GetImp() const;

    double GetAscent() const;
    double GetDescent() const;
    double GetLineHeight() const;
    double GetMaxWidth() const;
    void GetFontBBox(GRectBase<double>& box) const;
    double GetItalicAngle() const;
    double GetStemV() const;
    double GetStemH() const;
    bool IsFixedPitch() const;
    bool IsItalic() const;
    bool IsSerif() const;
    bool IsScript() const;
    bool IsSmallCap() const;
    bool IsForceBold() const;
    int32_t GetCharMapKind() const;
    int32_t GetGlyphCount() const;
    // 700050 outside [0, glyph count).
    GFGlyph& GetGlyph(GFGlyph& out, int32_t glyph) const;
    bool FindGlyph(const GBuffer& name, int32_t flags, int32_t& glyph) const;
    bool FindGlyphForUnicode(const GShortString& unicode, int32_t flags, int32_t& glyph) const;
    bool HasGlyphName(const GBuffer& name) const;
    bool GetGlyphName(int32_t glyph, int32_t flags, GBuffer& name) const;
    int32_t GetGlyphUnicode(int32_t glyph, int32_t flags, GShortString& unicode) const;
    bool GetBuiltInEncoding(GTable<int32_t>& encoding) const;
    void GetNames(GTable<GString>& names) const;
    void GetPostScriptName(GBuffer& name) const;
    bool GetFamilyName(GBuffer& name) const;
    bool GetNotice(GString& text) const;
    bool GetDesigner(GString& text) const;
    bool GetManufacturer(GString& text) const;
    bool GetVendorName(GString& text) const;
    bool GetFSType(int32_t& bits) const;
    bool IsUseAllowed(int32_t useKind) const;
    // Draws the glyphs, from the pen on, into a buffer of 32-bit pixels rows of bytesPerRow bytes
    // long (the pen in pixels, y down from the top row), at an em of pixelWidth x pixelHeight
    // pixels. A glyph's coverage goes into the first byte of each pixel it covers, where not
    // zero; what falls outside the buffer is clipped. The face keeps its size and transform.
    // 0, or the FreeType error that kept the run from being set up.
    int RenderGlyphRun(const GTable<long>& glyphs, unsigned pixelWidth, unsigned pixelHeight,
                       uint32_t* pixels, size_t bufferBytes, size_t bytesPerRow, double penX,
                       double penY) const;
    // A new stream over the program prepared for embedding (owned by the caller) and the kind
    // of what it holds.
    GInStream* NewProgramStream(GName& kind) const;
};
