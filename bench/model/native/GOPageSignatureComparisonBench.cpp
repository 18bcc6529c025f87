// Page signature comparison: a page of 10,000 and 100,000 painted objects compared with itself,
// and pages of 1,000 and 10,000 distinct clip states where the new signature restates each clip
// state by reference between two objects that the old one paints under it without restating
// it, so that every such run has to find the clip state in force before an old content token.
// The times per object show how the comparison grows.

#include "model/resources/GOPageSignature.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>

namespace {

using Code = GOPageSignatureToken::Code;

GOPageSignature PaintedObjects(int32_t objects) {
    GOPageSignature signature;
    signature.AppendToken(Code::kPage, 0, nullptr);
    signature.AppendToken(Code::kPageContent, -1, nullptr);
    for (int32_t i = 0; i < objects; ++i) {
        signature.AppendToken(Code::kPath, 1 + i % 4, nullptr);
        signature.AppendToken(Code::kSubPath, -1, nullptr);
    }
    signature.AppendToken(Code::kLeavePageContent, -1, nullptr);
    signature.AppendToken(Code::kLeavePage, -1, nullptr);
    return signature;
}

// Clip state k: a clipping group of k + 1 members alternating clip texts and clip paths, so that
// no two states are alike. With restate, the state is named again by reference before the second
// object painted under it.
GOPageSignature DistinctClipStates(int32_t states, bool restate) {
    GOPageSignature signature;
    for (int32_t k = 0; k < states; ++k) {
        const int32_t start = signature.GetCount();
        const int32_t members = 1 + k % 7;
        signature.AppendToken(Code::kClippingGroup, members, nullptr);
        for (int32_t m = 0; m < members; ++m) {
            if (m % 2 == 0) {
                signature.AppendToken(Code::kClipText, 1 + m, nullptr);
            } else {
                signature.AppendToken(Code::kClipSubPath, -1, nullptr);
                signature.AppendToken(Code::kClipPath, 1, nullptr);
            }
        }
        signature.AppendToken(Code::kLeaveClippingGroup, -1, nullptr);
        signature.AppendToken(Code::kPath, 2 * k, nullptr);
        if (restate)
            signature.AppendToken(Code::kClipReference, start, nullptr);
        signature.AppendToken(Code::kPath, 2 * k + 1, nullptr);
    }
    return signature;
}

void RunComparison(benchmark::State& state, const GOPageSignature& oldSignature,
                   const GOPageSignature& newSignature, int32_t objects) {
    std::multimap<int32_t, int32_t> pairing;
    for (auto _ : state) {
        const bool same = oldSignature.Compare(newSignature, pairing, false);
        if (!same) {
            state.SkipWithError("the signatures did not compare true");
            return;
        }
        benchmark::DoNotOptimize(pairing.size());
    }
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["ns_per_object"] =
        benchmark::Counter(double(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PageSignatureComparePaintedObjects(benchmark::State& state) {
    const int32_t objects = int32_t(state.range(0));
    const GOPageSignature signature = PaintedObjects(objects);
    RunComparison(state, signature, signature, objects);
}
BENCHMARK(BM_PageSignatureComparePaintedObjects)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("objects")
    ->Unit(benchmark::kMillisecond);

void BM_PageSignatureCompareClipStates(benchmark::State& state) {
    const int32_t states = int32_t(state.range(0));
    const GOPageSignature oldSignature = DistinctClipStates(states, false);
    const GOPageSignature newSignature = DistinctClipStates(states, true);
    RunComparison(state, oldSignature, newSignature, 2 * states);
}
BENCHMARK(BM_PageSignatureCompareClipStates)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("states")
    ->Unit(benchmark::kMillisecond);

} // namespace
