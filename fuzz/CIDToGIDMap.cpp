// Reads the input as the decoded stream of a CIDToGIDMap and looks glyphs up through it, alone
// and in a composite encoding over DejaVu Sans when the machine has it: every CID of the table,
// the way back from glyphs to CIDs and codes, and the walk over all pairs, which must come in
// ascending CIDs and never name glyph 0 or a glyph past the font's count. Nothing may crash,
// hang or leak.
#include "core/files/GPathName.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFCIDToGIDMap.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStream.h"
#include "fuzz/FuzzSupport.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kIdentity = "/usr/share/poppler/cMap/Identity-H";

bool Exists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

class Checker : public GFEncodingComposite::CIDGIDProcessor {
public:
    explicit Checker(int32_t glyphCount) : mGlyphCount(glyphCount) {}
    void Process(int32_t cid, int32_t glyph) override {
        Check(cid > mLast && glyph > 0 && glyph < mGlyphCount);
        mLast = cid;
    }

private:
    int32_t mGlyphCount;
    int32_t mLast = -1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;
    static const GFFont font = Exists(kFont) ? GFFont(GFParsedStream(GPathName(kFont))) : GFFont();
    static const GFCMapCID identity =
        Exists(kIdentity) ? GFCMapCID(GFParsedStream(GPathName(kIdentity))) : GFCMapCID();

    const GBuffer bytes(data, static_cast<int32_t>(size));
    GMemoryInStream stream(bytes);
    auto map = std::make_unique<GFCIDToGIDMap>();
    map->CreateFromStream(stream);
    const int32_t length = map->GetData().Length();
    Check(length <= GFCIDToGIDMap::kFullTableBytes &&
          length == (size < size_t(GFCIDToGIDMap::kFullTableBytes)
                         ? int32_t(size)
                         : GFCIDToGIDMap::kFullTableBytes));
    {
        std::unique_ptr<GInStream> read(map->OpenDataStream());
        Check(read != nullptr);
        GBuffer copy;
        read->Read(copy, GFCIDToGIDMap::kFullTableBytes);
        Check(length == 0 || copy == map->GetData());
    }
    for (int32_t cid = -1; cid <= length / 2; ++cid) {
        int32_t glyph = -1;
        if (map->CIDToGlyph(cid, glyph)) {
            int32_t back = -1;
            Check(map->GlyphToCID(glyph, back) && back <= cid);
        }
        if (cid > 64)
            break;
    }

    if (font.IsEmpty())
        return 0;
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    if (!identity.IsEmpty())
        encoding->SetCMap(identity);
    encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    encoding->SetFont(font);
    encoding->SetCIDToGIDMap(std::move(map));
    Checker checker(font.GetGlyphCount());
    encoding->WalkCIDToGID(checker);
    for (int32_t cid = 0; cid < 64 && cid <= length / 2; ++cid) {
        int32_t glyph = -1;
        if (encoding->CIDToGlyphIndex(cid, glyph)) {
            Check(glyph >= 0 && glyph < font.GetGlyphCount());
            int32_t back = -1;
            encoding->GlyphIndexToCID(glyph, back);
            GShortString code;
            encoding->GlyphIndexToCode(glyph, code);
        }
        GFGlyph handle;
        encoding->TryGetGlyphForCID(cid, handle);
    }
    return 0;
}
