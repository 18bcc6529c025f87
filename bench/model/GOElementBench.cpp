// 10^6 elements built from one graphics state, sharing its matrix and transparency parts and its
// clip, against 10^6 elements built from states that each hold copies of all their parts (what
// elements without shared parts would cost). The counters give the memory per element (pool
// bytes and heap bytes) and the pool blocks per element: a sharing element takes one block or
// heap request for itself and nothing for its parts. Target: at most half the memory of the
// copying build.

#include "bench/model/ModelBenchAllocations.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAllocator.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct ElementBenchLibrary {
    ElementBenchLibrary() { GOLibraryStartup(); }
    ~ElementBenchLibrary() { GOLibraryShutdown(); }
};

void StartElementBenchLibrary() {
    static ElementBenchLibrary library;
}

constexpr int64_t kElements = 1000000;

class ElementBenchClip : public GOClippingObject {
public:
    ElementBenchClip() = default;
    ElementBenchClip(const ElementBenchClip& other, GOCloneStrategy& strategy)
        : GOClippingObject(other, strategy) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override {
        return std::make_unique<ElementBenchClip>(*this, strategy);
    }
    void Process(GOVisitor&) override {}
    bool Contains(const GOClippingObject* clip) const override { return !clip || clip == this; }
    using GOClippingObject::IntersectsQuad;
    bool IntersectsQuad(const GQuad&, bool) override { return true; }
    bool HasClips() const override { return true; }
    bool ContainsText() const override { return false; }
    void GetBBox(GRectBase<double>& box, int32_t) override {
        box = GRectBase<double>(0, 0, 100, 100);
    }
};

class BenchElement : public GOElement {
public:
    explicit BenchElement(const GOGraphicsState& state) : GOElement(state) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void GetBBox(GRectBase<double>& box, int32_t) override { box = GRectBase<double>(); }
    bool IntersectsQuad(const GQuad&) override { return true; }
};

// The element's three parts copied: matrix, transparency part and clip.
GOGraphicsState WithOwnElementParts(const GOGraphicsState& state) {
    GOCloneStrategyShallow strategy;
    GOGraphicsState copy(state);
    copy.SetTransparencyState(
        GOTransparencyState::Copy(*state.GetTransparencyState(), strategy).Get());
    copy.SetMatrixState(state.GetMatrixState()->Clone().Get());
    std::unique_ptr<GOObject> clip = state.GetClipState()->Clone(strategy);
    copy.SetClipState(static_cast<GOClippingObject*>(clip.release()));
    return copy;
}

// 10^6 elements of one state; the argument 1 gives each element parts of its own.
void BM_ElementsFromOneState(benchmark::State& run) {
    StartElementBenchLibrary();
    const bool ownParts = run.range(0) != 0;
    GOGraphicsState state;
    state.AddClip(new ElementBenchClip);
    state.SetFillAlpha(0.8);
    state.SetMatrix(GMatrix(1, 0, 0, 1, 36, 36));
    std::vector<std::unique_ptr<BenchElement>> elements;
    elements.reserve(size_t(kElements));
    int64_t bytes = 0;
    int64_t poolBlocks = 0;
    for (auto _ : run) {
        run.PauseTiming();
        // Blocks freed by the last round go back to the heap, so that every block of this
        // round is counted where it comes from.
        GAllocator::Get().ReleaseFree(-1);
        const int64_t poolBefore = modelbenchallocations::PoolBytesInUse();
        const int64_t blocksBefore = modelbenchallocations::PoolBlocksInUse();
        const int64_t heapBefore = modelbenchallocations::HeapBytes();
        run.ResumeTiming();
        for (int64_t i = 0; i < kElements; ++i)
            elements.push_back(
                std::make_unique<BenchElement>(ownParts ? WithOwnElementParts(state) : state));
        run.PauseTiming();
        bytes += modelbenchallocations::PoolBytesInUse() - poolBefore +
                 modelbenchallocations::HeapBytes() - heapBefore;
        poolBlocks += modelbenchallocations::PoolBlocksInUse() - blocksBefore;
        elements.clear();
        run.ResumeTiming();
    }
    const double made = double(run.iterations() * kElements);
    run.SetItemsProcessed(run.iterations() * kElements);
    run.counters["bytes/element"] = double(bytes) / made;
    run.counters["pool_blocks/element"] = double(poolBlocks) / made;
    run.counters["time/element"] =
        benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ElementsFromOneState)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
