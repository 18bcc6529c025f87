/*
 * Compares two fonts glyph by glyph in font units and returns the first difference as text, so an
 * empty string means a match. A CFF font set becomes bytes through WriteCFF, and Face opens such
 * bytes or a file with FreeType. CompareOutlines then takes the two FT_Face handles and loads each
 * glyph from both. Messages turns a report into text that a test can print.
 */
#pragma once

// Opening Type 1 programs and CFF programs with FreeType, converting a Type 1 face with
// GFType1ToCFF and comparing glyph outlines between two faces, for the conversion tests.

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/formats/GFType1ToCFF.h"
#include "fonts/management/GFReport.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace t1test {

// A FreeType library and one face, closed together.
class Face {
public:
    Face() {
        // A null library makes both open methods return false before they reach FreeType, and the
        // destructor then has nothing to close.
        if (FT_Init_FreeType(&mLibrary) != 0)
            mLibrary = nullptr;
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, so
        // closing the face after it would touch freed memory.
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
    }
    bool OpenFile(const std::string& path) {
        return mLibrary && FT_New_Face(mLibrary, path.c_str(), 0, &mFace) == 0;
    }
    // The bytes must outlive the face.
    bool OpenMemory(const std::string& bytes) {
        return mLibrary &&
               FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                  FT_Long(bytes.size()), 0, &mFace) == 0;
    }
    FT_Face Get() const { return mFace; }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

// At most five errors and then five warnings, one to a line, which keeps a failure's output short.
inline std::string Messages(const GFReport& report) {
    std::string out;
    for (int32_t i = 0; i < report.GetErrors().GetCount() && i < 5; ++i)
        out += "error: " + fonttest::Utf8(report.GetErrors()[i].GetText()) + "\n";
    for (int32_t i = 0; i < report.GetWarnings().GetCount() && i < 5; ++i)
        out += "warning: " + fonttest::Utf8(report.GetWarnings()[i].GetText()) + "\n";
    return out;
}

// The CFF program of a font set; empty when writing fails.
inline std::string WriteCFF(const GFCFFFontSet& set) {
    GFCFFToCFF writer(set);
    std::unique_ptr<GBuffer> bytes;
    GFReport report;
    if (!writer.WriteFontSet(bytes, &report) || !bytes)
        return std::string();
    return GBuffer::ToStdString(*bytes);
}

// Holds points, the index of each contour's last point, and the advance. Point tags are not kept,
// so they take no part in the comparison.
struct Outline {
    std::vector<FT_Vector> points;
    std::vector<short> contours;
    FT_Pos advance = 0;
};

inline bool LoadOutline(FT_Face face, FT_UInt glyph, Outline& out) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return false;
    const FT_Outline& outline = face->glyph->outline;
    // Copied because the face has one glyph slot, which the next FT_Load_Glyph on it overwrites.
    // FT_LOAD_NO_SCALE leaves the values in font units.
    out.points.assign(outline.points, outline.points + outline.n_points);
    out.contours.assign(outline.contours, outline.contours + outline.n_contours);
    out.advance = face->glyph->metrics.horiAdvance;
    return true;
}

// Empty when both faces give every glyph the same outline and advance within one unit.
inline std::string CompareOutlines(FT_Face expected, FT_Face actual) {
    // Equal counts let one index run over both faces; glyphs are paired by index, not by name.
    if (expected->num_glyphs != actual->num_glyphs)
        return "glyph counts " + std::to_string(expected->num_glyphs) + " and " +
               std::to_string(actual->num_glyphs);
    for (FT_Long g = 0; g < expected->num_glyphs; ++g) {
        Outline a;
        Outline b;
        if (!LoadOutline(expected, FT_UInt(g), a) || !LoadOutline(actual, FT_UInt(g), b))
            return "glyph " + std::to_string(g) + " does not load";
        const std::string where = "glyph " + std::to_string(g) + ": ";
        // An advance of 500 matches 499 to 501; 502 is reported.
        if (std::labs(a.advance - b.advance) > 1)
            return where + "advance " + std::to_string(a.advance) + " and " +
                   std::to_string(b.advance);
        // Contour ends must match exactly. They also fix the number of points: ends {3, 7} mean
        // eight. The loop below relies on this when it indexes b.points by the size of a.points. A
        // glyph without contours, such as a space, is compared by its advance alone.
        if (a.contours != b.contours)
            return where + "contours differ (" + std::to_string(a.points.size()) + " and " +
                   std::to_string(b.points.size()) + " points)";
        for (size_t i = 0; i < a.points.size(); ++i)
            if (std::labs(a.points[i].x - b.points[i].x) > 1 ||
                std::labs(a.points[i].y - b.points[i].y) > 1)
                return where + "point " + std::to_string(i) + " at " +
                       std::to_string(a.points[i].x) + "," + std::to_string(a.points[i].y) +
                       " and " + std::to_string(b.points[i].x) + "," +
                       std::to_string(b.points[i].y);
    }
    return std::string();
}

} // namespace t1test
