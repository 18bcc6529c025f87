// Evaluating every variable of a set through a variable engine.
//
// Engine: 1,000 variables with 10 nodes each (10,000 nodes): numbers that add a reference to the
// previous variable (chains of ten), a product, a difference and a constant. Cold is a new
// engine per run, which evaluates every graph; warm asks an engine that already knows every
// value, the cost of a lookup.
//
// Regular expressions: 1,000 variables, each matching its own subject against one of ten
// patterns. Ours compiles each pattern once per engine (the default environment keeps them);
// the peer is the same evaluation with the patterns compiled on every call, as the core's
// RegexSearch does.
#include "variables/GvEnvironmentDefault.h"
#include "variables/GvEnvironmentRegistry.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorEngine.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorSaveImpossible.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include "core/encodings/GEncoding.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The layers themselves are started by the set benchmarks of this binary; the evaluation adds
// its environments and operators on first use.
void StartEvaluation() {
    static const bool started = [] {
        CreateEnvironmentRegistry();
        RegisterPrototype(*GetEnvironmentRegistry(),
                          GAutoPtr<GvEnvironment>(new GvEnvironmentDefault()));
        GvOperatorRegistry& registry = *GetOperatorRegistry();
        RegisterPrototype(registry, GAutoPtr<GvOperator>(new GvOperatorFail()));
        RegisterPrototype(registry, GAutoPtr<GvOperator>(new GvOperatorVariable()));
        RegisterPrototype(registry, GAutoPtr<GvOperator>(new GvOperatorSaveImpossible()));
        return true;
    }();
    (void)started;
}

GString Text(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

GvNode Constant(GvOperatorGraph& graph, const GvValue& value) {
    const GvNode node(
        new GvOperatorConstant(value, true, false, GTable<GvOperatorConstant::Item>()));
    graph.AddNode(node);
    return node;
}

GvNode Operator(GvOperatorGraph& graph, const char* suffix, const std::vector<GvNode>& operands) {
    const GvNode node =
        CreateOperatorNode(GName((std::string("com.ostrivo.operator.") + suffix).c_str()));
    graph.AddNode(node);
    for (const GvNode& operand : operands)
        graph.AddChild(node, operand);
    return node;
}

std::string Name(int i) {
    return "Number " + std::to_string(i);
}

constexpr int kVariables = 1000;

// add(variable("previous"), multiply(2, 3), subtract(5, 1), 0.5): 10 nodes; every tenth variable
// starts a chain with first(i) in place of the reference.
std::unique_ptr<GvVariableSet> MakeNumberSet() {
    auto set = std::make_unique<GvVariableSet>();
    for (int i = 0; i < kVariables; ++i) {
        const GString name = Text(Name(i));
        set->AddVariable(name, GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
        GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
        GvOperatorGraph& g = *graph;
        const GvNode previous =
            i % 10 == 0 ? Operator(g, "first", {Constant(g, GvValue(int32_t(i)))})
                        : Operator(g, "variable", {Constant(g, GvValue(Text(Name(i - 1))))});
        Operator(g, "add",
                 {previous,
                  Operator(g, "multiply", {Constant(g, GvValue(2.0)), Constant(g, GvValue(3.0))}),
                  Operator(g, "subtract", {Constant(g, GvValue(5.0)), Constant(g, GvValue(1.0))}),
                  Constant(g, GvValue(0.5))});
        set->SetGraph(name, graph);
    }
    return set;
}

void EvaluateAll(GvVariableEngine& engine, const std::vector<GString>& names) {
    GvValue value;
    for (const GString& name : names)
        engine.GetEnvironmentValue(value, name);
    benchmark::DoNotOptimize(value);
}

std::vector<GString> NamesOf(const GvVariableSet& set) {
    GTable<GString> table;
    set.CopyVariableNames(table);
    std::vector<GString> names;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        names.push_back(table[i]);
    return names;
}

void BM_EngineCold(benchmark::State& state) {
    StartEvaluation();
    const auto set = MakeNumberSet();
    const std::vector<GString> names = NamesOf(*set);
    for (auto _ : state) {
        GvVariableEngine engine(*set);
        EvaluateAll(engine, names);
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_EngineCold)->Unit(benchmark::kMicrosecond);

void BM_EngineWarm(benchmark::State& state) {
    StartEvaluation();
    const auto set = MakeNumberSet();
    const std::vector<GString> names = NamesOf(*set);
    GvVariableEngine engine(*set);
    EvaluateAll(engine, names);
    for (auto _ : state)
        EvaluateAll(engine, names);
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_EngineWarm)->Unit(benchmark::kMicrosecond);

const char* const kPatterns[] = {
    "^[A-Z]{2}-[0-9]{4}$",
    "(?i)invoice\\s+no\\.?\\s*[0-9]+",
    "[0-9]{3}-[0-9]{2}-[0-9]{4}",
    "^(\\w+)@(\\w+)\\.com$",
    "colou?r",
    "\\b(cyan|magenta|yellow|black)\\b",
    "^[0-9]+(\\.[0-9]+)?mm$",
    "(ab|cd)+e",
    "^\\s*$",
    "[[:alpha:]]+_[0-9]+",
};

std::unique_ptr<GvVariableSet> MakeRegexSet() {
    auto set = std::make_unique<GvVariableSet>();
    for (int i = 0; i < kVariables; ++i) {
        const GString name = Text("Match " + std::to_string(i));
        set->AddVariable(name, GName(kGvSourceTypeInline), GvVariableTypes::kBoolean);
        GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
        GvOperatorGraph& g = *graph;
        const std::string subject = "order AB-" + std::to_string(1000 + i) + " in magenta";
        Operator(g, "matchregexp",
                 {Constant(g, GvValue(Text(subject))),
                  Constant(g, GvValue(Text(kPatterns[i % 10]))),
                  Constant(g, GvValue(Text(kPatterns[(i + 5) % 10])))});
        set->SetGraph(name, graph);
    }
    return set;
}

// Stands in the default environment's place without keeping compiled patterns, so every
// evaluation compiles its pattern again.
class UncachedEnvironment : public GvEnvironment {
public:
    GName GetEnvironmentType() const override { return GName(kGvDefaultEnvironment); }
    GAutoPtr<GvEnvironment> Clone() const override {
        return GAutoPtr<GvEnvironment>(new UncachedEnvironment());
    }
    void Enter() override {}
    void Leave() override {}
};

void BM_RegexSet(benchmark::State& state) {
    StartEvaluation();
    const bool compiledOnce = state.range(0) != 0;
    const auto set = MakeRegexSet();
    const std::vector<GString> names = NamesOf(*set);
    for (auto _ : state) {
        GvVariableEngine engine(*set);
        if (!compiledOnce)
            engine.GetOperatorEngine().AddEnvironment(
                GAutoPtr<GvEnvironment>(new UncachedEnvironment()));
        EvaluateAll(engine, names);
    }
    state.SetLabel(compiledOnce ? "ours: compiled once per engine" : "peer: compiled per call");
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_RegexSet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
