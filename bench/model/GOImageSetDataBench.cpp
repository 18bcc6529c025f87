// New data for a placed image in one run: SetData of a 4000 × 4000 8-bit RGB image through one
// Flate filter (the new stream is made and the samples compressed at the document's level, 6)
// against zlib's compress2 of the same bytes at the same level (the aim: within 1.2×). Bytes
// per second give the ratio.
#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOImage.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kSetDataSide = 4000;

const GBuffer& SetDataSamples() {
    static const GBuffer bytes = [] {
        GBuffer out;
        const int64_t length = int64_t(kSetDataSide) * kSetDataSide * 3;
        out.SetLength(static_cast<int32_t>(length));
        char* data = out.WritableCStr();
        uint32_t state = 4321;
        for (int64_t i = 0; i < length; ++i) {
            // Smooth runs with some noise, as photographs compress.
            state = state * 1103515245u + 12345u;
            data[i] = static_cast<char>(((i / 7) & 0xFF) ^ ((state >> 28) & 3));
        }
        return out;
    }();
    return bytes;
}

void ImageSetDataFlate(benchmark::State& state) {
    static const bool started = GOLibraryStartup();
    if (!started)
        std::abort();
    const GBuffer& samples = SetDataSamples();
    GODocument document(true);
    GBuffer first("\0\0\0", 3);
    GMemoryInStream small(first);
    GTable<GAFilter> none;
    GOImage image(document, {1, 1}, 8, small, GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                  none, true);
    for (auto _ : state) {
        GMemoryInStream in(samples);
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        image.SetData(in, filters, {kSetDataSide, kSetDataSide}, 3, 8, false, true);
        benchmark::DoNotOptimize(image.GetImageResource());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * samples.Length());
}

void ZlibCompress2(benchmark::State& state) {
    const GBuffer& samples = SetDataSamples();
    uLongf bound = compressBound(uLong(samples.Length()));
    std::vector<Bytef> out(bound);
    for (auto _ : state) {
        uLongf length = bound;
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(samples.Data()),
                  uLong(samples.Length()), GFlateEncode::kDefaultLevel);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * samples.Length());
}

BENCHMARK(ImageSetDataFlate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ZlibCompress2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
