// Graphics states as the content reader makes them: 10^6 copies of one state, against 10^6
// copies that each take copies of all six parts (what a state without shared parts would cost);
// and 10,000 successive clips on one level, each followed by an element that shares the state,
// so that every clip finds its group shared and copies it first. The copies count the pool blocks
// and heap requests they make (a shared copy makes none); the clips report the time per clip at
// 1,000 to 10,000 clips, whose growth shows the cost of copying a group that grows by one member
// each time (quadratic in the clips of one level).

#include "bench/model/ModelBenchAllocations.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct StateBenchLibrary {
    StateBenchLibrary() { GOLibraryStartup(); }
    ~StateBenchLibrary() { GOLibraryShutdown(); }
};

void StartStateBenchLibrary() {
    static StateBenchLibrary library;
}

constexpr int64_t kCopies = 1000000;

// A clip with a box, copied as a whole.
class StateBenchClip : public GOClippingObject {
public:
    StateBenchClip() = default;
    StateBenchClip(const StateBenchClip& other, GOCloneStrategy& strategy)
        : GOClippingObject(other, strategy) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override {
        return std::make_unique<StateBenchClip>(*this, strategy);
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

class StateBenchElement : public GOElement {
public:
    explicit StateBenchElement(const GOGraphicsState& state) : GOElement(state) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void GetBBox(GRectBase<double>& box, int32_t) override { box = GRectBase<double>(); }
    bool IntersectsQuad(const GQuad&) override { return true; }
};

// A state as a page's content leaves it: a clip, a line width, a fill alpha and a matrix of its
// own.
GOGraphicsState TypicalState() {
    GOGraphicsState state;
    state.AddClip(new StateBenchClip);
    state.SetLineWidth(0.5);
    state.SetFillAlpha(0.8);
    state.SetMatrix(GMatrix(1, 0, 0, 1, 36, 36));
    return state;
}

// The state with a copy of each of its six parts.
GOGraphicsState CopyEveryPart(const GOGraphicsState& state) {
    GOCloneStrategyShallow strategy;
    GOGraphicsState copy(state);
    copy.SetColorState(state.GetColorState()->Clone(strategy).Get());
    copy.SetTextState(state.GetTextState()->Clone(strategy).Get());
    copy.SetLineState(state.GetLineState()->Clone().Get());
    copy.SetTransparencyState(
        GOTransparencyState::Copy(*state.GetTransparencyState(), strategy).Get());
    copy.SetMatrixState(state.GetMatrixState()->Clone().Get());
    std::unique_ptr<GOObject> clip = state.GetClipState()->Clone(strategy);
    copy.SetClipState(static_cast<GOClippingObject*>(clip.release()));
    return copy;
}

// 10^6 copies of one state; the argument 1 copies every part of each.
void BM_GraphicsStateCopies(benchmark::State& run) {
    StartStateBenchLibrary();
    const bool copyParts = run.range(0) != 0;
    const GOGraphicsState state = TypicalState();
    std::vector<GOGraphicsState> copies;
    copies.reserve(size_t(kCopies));
    int64_t poolBlocks = 0;
    int64_t heapRequests = 0;
    for (auto _ : run) {
        const int64_t blocksBefore = modelbenchallocations::PoolBlocksInUse();
        const int64_t heapBefore = modelbenchallocations::HeapAllocations();
        for (int64_t i = 0; i < kCopies; ++i)
            copies.push_back(copyParts ? CopyEveryPart(state) : GOGraphicsState(state));
        run.PauseTiming();
        poolBlocks += modelbenchallocations::PoolBlocksInUse() - blocksBefore;
        heapRequests += modelbenchallocations::HeapAllocations() - heapBefore;
        copies.clear();
        run.ResumeTiming();
    }
    const double copiesMade = double(run.iterations() * kCopies);
    run.SetItemsProcessed(run.iterations() * kCopies);
    run.counters["pool_blocks/copy"] = double(poolBlocks) / copiesMade;
    run.counters["heap_requests/copy"] = double(heapRequests) / copiesMade;
    run.counters["time/copy"] =
        benchmark::Counter(copiesMade, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GraphicsStateCopies)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// n successive clips on one level, each followed by an element that shares the state.
void BM_SuccessiveClipsWithSharingElements(benchmark::State& run) {
    StartStateBenchLibrary();
    const int64_t clips = run.range(0);
    std::vector<std::unique_ptr<StateBenchElement>> elements;
    elements.reserve(size_t(clips));
    for (auto _ : run) {
        GOGraphicsState state;
        for (int64_t i = 0; i < clips; ++i) {
            state.AddClip(new StateBenchClip);
            elements.push_back(std::make_unique<StateBenchElement>(state));
        }
        run.PauseTiming();
        benchmark::DoNotOptimize(state.GetClipState());
        elements.clear();
        run.ResumeTiming();
    }
    run.SetItemsProcessed(run.iterations() * clips);
    run.counters["time/clip"] =
        benchmark::Counter(double(run.iterations() * clips),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SuccessiveClipsWithSharingElements)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
