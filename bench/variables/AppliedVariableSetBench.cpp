// Evaluating variables through an engine on the applied variable set.
//
// 500 variables in chains of ten, each adding 1 to the one before (variable("Step i-1") + 1),
// every tenth a constant; all 500 are asked for. Every evaluation
// of a variable asks the engine for its set; on the applied set that looks at the file's stamp
// (one stat) to notice a changed file. The peer is the same chain in a set the engine holds
// itself, which costs no look at the disk. Cold is a new engine per run (every variable
// evaluated), warm an engine that knows every value already.
#include "variables/GvAppliedVariableSet.h"
#include "variables/GvEnvironmentDefault.h"
#include "variables/GvEnvironmentRegistry.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorUnknown.h"
#include "variables/GvOperatorVariable.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kVariables = 500;

GString Text(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

std::string Name(int i) {
    return "Step " + std::to_string(i);
}

// The PDF layer and the operator registry are started by the set benchmarks of this binary;
// what the chain needs beyond them is added on first use.
void StartAppliedSet() {
    static const bool started = [] {
        if (!GetEnvironmentRegistry()) {
            CreateEnvironmentRegistry();
            RegisterPrototype(*GetEnvironmentRegistry(),
                              GAutoPtr<GvEnvironment>(new GvEnvironmentDefault()));
        }
        GAutoPtr<GvOperator> probe = CreateOperator(GName(kGvVariableOperatorType));
        if (dynamic_cast<GvOperatorUnknown*>(probe.Get()))
            RegisterPrototype(*GetOperatorRegistry(),
                              GAutoPtr<GvOperator>(new GvOperatorVariable()));
        if (!GvAppliedVariableSet::GetGlobal())
            CreateAppliedVariableSet();
        return true;
    }();
    (void)started;
}

GvNode Constant(GvOperatorGraph& graph, const GvValue& value) {
    const GvNode node(
        new GvOperatorConstant(value, true, false, GTable<GvOperatorConstant::Item>()));
    graph.AddNode(node);
    return node;
}

GvNode Operator(GvOperatorGraph& graph, const char* id, const std::vector<GvNode>& operands) {
    GName name;
    name.Assign(GBuffer(id));
    const GvNode node = CreateOperatorNode(name);
    graph.AddNode(node);
    for (const GvNode& operand : operands)
        graph.AddChild(node, operand);
    return node;
}

std::unique_ptr<GvVariableSet> MakeChain() {
    auto set = std::make_unique<GvVariableSet>();
    for (int i = 0; i < kVariables; ++i) {
        const GString name = Text(Name(i));
        set->AddVariable(name, GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
        GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
        GvOperatorGraph& g = *graph;
        if (i % 10 == 0) {
            Constant(g, GvValue(1.0));
        } else {
            Operator(
                g, "com.ostrivo.operator.add",
                {Operator(g, kGvVariableOperatorType, {Constant(g, GvValue(Text(Name(i - 1))))}),
                 Constant(g, GvValue(1.0))});
        }
        set->SetGraph(name, graph);
    }
    return set;
}

// The set written to a file of its own, applied for the life of the object.
class AppliedChain {
public:
    AppliedChain() {
        char folder[] = "/tmp/qzv-applied-bench-XXXXXX";
        if (::mkdtemp(folder))
            mFolder = folder;
        mPath = mFolder + "/Chain.ovs";
        MakeChain()->WritePresetFile(Text(mPath));
        GvAppliedVariableSet::GetGlobal()->SetPath(GPathName(Text(mPath)));
    }
    ~AppliedChain() {
        GvAppliedVariableSet::GetGlobal()->Clear();
        ::unlink(mPath.c_str());
        ::rmdir(mFolder.c_str());
    }
    AppliedChain(const AppliedChain&) = delete;
    AppliedChain& operator=(const AppliedChain&) = delete;

private:
    std::string mFolder;
    std::string mPath;
};

void EvaluateAll(GvVariableEngine& engine, const std::vector<GString>& names) {
    GvValue value;
    for (const GString& name : names)
        engine.GetEnvironmentValue(value, name);
    benchmark::DoNotOptimize(value);
}

void BM_AppliedChain(benchmark::State& state) {
    StartAppliedSet();
    const bool applied = state.range(0) != 0;
    const bool cold = state.range(1) != 0;
    std::vector<GString> names;
    for (int i = 0; i < kVariables; ++i)
        names.push_back(Text(Name(i)));
    std::unique_ptr<AppliedChain> file;
    std::unique_ptr<GvVariableSet> own;
    if (applied)
        file = std::make_unique<AppliedChain>();
    else
        own = MakeChain();
    auto makeEngine = [&] {
        return applied ? std::make_unique<GvVariableEngine>(true)
                       : std::make_unique<GvVariableEngine>(*own);
    };
    std::unique_ptr<GvVariableEngine> engine = makeEngine();
    EvaluateAll(*engine, names); // the first request loads the applied file
    for (auto _ : state) {
        if (cold)
            engine = makeEngine();
        EvaluateAll(*engine, names);
    }
    state.SetLabel(std::string(applied ? "ours: applied set" : "peer: own set") +
                   (cold ? ", cold" : ", warm"));
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_AppliedChain)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
