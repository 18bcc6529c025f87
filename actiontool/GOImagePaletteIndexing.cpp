#include "actiontool/GOImagePaletteIndexing.h"

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/content/GOColorPalette.h"
#include "pdf/filters/GBitCompressor.h"
#include "pdf/filters/GImageSampleLayout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Pixels are read in blocks of at most this many, never beyond the end of a row.
constexpr int32_t kPaletteIndexingPixelsPerBlock = 16384;
// The index bytes are one buffer, which also keeps two bytes of its own.
constexpr int64_t kPaletteIndexingMaxPixels = int64_t(std::numeric_limits<int32_t>::max()) - 2;

// The palette's exact lookup, sped up for pixels of up to 8 components: their bytes make one key
// of a small hash table beside the palette, which stays the list of colours and their order.
class PaletteIndexFinder {
public:
    PaletteIndexFinder(GOColorPalette& palette, int32_t components)
        : mPalette(palette), mComponents(components), mKeyed(components <= 8) {
        std::fill(std::begin(mIndices), std::end(mIndices), int16_t(-1));
    }

    // The pixel's index, the pixel appended when it is new; -1 when the palette is full.
    int32_t IndexOf(const uint8_t* pixel) {
        if (!mKeyed)
            return IndexOfUnkeyed(pixel);
        uint64_t key = 0;
        std::memcpy(&key, pixel, size_t(mComponents));
        if (mLastIndex >= 0 && key == mLastKey)
            return mLastIndex;
        uint32_t slot = Slot(key);
        while (mIndices[slot] >= 0) {
            if (mKeys[slot] == key)
                return Remember(key, mIndices[slot]);
            slot = (slot + 1) & (kSlots - 1);
        }
        if (mPalette.GetCount() >= GOColorPalette::kMaxEntries)
            return -1;
        const int32_t index = mPalette.GetCount();
        mPalette.Add(pixel);
        mKeys[slot] = key;
        mIndices[slot] = int16_t(index);
        return Remember(key, index);
    }

private:
    // Four times the largest palette: probes stay short.
    static constexpr uint32_t kSlots = 1024;

    static uint32_t Slot(uint64_t key) {
        return uint32_t((key * 0x9E3779B97F4A7C15ull) >> 54) & (kSlots - 1);
    }
    int32_t Remember(uint64_t key, int32_t index) {
        mLastKey = key;
        mLastIndex = index;
        return index;
    }
    int32_t IndexOfUnkeyed(const uint8_t* pixel) {
        const int32_t found = mPalette.Find(pixel);
        if (found >= 0)
            return found;
        if (mPalette.GetCount() >= GOColorPalette::kMaxEntries)
            return -1;
        mPalette.Add(pixel);
        return mPalette.GetCount() - 1;
    }

    GOColorPalette& mPalette;
    const int32_t mComponents;
    const bool mKeyed;
    uint64_t mKeys[kSlots] = {};
    int16_t mIndices[kSlots];
    uint64_t mLastKey = 0;
    int32_t mLastIndex = -1;
};

std::unique_ptr<GInStream> LeaveImageUnindexed(std::unique_ptr<GInStream> source,
                                               GOColorPalette& palette) {
    palette = GOColorPalette();
    if (source)
        source->Rewind();
    return source;
}

// Whether the geometry can be indexed: depths of 1 to 8 bits, sizes of at least 1, a row whose
// bits and a pixel count whose index bytes fit the arithmetic, a palette of bounded size.
bool CanIndexGeometry(int32_t width, int32_t height, int32_t components, int32_t bits) {
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        return false;
    if (width < 1 || height < 1 || components < 1)
        return false;
    const int64_t rowBits = int64_t(width) * components * bits;
    if (rowBits > std::numeric_limits<int32_t>::max())
        return false;
    if (int64_t(width) * height > kPaletteIndexingMaxPixels)
        return false;
    return int64_t(GOColorPalette::kMaxEntries) * components <=
           GImageSampleLayout::kMaxWorkingBytes;
}

// Every component v of the palette becomes v × 255 / (2^bits − 1); values a sample of that depth
// cannot have stop at 255.
void RescalePaletteToBytes(GOColorPalette& palette, int32_t components, int32_t bits) {
    const int32_t maximum = (1 << bits) - 1;
    GOColorPalette scaled;
    scaled.Reset(components);
    GBuffer entry;
    entry.SetLength(components);
    auto* bytes = reinterpret_cast<uint8_t*>(entry.WritableCStr());
    for (int32_t i = 0; i < palette.GetCount(); ++i) {
        const uint8_t* color = palette.GetEntry(i);
        for (int32_t c = 0; c < components; ++c)
            bytes[c] = uint8_t(std::min(int32_t(color[c]) * 255 / maximum, 255));
        scaled.Add(bytes);
    }
    palette = scaled;
}

} // namespace

std::unique_ptr<GInStream> BuildPaletteIndices(std::unique_ptr<GInStream> source, int32_t width,
                                               int32_t height, int32_t components, int32_t bits,
                                               GOColorPalette& palette) {
    if (!source || !CanIndexGeometry(width, height, components, bits))
        return LeaveImageUnindexed(std::move(source), palette);
    palette.Reset(components);
    const int32_t rowBits = width * components * bits;
    const int32_t padding = rowBits % 8 != 0 ? (8 - rowBits % 8) / bits : 0;

    PaletteIndexFinder finder(palette, components);
    // Grows with the pixels that arrive, not with the size the file claims.
    auto indices = std::make_unique<GBuffer>();
    GBuffer block;
    bool ended = false;
    for (int32_t y = 0; y < height && !ended; ++y) {
        int32_t left = width;
        while (left > 0) {
            const int32_t pixels = std::min(left, kPaletteIndexingPixelsPerBlock);
            const int32_t wanted = pixels * components;
            const int32_t got = source->Read(block, wanted);
            const int32_t whole = got > 0 ? got / components : 0;
            const auto* bytes = reinterpret_cast<const uint8_t*>(block.Data());
            for (int32_t p = 0; p < whole; ++p) {
                const int32_t index = finder.IndexOf(bytes + size_t(p) * size_t(components));
                if (index < 0)
                    return LeaveImageUnindexed(std::move(source), palette);
                indices->AppendByte(uint8_t(index));
            }
            if (got < wanted) {
                ended = true;
                break;
            }
            left -= pixels;
        }
        if (!ended && padding > 0 && source->Skip(padding) < padding)
            ended = true;
    }
    RescalePaletteToBytes(palette, components, bits);
    source.reset();
    return std::make_unique<GMemoryInStream>(indices.release());
}

std::unique_ptr<GInStream> PackPaletteIndices(std::unique_ptr<GInStream> indices,
                                              const GOColorPalette& palette, int32_t rowWidth,
                                              int32_t& bits) {
    const int32_t colors = palette.GetCount();
    bits = colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
    if (bits == 8)
        return indices;
    return std::make_unique<GBitCompressor>(indices.release(), bits, rowWidth);
}
