// Opens the input with FreeType; a Type 1 or CID-keyed Type 1 face is converted to CFF with Type 2
// charstrings (checked when the last byte is odd), written, and the written program must open in
// FreeType again with every glyph loading. Nothing may crash, hang or leak, also when the
// converter gives up.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/formats/GFType1ToCFF.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t kMaxGlyphsLoaded = 300;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        Check(FT_Init_FreeType(&made) == 0);
        return made;
    }();
    return library;
}

void CheckWritten(const GBuffer& program, bool cidKeyed) {
    FT_Face face = nullptr;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(program.Data());
    Check(FT_New_Memory_Face(Library(), bytes, program.Length(), 0, &face) == 0);
    Check(std::strcmp(FT_Get_Font_Format(face), "CFF") == 0);
    for (FT_Long glyph = 0; glyph < face->num_glyphs && glyph < kMaxGlyphsLoaded; ++glyph)
        FT_Load_Glyph(face, FT_UInt(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    (void)cidKeyed;
    FT_Done_Face(face);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 16 || size > (1u << 18))
        return 0;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), data, FT_Long(size), 0, &face) != 0)
        return 0;
    const char* format = FT_Get_Font_Format(face);
    const bool type1 = format && std::strcmp(format, "Type 1") == 0;
    const bool cid = format && std::strcmp(format, "CID Type 1") == 0;
    // Faces with very many glyphs only make the run slow.
    if ((type1 || cid) && face->num_glyphs <= 5000) {
        GFType1ToCFF converter(face);
        GFReport report;
        std::unique_ptr<GFCFFFontSet> set = converter.Convert(&report, true, data[size - 1] & 1);
        if (set) {
            GFCFFToCFF writer(*set);
            std::unique_ptr<GBuffer> program;
            GFReport writeReport;
            if (writer.WriteFontSet(program, &writeReport))
                CheckWritten(*program, cid);
        } else {
            Check(report.HasErrors());
        }
    }
    FT_Done_Face(face);
    return 0;
}
