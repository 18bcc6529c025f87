// One value typed in the variable-set tester against the engine evaluating the same set.
//
// The set is a chain of 500 variables: the first a constant, every other one the one before it
// plus one (a calculation over a reference). Typing a value into the first variable's row makes
// the tester put it in place of the variable and evaluate every variable again.
//
// Tester: the tester's model alone (items, typed value, both engines), and the whole tester
// window with its 500 rows, whose editors follow every changed item.
// Peer: a new engine over the set, the typed value set as the first variable's value and every
// variable evaluated once: the evaluation the tester cannot do with less.
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/memory/GAutoPtr.h"
#include "core/platform/GFoundationStart.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "ui/variableviews/GvvModule.h"
#include "ui/variableviews/GvvVariableSetDebugModel.h"
#include "ui/variableviews/GvvVariableSetDebugWindow.h"
#include "variables/GvValue.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"
#include "variables/GvVariableSetFile.h"

#include <benchmark/benchmark.h>


#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kVariables = 500;

std::string ChainXml() {
    std::string variables;
    std::string operators;
    for (int i = 0; i < kVariables; ++i) {
        const int root = 10 * i + 1;
        variables += "<Variable><Name>V" + std::to_string(i) +
                     "</Name><ResultType>Number</ResultType><SourceType>com.ostrivo.variabletype." +
                     (i == 0 ? "inline" : "calculationbased") +
                     "</SourceType><SourceVersion>1</SourceVersion><OperatorID>" +
                     std::to_string(root) + "</OperatorID></Variable>\n";
        auto constant = [](int id, const std::string& value, const char* type) {
            return "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>" +
                   std::to_string(id) + "</GUID><OperatorData><Value>" + value +
                   "</Value><ValueType>" + type + "</ValueType></OperatorData></Operator>\n";
        };
        if (i == 0) {
            operators += constant(root, "1", "Number");
            continue;
        }
        operators += "<Operator><OperatorType>com.ostrivo.operator.add</OperatorType><GUID>" +
                     std::to_string(root) + "</GUID><Children><OperatorID>" +
                     std::to_string(root + 1) + "</OperatorID><OperatorID>" +
                     std::to_string(root + 3) + "</OperatorID></Children></Operator>\n";
        operators += "<Operator><OperatorType>com.ostrivo.operator.variable</OperatorType><GUID>" +
                     std::to_string(root + 1) + "</GUID><Children><OperatorID>" +
                     std::to_string(root + 2) + "</OperatorID></Children></Operator>\n";
        operators += constant(root + 2, "V" + std::to_string(i - 1), "String");
        operators += constant(root + 3, "1", "Number");
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<VariableSet xmlns=\"http://www.ostrivo.com/variables/variableset\">"
           "<Version>1</Version><Name xml:lang=\"en-US\">Chain</Name>\n<Variables>\n" +
           variables + "</Variables>\n<Operators>\n" + operators + "</Operators></VariableSet>\n";
}

// The process-wide start and the chain's editor tool, made once.
GSmartPtr<GvVariableSetEditorTool>& Tool() {
    static GSmartPtr<GvVariableSetEditorTool> tool = [] {
        FoundationStart();
        RegisterApplicationSpecialFolders();
        GvvModuleInit();
        char path[] = "/tmp/VariableSetTesterBenchXXXXXX";
        const int fd = ::mkstemp(path);
        const std::string xml = ChainXml();
        if (fd < 0 || ::write(fd, xml.data(), xml.size()) != ssize_t(xml.size()))
            std::abort();
        ::close(fd);
        GAutoPtr<GfmAcquiredFile> acquired(new GvAcquiredVariableSetFile(GPathName(GString(path))));
        ::unlink(path);
        return GSmartPtr<GvVariableSetEditorTool>(new GvVariableSetEditorTool(acquired));
    }();
    return tool;
}

void BM_TesterModelTypedValue(benchmark::State& state) {
    GvvVariableSetDebugModel model(Tool(), nullptr);
    model.Resume();
    GvvVariableSetDebugModelItem* first = model.GetItem(0);
    double typed = 2;
    for (auto _ : state) {
        first->SetValue(GvValue(typed), 0);
        typed += 1;
    }
    if (model.GetItem(kVariables - 1)->GetValue().ToNumberOrDefault() != typed - 1 + kVariables - 1)
        state.SkipWithError("the chain did not follow the typed value");
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_TesterModelTypedValue)->Unit(benchmark::kMillisecond);

void BM_TesterWindowTypedValue(benchmark::State& state) {
    GvvVariableSetDebugWindow window(Tool(), nullptr);
    window.show();
    GvvVariableSetDebugModelItem* first = window.GetModel()->GetItem(0);
    double typed = 2;
    for (auto _ : state) {
        first->SetValue(GvValue(typed), 0);
        typed += 1;
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_TesterWindowTypedValue)->Unit(benchmark::kMillisecond);

void BM_EngineEvaluatesTheSet(benchmark::State& state) {
    GvVariableSet& set = Tool()->GetVariableSet();
    GTable<GString> names;
    set.CopyVariableNames(names);
    double typed = 2;
    for (auto _ : state) {
        GvVariableEngine engine(set);
        engine.SetVariableValue(names[0], GvValue(typed));
        GvValue value;
        for (int32_t i = 0; i < names.GetCount(); ++i)
            engine.GetEnvironmentValue(value, names[i]);
        benchmark::DoNotOptimize(value);
        typed += 1;
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_EngineEvaluatesTheSet)->Unit(benchmark::kMillisecond);

} // namespace
