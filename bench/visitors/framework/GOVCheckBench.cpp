// The cost of the check base on a walk: 1, 10 and 100 checks that find nothing, each offered a
// million selected paths in turn (as a run hands a document to every check of its list), with a
// report database current so that every offer passes the guard and reaches the check's hook.
// The peer is the same walk through plain virtual calls of one empty operation per object, the
// least any visitor dispatch can cost. The "time_per_visit" counter is the time per object per
// visitor.
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "model/elements/GOPath.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVDefaultCheck.h"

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

class BenchPath : public GOPath {
public:
    BenchPath() { PushSelection(true); }
    void GetBBox(GRectBase<double>&, int32_t) override {}
    bool IntersectsQuad(const GQuad&) override { return false; }
    GMatrix GetMatrix() const override { return GMatrix(); }
    void SetMatrix(const GMatrix&) override {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// Checks paths and finds nothing wrong with them.
class NoOpCheck : public GOVDefaultCheck {
public:
    NoOpCheck() { SetSeverity(kError); }
    GOVisitorBase* Clone() const override { return new NoOpCheck(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CheckPath(GOPath* path) override { benchmark::DoNotOptimize(path); }
};

struct PlainVisitor {
    virtual ~PlainVisitor() = default;
    virtual void Visit(GOPath* path) = 0;
};

// Two classes and no inlining, so that the compiler cannot turn the calls into direct ones on
// the grounds that it sees a single implementation.
struct PlainNoOp : PlainVisitor {
    __attribute__((noinline)) void Visit(GOPath* path) override { benchmark::DoNotOptimize(path); }
};

struct OtherPlainNoOp : PlainVisitor {
    __attribute__((noinline)) void Visit(GOPath* path) override { benchmark::DoNotOptimize(path); }
};

std::vector<std::unique_ptr<BenchPath>>& Paths() {
    static std::vector<std::unique_ptr<BenchPath>> paths = [] {
        std::vector<std::unique_ptr<BenchPath>> made;
        made.reserve(kObjects);
        for (int32_t i = 0; i < kObjects; ++i)
            made.push_back(std::make_unique<BenchPath>());
        return made;
    }();
    return paths;
}

void SetCounters(benchmark::State& state, int64_t visitors) {
    const double visits = double(state.iterations()) * double(visitors) * kObjects;
    state.SetItemsProcessed(int64_t(visits));
    state.counters["time_per_visit"] =
        benchmark::Counter(visits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NoOpChecks(benchmark::State& state) {
    auto& paths = Paths();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    // Offered through the interface, as the model offers its objects.
    std::vector<std::unique_ptr<GOVisitor>> checks;
    for (int64_t i = 0; i < state.range(0); ++i)
        checks.push_back(std::make_unique<NoOpCheck>());
    for (auto _ : state) {
        for (auto& check : checks) {
            for (auto& path : paths)
                check->VisitPath(path.get());
        }
    }
    SetCounters(state, state.range(0));
}
BENCHMARK(BM_NoOpChecks)
    ->ArgName("checks")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

void BM_NoOpPlainVirtualCalls(benchmark::State& state) {
    auto& paths = Paths();
    std::vector<std::unique_ptr<PlainVisitor>> visitors;
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (i % 2 == 0)
            visitors.push_back(std::make_unique<PlainNoOp>());
        else
            visitors.push_back(std::make_unique<OtherPlainNoOp>());
    }
    for (auto _ : state) {
        for (auto& visitor : visitors) {
            for (auto& path : paths)
                visitor->Visit(path.get());
        }
    }
    SetCounters(state, state.range(0));
}
BENCHMARK(BM_NoOpPlainVirtualCalls)
    ->ArgName("visitors")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

} // namespace
