// Page signatures: packing and unpacking a million tokens, the check value over 10 MB against
// zlib's crc32 over the same bytes (a check value of the same size that the report database
// could have used instead; the goal is to be at least as fast), and the generator's walk over
// a page of 10,000 and 100,000 filled rectangles and over one with 1,000 and 10,000 distinct
// clip states, whose times per object show how the walk grows.

#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOVPageSignatureGenerator.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAStream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A page walk's mix: structural tokens, paths with their sub-paths, texts, clip references.
GOPageSignature MillionTokens() {
    GOPageSignature signature;
    std::mt19937 random(141);
    for (int32_t i = 0; i < 1000000; ++i) {
        const int32_t code = int32_t(random() % 36);
        signature.AppendToken(code, GOPageSignatureToken::CarriesOperand(code) ? int32_t(i) : -1,
                              nullptr);
    }
    return signature;
}

void BM_PageSignaturePack(benchmark::State& state) {
    const GOPageSignature signature = MillionTokens();
    GOPackedPageSignature packed;
    for (auto _ : state) {
        signature.Pack(packed);
        benchmark::DoNotOptimize(packed.bytes.Data());
    }
    state.SetItemsProcessed(state.iterations() * signature.GetCount());
}
BENCHMARK(BM_PageSignaturePack)->Unit(benchmark::kMillisecond);

void BM_PageSignatureUnpack(benchmark::State& state) {
    GOPackedPageSignature packed;
    MillionTokens().Pack(packed);
    GOPageSignature signature;
    for (auto _ : state) {
        signature.Unpack(packed);
        benchmark::DoNotOptimize(signature.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * signature.GetCount());
}
BENCHMARK(BM_PageSignatureUnpack)->Unit(benchmark::kMillisecond);

std::vector<uint8_t> TenMegabytes() {
    std::vector<uint8_t> bytes(10 * 1024 * 1024);
    std::mt19937 random(7);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}

void BM_PageSignatureCheckValue(benchmark::State& state) {
    const std::vector<uint8_t> bytes = TenMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GOPageSignature::ComputeCheckValue(bytes.data(), int32_t(bytes.size())));
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_PageSignatureCheckValue)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32(benchmark::State& state) {
    const std::vector<uint8_t> bytes = TenMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), uInt(bytes.size())));
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);

// Filled rectangles (clips 0) or each under a clip of its own (clips 1).
std::string PageContent(int32_t objects, bool clips) {
    std::string content;
    for (int32_t i = 0; i < objects; ++i) {
        const std::string at = std::to_string(i % 500) + " " + std::to_string(i / 500 % 500);
        if (clips)
            content += "q " + at + " 5 5 re W n " + at + " 1 1 re f Q\n";
        else
            content += at + " 1 1 re f\n";
    }
    return content;
}

void BM_PageSignatureGeneration(benchmark::State& state) {
    static const bool started = GOLibraryStartup();
    if (!started) {
        state.SkipWithError("the model did not start");
        return;
    }
    const int32_t objects = int32_t(state.range(0));
    const bool clips = state.range(1) != 0;
    GODocument document(true);
    document.InsertNewPage(0, GRectBase<double>(0, 0, 500, 500));
    GSharedObject<GOPage> page = document.GetPage(0);
    const std::string bytes = PageContent(objects, clips);
    GTable<GAObject> streams;
    streams.Append(
        CreateStreamFromBuffer(document.GetPDFDoc(), GBuffer(bytes.data(), int32_t(bytes.size()))));
    GOPageContent content(page.Get());
    GOContentParser parser;
    parser.Parse(streams, *page->GetResources(), content);
    GOPageSignature signature;
    for (auto _ : state) {
        const GOContextStack::Token scope = GOContextStack::PushPage(page.Get());
        GOVPageSignatureGenerator generator(signature);
        generator.VisitPage(page.Get());
        content.Process(generator);
        generator.LeavePage(page.Get());
        GOContextStack::Pop(scope);
        benchmark::DoNotOptimize(signature.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["tokens"] = signature.GetCount();
    state.counters["ns_per_object"] =
        benchmark::Counter(double(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageSignatureGeneration)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->ArgNames({"objects", "clips"})
    ->Unit(benchmark::kMillisecond);

} // namespace
