// Renders a run of glyphs of the font in the input into a pixel buffer whose shape, em size and
// pen come from the input's first bytes; the buffer is guarded on both sides, so a write outside
// it (or a read outside a glyph's bitmap, under AddressSanitizer) stops the run.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCollectionImp.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFKinds.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// em width, em height, pixels per row, rows, row padding, pen x (2), pen y (2), glyph count.
constexpr size_t kHeader = 10;
constexpr size_t kGuard = 64;
constexpr uint8_t kGuardByte = 0xA5;

void Run(const GFFont& font, const uint8_t* header, const GTable<long>& glyphs) {
    const unsigned emWidth = header[0] % 97;
    const unsigned emHeight = header[1] % 97;
    const size_t pixelsPerRow = header[2] % 120;
    const size_t rows = header[3] % 64;
    // Padding from 0 to 7 bytes; rows of fewer than 4 bytes too.
    const size_t bytesPerRow = pixelsPerRow * 4 + header[4] % 8;
    const double penX = static_cast<int16_t>(header[5] | header[6] << 8) / 8.0;
    const double penY = static_cast<int16_t>(header[7] | header[8] << 8) / 8.0;
    const size_t bufferBytes = rows * bytesPerRow + header[4] / 8 % 4;

    std::vector<uint32_t> words((bufferBytes + 3) / 4 + 2 * kGuard / 4, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(words.data());
    for (size_t i = 0; i < words.size() * 4; ++i)
        bytes[i] = (i < kGuard || i >= kGuard + bufferBytes) ? kGuardByte : 0;
    font.RenderGlyphRun(glyphs, emWidth, emHeight, words.data() + kGuard / 4, bufferBytes,
                        bytesPerRow, penX, penY);
    for (size_t i = 0; i < words.size() * 4; ++i) {
        if (i < kGuard || i >= kGuard + bufferBytes)
            Check(bytes[i] == kGuardByte);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(InitializeFontLayer());
        return true;
    }();
    (void)started;
    if (size < kHeader)
        return 0;
    const size_t count = data[9] % 33;
    if (size < kHeader + 2 * count)
        return 0;
    GTable<long> glyphs;
    for (size_t i = 0; i < count; ++i)
        glyphs.Append(static_cast<long>(data[kHeader + 2 * i] | data[kHeader + 2 * i + 1] << 8));
    const size_t fontStart = kHeader + 2 * count;

    GMemoryInStream stream(new GBuffer(data + fontStart, static_cast<int32_t>(size - fontStart)));
    const GSharedObject<GFParsedStreamImp> imp = GFGetFontLoader().ParseStream(stream);
    if (imp.IsNull())
        return 0;
    try {
        if (imp->IsKindOf(GFKinds::FontCollection())) {
            auto& collection = static_cast<GFFontCollectionImp&>(*imp);
            if (collection.GetFontCount() > 0)
                Run(collection.GetFont(0), data, glyphs);
        } else if (imp->IsKindOf(GFKinds::Font())) {
            Run(GFFont(imp.Get()), data, glyphs);
        }
    } catch (const GException&) {
    }
    return 0;
}
