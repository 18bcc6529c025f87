// Opens a Type 1 font with a metrics file, as font management opens a font file listed with its
// AFM or PFM file: both are written to the scratch folder and handed to the loader's file list.
// The font is asked for its names, glyphs and widths, and FreeType for the kerning the metrics
// gave (pairs and tracks). Nothing may crash, hang or leak.
//
// Layout: byte 0 picks the metrics file's name (bit 0: .pfm, else .afm; FreeType tells the two by
// their content); bytes 1-2 (big-endian) are the length of the Type 1 program that follows, 0 for
// the URW Standard Symbols font of the machine; the remaining bytes are the metrics file.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFGlyphImp.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFFontMMType1Imp.h"
#include "fonts/management/GFKinds.h"
#include "fuzz/FuzzSupport.h"

#include <sys/stat.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kSymbols = "/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1";
constexpr int32_t kMaxGlyphs = 64;
constexpr FT_UInt kMaxKernGlyphs = 24;

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void Exercise(GFFontImp& font) {
    GTable<GString> names;
    font.GetNames(names);
    const int32_t count = font.GetGlyphCount() < kMaxGlyphs ? font.GetGlyphCount() : kMaxGlyphs;
    for (int32_t glyph = 0; glyph < count; ++glyph) {
        const GSharedObject<GFGlyphImp> imp = font.GetGlyph(glyph);
        Check(!imp.IsNull());
        Check(std::isfinite(imp->GetWidth()));
        GBuffer name;
        font.GetGlyphName(glyph, 0, name);
    }
    FT_Face face = font.GetFace();
    if (!face || !FT_HAS_KERNING(face))
        return;
    const FT_UInt glyphs =
        FT_UInt(face->num_glyphs) < kMaxKernGlyphs ? FT_UInt(face->num_glyphs) : kMaxKernGlyphs;
    FT_Vector kerning;
    for (FT_UInt left = 0; left < glyphs; ++left)
        for (FT_UInt right = 0; right < glyphs; ++right)
            FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &kerning);
    FT_Fixed track = 0;
    for (FT_Int degree = -3; degree <= 3; ++degree)
        FT_Get_Track_Kerning(face, 12 << 16, degree, &track);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return fuzzscratch::Folder();
    }();
    if (size < 3 || size > (1u << 20))
        return 0;
    const size_t length = size_t(data[1]) << 8 | size_t(data[2]);
    if (length > size - 3)
        return 0;
    std::string program = kSymbols;
    if (length > 0) {
        program = folder + "/font.t1";
        Check(WriteFile(program, data + 3, length));
    } else {
        struct stat info;
        if (stat(kSymbols, &info) != 0)
            return 0;
    }
    const std::string metrics = folder + ((data[0] & 1) ? "/font.pfm" : "/font.afm");
    Check(WriteFile(metrics, data + 3 + length, size - 3 - length));

    GTable<GPathName> paths;
    paths.Append(GPathName(program.c_str()));
    paths.Append(GPathName(metrics.c_str()));
    const GSharedObject<GFParsedStreamImp> imp = GFGetFontLoader().ParseFiles(paths);
    if (imp.IsNull())
        return 0;
    try {
        if (imp->IsKindOf(GFKinds::FontMMType1())) {
            auto& master = static_cast<GFFontMMType1Imp&>(*imp);
            const GFFont instance = master.GetInstance(GFDesignVector());
            Exercise(*instance.GetImp());
        } else if (imp->IsKindOf(GFKinds::Font())) {
            Exercise(static_cast<GFFontImp&>(*imp));
        }
    } catch (const GException&) {
    }
    return 0;
}
