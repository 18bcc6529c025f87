// The set checker while a set is edited, at 100, 1,000 and 5,000 variables.
//
// The set is made of chains of ten variables, each referring to the one before it, so every
// variable has at most nine users however large the set is. One edit (a graph replaced, a
// variable renamed and renamed back, a variable added and removed) re-examines the changed
// variable and its users; the first look-up of users after a change walks every graph of the set
// once, so an edit grows with the set, linearly. The yardstick in the same run is a checker made
// afresh over the same set, which examines every variable.
// The variables layer is started by the other benchmark of this binary.
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvVariableChecker.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr int kChain = 10;

GString Name(int i) {
    return GString(("V" + std::to_string(i)).c_str());
}

GvNode Constant(const GvValue& value) {
    return GvNode(new GvOperatorConstant(value, false, false, {}));
}

// V(i) adds 1 to V(i-1) unless it starts a chain.
GSmartPtr<GvOperatorGraph> GraphOf(int i) {
    GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
    if (i % kChain == 0) {
        graph->AddNode(Constant(GvValue(int32_t(i))));
        return graph;
    }
    const GvNode sum = CreateAddOperator();
    const GvNode reference = CreateOperatorNode(GName("com.ostrivo.operator.variable"));
    graph->AddChild(reference, Constant(GvValue(Name(i - 1))));
    graph->AddChild(sum, reference);
    graph->AddChild(sum, Constant(GvValue(int32_t(1))));
    return graph;
}

std::unique_ptr<GvVariableSet> MakeSet(int count) {
    static std::once_flag once;
    std::call_once(once, [] { GvVariableChecker::RegisterDummy(GName(kGvSourceTypeInline)); });
    auto set = std::make_unique<GvVariableSet>();
    for (int i = 0; i < count; ++i) {
        set->AddVariable(Name(i), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
        set->SetGraph(Name(i), GraphOf(i));
    }
    return set;
}

// The edited variable sits in the middle of a chain in the middle of the set.
int EditedIndex(int count) {
    return (count / 2 / kChain) * kChain + kChain / 2;
}

void BM_CheckerReplaceGraph(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto set = MakeSet(count);
    GvVariableSetChecker checker(*set);
    const int edited = EditedIndex(count);
    for (auto _ : state)
        set->SetGraph(Name(edited), GraphOf(edited));
    state.counters["per_variable_ns"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckerReplaceGraph)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_CheckerRenameAndBack(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto set = MakeSet(count);
    GvVariableSetChecker checker(*set);
    const GString name = Name(EditedIndex(count));
    const GString other("Renamed");
    for (auto _ : state) {
        set->RenameVariable(name, other);
        set->RenameVariable(other, name);
    }
    state.counters["per_variable_ns"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckerRenameAndBack)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_CheckerAddAndRemove(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto set = MakeSet(count);
    GvVariableSetChecker checker(*set);
    const GString name("Added");
    for (auto _ : state) {
        set->AddVariable(name, GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
        set->RemoveVariable(name);
    }
    state.counters["per_variable_ns"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckerAddAndRemove)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Yardstick: examining the whole set afresh, as a checker does when it is made.
void BM_CheckerMadeAfresh(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto set = MakeSet(count);
    for (auto _ : state) {
        GvVariableSetChecker checker(*set);
        GString message;
        benchmark::DoNotOptimize(checker.CheckAll(message));
    }
}
BENCHMARK(BM_CheckerMadeAfresh)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
