// The child walk of a content over a million children: the cost per child of the live
// iterator, the stop polls and the virtual Process call. No peer walks our objects, so the
// figure stands alone (ns per child, from items per second).

#include "core/localization/GDefaultProgressCenter.h"
#include "core/localization/GProgressCenter.h"
#include "model/GOVDefault.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// The least a visited child can do: count itself.
class CountedObject : public GOContentObject {
public:
    explicit CountedObject(int64_t* visits) : mVisits(visits) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override { ++*mVisits; }

private:
    int64_t* mVisits;
};

class WalkedContent : public GOContent {
public:
    WalkedContent() : GOContent(nullptr) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor& visitor) override { ProcessChildren(visitor, false); }
};

class IdleVisitor : public GOVDefault {
public:
    GOProcessingStrategy& GetProcessingStrategy() override { throw std::logic_error("unused"); }
    GExceptionHandler& GetExceptionHandler() override { throw std::logic_error("unused"); }
};

void BM_ContentWalk(benchmark::State& state) {
    // The program walks with a progress center installed, so the polls cost what they cost
    // there.
    GDefaultProgressCenter center;
    GProgressCenter* previous = SetDefaultProgressCenter(&center);
    const int32_t children = static_cast<int32_t>(state.range(0));
    const bool backward = state.range(1) != 0;
    int64_t visits = 0;
    WalkedContent content;
    for (int32_t i = 0; i < children; ++i)
        content.Append(std::make_unique<CountedObject>(&visits));
    IdleVisitor visitor;
    for (auto _ : state) {
        content.ProcessChildren(visitor, backward);
        benchmark::DoNotOptimize(visits);
    }
    if (visits != int64_t(children) * state.iterations())
        state.SkipWithError("a child was not visited");
    state.SetItemsProcessed(state.iterations() * children);
    state.counters["ns_per_child"] =
        benchmark::Counter(double(state.iterations()) * children,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SetDefaultProgressCenter(previous);
}
BENCHMARK(BM_ContentWalk)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->ArgNames({"children", "backward"})
    ->Unit(benchmark::kMillisecond);

} // namespace
