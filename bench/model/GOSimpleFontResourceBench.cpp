// Width look-ups of a simple font resource: a warm GetWidth over all 256 codes against reading
// the same widths from a plain vector (the aim is within 3 times), and one full reload cycle in
// which 60 fonts take turns through the factory's list of 50 recently used fonts, so that each
// request drops one font's widths and reads another's again.
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOSimpleFontResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kCyclingFonts = 60;

GADict SimpleFontBenchDict(const GADoc& doc, int32_t seed) {
    const GADict font(doc, GAObjectImp::kCreateIndirect);
    font.Put("Type", GAName(doc, GBuffer("Font"), GAObjectImp::kCreateDirect));
    font.Put("Subtype", GAName(doc, GBuffer("Type1"), GAObjectImp::kCreateDirect));
    font.Put("BaseFont", GAName(doc, GBuffer("QzvBenchFont"), GAObjectImp::kCreateDirect));
    font.Put("FirstChar", GANumber(doc, 0, GAObjectImp::kCreateDirect));
    font.Put("LastChar", GANumber(doc, 255, GAObjectImp::kCreateDirect));
    const GAArray widths(doc, GAObjectImp::kCreateDirect);
    for (int32_t code = 0; code < 256; ++code)
        widths.Append(GANumber(doc, 200 + (code * 7 + seed) % 800, GAObjectImp::kCreateDirect));
    font.Put("Widths", widths);
    return font;
}

struct SimpleFontBenchSetup {
    SimpleFontBenchSetup() {
        GOLibraryStartup();
        document = std::make_unique<GODocument>(true);
        const GADoc doc = document->GetPDFDoc();
        for (int32_t i = 0; i < kCyclingFonts; ++i)
            fonts.push_back(dynamic_cast<GOSimpleFontResource*>(
                GOObjectFactory::Instance()->GetFontResource(SimpleFontBenchDict(doc, i))));
        for (int32_t code = 0; code < 256; ++code)
            plain.push_back(200 + (code * 7) % 800);
    }
    std::unique_ptr<GODocument> document;
    std::vector<GOSimpleFontResource*> fonts;
    std::vector<double> plain;
};

SimpleFontBenchSetup& SimpleFontSetup() {
    static SimpleFontBenchSetup setup;
    return setup;
}

void BM_SimpleFontWarmWidth(benchmark::State& state) {
    GOSimpleFontResource* font = SimpleFontSetup().fonts[0];
    font->GetWidth(0);
    double sum = 0;
    for (auto _ : state) {
        for (int32_t code = 0; code < 256; ++code)
            sum += font->GetWidth(static_cast<uint8_t>(code));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_SimpleFontWarmWidth);

void BM_SimpleFontPlainVectorWidth(benchmark::State& state) {
    const std::vector<double>& widths = SimpleFontSetup().plain;
    double sum = 0;
    for (auto _ : state) {
        for (int32_t code = 0; code < 256; ++code) {
            benchmark::DoNotOptimize(widths.data());
            sum += widths[static_cast<size_t>(code)];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_SimpleFontPlainVectorWidth);

// One iteration asks each of the 60 fonts for a width in turn: with 50 places in the list,
// every request evicts the font asked longest ago and reloads its own widths.
void BM_SimpleFontReloadCycle(benchmark::State& state) {
    const std::vector<GOSimpleFontResource*>& fonts = SimpleFontSetup().fonts;
    double sum = 0;
    for (auto _ : state) {
        for (GOSimpleFontResource* font : fonts)
            sum += font->GetWidth(65);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCyclingFonts);
}
BENCHMARK(BM_SimpleFontReloadCycle);

} // namespace
