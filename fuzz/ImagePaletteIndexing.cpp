// Image geometry, bits and sample bytes from the input through palette indexing and packing:
// bytes 0-3 give the width and 4-7 the height (signed, big-endian), byte 8 the components,
// byte 9 the bits per component, the rest the expanded samples. The result is the index stream
// with a palette of at most 256 colours, or the source rewound with an empty palette; the packed
// indices are read to their end. Never a crash, a hang or memory beyond what the data gives.
#include "actiontool/GOImagePaletteIndexing.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/content/GOColorPalette.h"

#include <cstdint>
#include <memory>

namespace {

constexpr size_t kHeaderBytes = 10;

// The source handed in, told apart by its type: the indexer deletes a source it does not hand
// back, so the stream it makes instead may take the source's address.
class GivenStream final : public GMemoryInStream {
public:
    using GMemoryInStream::GMemoryInStream;
};

int32_t BigEndian32(const uint8_t* bytes) {
    return int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
                   uint32_t(bytes[3]));
}

int64_t DrainAll(GInStream& stream) {
    GBuffer part;
    int64_t total = 0;
    int32_t chunk = 7;
    for (;;) {
        const int32_t got = stream.Read(part, chunk);
        if (got <= 0)
            break;
        Check(got <= chunk && got == part.Length());
        total += got;
        chunk = chunk * 5 % 4093 + 1;
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes)
        return 0;
    const int32_t width = BigEndian32(data);
    const int32_t height = BigEndian32(data + 4);
    const int32_t components = data[8];
    const int32_t bits = data[9];
    const GBuffer samples(data + kHeaderBytes, int32_t(size - kHeaderBytes));
    const int64_t sampleCount = samples.Length();
    try {
        GOColorPalette palette;
        auto source = std::make_unique<GivenStream>(samples);
        std::unique_ptr<GInStream> indices =
            BuildPaletteIndices(std::move(source), width, height, components, bits, palette);
        Check(indices != nullptr);
        Check(palette.GetCount() <= GOColorPalette::kMaxEntries);
        if (dynamic_cast<GivenStream*>(indices.get()) != nullptr) {
            // Left alone: rewound, with an empty palette.
            Check(palette.GetCount() == 0);
            Check(DrainAll(*indices) == sampleCount);
            return 0;
        }
        Check(palette.GetBytesPerEntry() == components);
        const int64_t indexCount = DrainAll(*indices);
        Check(indexCount <= sampleCount / components);
        Check(indexCount == 0 || palette.GetCount() > 0);
        indices->Rewind();
        int32_t packedBits = 0;
        std::unique_ptr<GInStream> packed =
            PackPaletteIndices(std::move(indices), palette, width, packedBits);
        Check(packedBits == 1 || packedBits == 2 || packedBits == 4 || packedBits == 8);
        DrainAll(*packed);
    } catch (const GException&) {
        // A clear refusal is a fine answer.
    }
    return 0;
}
