#pragma once

// Glyph lists and outline comparisons shared by the subsetter tests: a subset is opened with
// FreeType from its bytes and every kept glyph's outline is compared with the source font's.

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace subsettest {

inline std::string AllBytes(GInStream& stream) {
    GBuffer bytes;
    stream.CopyAllTo(bytes);
    return GBuffer::ToStdString(bytes);
}

// A FreeType library for the test's own faces.
class FreeType {
public:
    FreeType() { FT_Init_FreeType(&mLibrary); }
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;
    ~FreeType() { FT_Done_FreeType(mLibrary); }
    FT_Library Get() const { return mLibrary; }

private:
    FT_Library mLibrary = nullptr;
};

// A face over a file or over bytes that the face keeps alive.
class Face {
public:
    Face(FT_Library library, const std::string& path, long index) {
        mError = FT_New_Face(library, path.c_str(), index, &mFace);
    }
    Face(FT_Library library, std::string bytes) : mBytes(std::move(bytes)) {
        mError = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(mBytes.data()),
                                    FT_Long(mBytes.size()), 0, &mFace);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (mFace)
            FT_Done_Face(mFace);
    }
    FT_Face Get() const { return mError ? nullptr : mFace; }
    FT_Error Error() const { return mError; }

private:
    std::string mBytes;
    FT_Face mFace = nullptr;
    FT_Error mError = 0;
};

// The outline in font units as text: advance, contours, then every point with its tag; "error"
// when the glyph does not load. An OpenType font's advance comes from its 'hmtx' table, which
// may disagree with its charstrings' widths (URW's .notdef glyphs do).
inline std::string Outline(FT_Face face, FT_UInt glyph, bool withAdvance = true) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return "error";
    const FT_Outline& outline = face->glyph->outline;
    std::string text =
        withAdvance ? "advance " + std::to_string(face->glyph->metrics.horiAdvance) : "";
    text += " ends";
    for (int c = 0; c < outline.n_contours; ++c)
        text += " " + std::to_string(outline.contours[c]);
    text += " points";
    for (int p = 0; p < outline.n_points; ++p) {
        text += " " + std::to_string(outline.points[p].x) + "," +
                std::to_string(outline.points[p].y) + ":" + std::to_string(outline.tags[p] & 3);
    }
    return text;
}

inline std::string GlyphName(FT_Face face, FT_UInt glyph) {
    char name[256] = {0};
    if (FT_Get_Glyph_Name(face, glyph, name, sizeof(name)))
        return "";
    return name;
}

// n glyph ids spread over [1, count), ascending and distinct.
inline std::vector<int32_t> SpreadGlyphs(int32_t count, int32_t n) {
    std::vector<int32_t> glyphs;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t glyph = 1 + int32_t((int64_t(k) * (count - 1)) / n);
        if (glyphs.empty() || glyphs.back() != glyph)
            glyphs.push_back(glyph);
    }
    return glyphs;
}

} // namespace subsettest
