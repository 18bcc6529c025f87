// The gain of merging a run of selection operators: one combined visitor of five codes walking
// a million objects, against the five operators walking them one after another, as the run list
// would run them unmerged. Both leave the same stacks. The "time_per_object" counter is the time
// per object for the whole run of five.
#include "model/content/GOUnknownObject.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVCombinedSelectOperators.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct LibraryStart {
    LibraryStart() { GrLibraryInit(); }
    ~LibraryStart() { GrLibraryExit(); }
} gLibraryStart;

constexpr int32_t kObjects = 1000000;

// Select all, duplicate it, XOR the two, OR into the entry below, duplicate the result.
constexpr int32_t kRun[] = {GOVSelectOperator::kSelectAll, GOVSelectOperator::kDuplicateTop,
                            GOVSelectOperator::kXor, GOVSelectOperator::kOr,
                            GOVSelectOperator::kDuplicateTop};

std::vector<std::unique_ptr<GOUnknownObject>>& Objects() {
    static std::vector<std::unique_ptr<GOUnknownObject>> objects = [] {
        std::vector<std::unique_ptr<GOUnknownObject>> made;
        made.reserve(kObjects);
        for (int32_t i = 0; i < kObjects; ++i) {
            made.push_back(std::make_unique<GOUnknownObject>());
            made.back()->PushSelection(i % 3 == 0);
        }
        return made;
    }();
    return objects;
}

void SetCounters(benchmark::State& state) {
    const double objects = double(state.iterations()) * kObjects;
    state.SetItemsProcessed(int64_t(objects));
    state.counters["time_per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CombinedOperatorOneWalk(benchmark::State& state) {
    auto& objects = Objects();
    GOVCombinedSelectOperators combined{GOVSelectOperator(kRun[0])};
    for (size_t i = 1; i < std::size(kRun); ++i)
        combined.Append(GOVSelectOperator(kRun[i]));
    // Offered through the interface, as the model offers its objects.
    GOVisitor& visitor = combined;
    for (auto _ : state) {
        for (auto& object : objects)
            visitor.VisitUnknownObject(object.get());
    }
    SetCounters(state);
}
BENCHMARK(BM_CombinedOperatorOneWalk)->Unit(benchmark::kMillisecond);

void BM_SeparateOperatorsFiveWalks(benchmark::State& state) {
    auto& objects = Objects();
    std::vector<std::unique_ptr<GOVisitor>> operators;
    for (int32_t code : kRun)
        operators.push_back(std::make_unique<GOVSelectOperator>(code));
    for (auto _ : state) {
        for (auto& op : operators) {
            for (auto& object : objects)
                op->VisitUnknownObject(object.get());
        }
    }
    SetCounters(state);
}
BENCHMARK(BM_SeparateOperatorsFiveWalks)->Unit(benchmark::kMillisecond);

} // namespace
