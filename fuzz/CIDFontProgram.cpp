// Reads the input as a CIDFont program with our own reader, cuts every glyph's range out of its
// data section, and when FreeType opens the input as a CID-keyed face converts it to CFF. Ranges
// the reader hands out lie inside the data; nothing may crash, hang or leak.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCIDFontReader.h"
#include "fonts/formats/GFType1ToCFF.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int32_t kMaxCIDsWalked = 100000;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        Check(FT_Init_FreeType(&made) == 0);
        return made;
    }();
    return library;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 18))
        return 0;
    GFCIDFontProgram program;
    std::string reason;
    if (GFCIDFontReader::Read(data, int64_t(size), program, reason)) {
        Check(program.dataStart >= 0 && uint64_t(program.dataStart) <= size);
        Check(program.fdArray.size() <= size_t(GFCIDFontReader::kMaxFontDicts));
        for (const GFCIDFontDict& fd : program.fdArray)
            for (int32_t i = 0; i < fd.subrs.GetCount(); ++i)
                Check(fd.subrs[i].Length() <= program.data.Length());
        for (int32_t cid = 0; cid < program.cidCount && cid < kMaxCIDsWalked; ++cid) {
            int32_t fd = 0;
            int64_t start = 0;
            int64_t end = 0;
            if (GFCIDFontReader::GetGlyphRange(program, cid, fd, start, end))
                Check(start >= 0 && start <= end && end <= program.data.Length());
        }
    } else {
        Check(!reason.empty());
    }
    FT_Face face = nullptr;
    if (size >= 31 && FT_New_Memory_Face(Library(), data, FT_Long(size), 0, &face) == 0) {
        if (face->num_glyphs <= kMaxCIDsWalked) {
            GFType1ToCFF converter(face);
            GFReport report;
            std::unique_ptr<GFCFFFontSet> set = converter.Convert(&report, true, false);
            Check(set || report.HasErrors());
        }
        FT_Done_Face(face);
    }
    return 0;
}
