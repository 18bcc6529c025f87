#include "fonts/formats/GFEncodingBaseSymbol.h"
#include "fonts/formats/GFEncodingBaseZapfDingbats.h"
#include "fonts/management/GFFontLayer.h"
#include "pdf/GAPDFLayer.h"

#include <benchmark/benchmark.h>

namespace {

// The font layer's own share of a program's start: the layers beneath stay held, so that each
// round starts and ends only what the font layer adds. The binary's shared start is handed back
// for the duration and taken again afterwards.
void BM_FontLayerStartAndEnd(benchmark::State& state) {
    GAInitializePDFLayer();
    TerminateFontLayer();
    for (auto _ : state) {
        InitializeFontLayer();
        TerminateFontLayer();
    }
    InitializeFontLayer();
    GATerminatePDFLayer();
}
BENCHMARK(BM_FontLayerStartAndEnd)->Unit(benchmark::kMicrosecond);

// What building the base encodings costs, paid on their first use instead of at the start.
void BM_BuildSymbolEncoding(benchmark::State& state) {
    for (auto _ : state) {
        auto* encoding = new GFEncodingBaseSymbol;
        encoding->AddRef();
        benchmark::DoNotOptimize(encoding);
        encoding->Release();
    }
}
BENCHMARK(BM_BuildSymbolEncoding)->Unit(benchmark::kMicrosecond);

void BM_BuildZapfDingbatsEncoding(benchmark::State& state) {
    for (auto _ : state) {
        auto* encoding = new GFEncodingBaseZapfDingbats;
        encoding->AddRef();
        benchmark::DoNotOptimize(encoding);
        encoding->Release();
    }
}
BENCHMARK(BM_BuildZapfDingbatsEncoding)->Unit(benchmark::kMicrosecond);

} // namespace
