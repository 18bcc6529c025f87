// Walking every code of UniJIS-UCS2-H (poppler-data) in ascending order against the plain way
// of finding the same pairs: asking the CMap for the CID of each of the 65,536 two-byte codes.
#include "core/files/GPathName.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapCIDWalk.h"
#include "fonts/management/GFParsedStream.h"
#include "pdf/GAPDFLayer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr const char* kUniJIS = "/usr/share/poppler/cMap/Adobe-Japan1/UniJIS-UCS2-H";

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
} gLayerStart;

GFCMapCID OpenUniJIS(benchmark::State& state) {
    try {
        return GFCMapCID(GFParsedStream(GPathName(kUniJIS)));
    } catch (...) {
        state.SkipWithError("poppler-data's UniJIS-UCS2-H is missing");
        return GFCMapCID();
    }
}

void BM_UniJISPairs_SortedWalk(benchmark::State& state) {
    const GFCMapCID cmap = OpenUniJIS(state);
    if (cmap.IsEmpty())
        return;
    for (auto _ : state) {
        GFCMapCIDWalk walk(cmap, 0, true);
        int64_t sum = 0;
        while (walk.Next())
            sum += walk.GetCID();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_UniJISPairs_CodeToCIDLoop(benchmark::State& state) {
    const GFCMapCID cmap = OpenUniJIS(state);
    if (cmap.IsEmpty())
        return;
    const auto& imp = static_cast<const GFCMapCIDImp&>(*cmap.GetImp());
    for (auto _ : state) {
        int64_t sum = 0;
        GShortString code;
        for (int32_t value = 0; value < 65536; ++value) {
            code.SetValue16(value);
            int32_t cid = -1;
            if (imp.GetCID(code, cid))
                sum += cid;
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_UniJISPairs_SortedWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UniJISPairs_CodeToCIDLoop)->Unit(benchmark::kMicrosecond);

} // namespace
