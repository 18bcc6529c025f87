// What the editor does after every change of a list: check the actions and refill the tree it
// shows. The yardstick is the visitor framework's own check of the same actions as a flat run
// list, made once: what the tool adds is the walk, the copies and the display rows.
#include "actiontool/GmtActionListDisplayNode.h"
#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVCosmeticGroup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kSelectAll = 1215;
constexpr int32_t kOr = 1216;

bool Started() {
    static const bool started = GmtModuleInit();
    return started;
}

// n actions: pairs of selects combined by OR, every ten of them in a group.
std::unique_ptr<GmtActionListEditorTool> MakeTool(int32_t n) {
    auto tool = std::make_unique<GmtActionListEditorTool>();
    for (int32_t i = 0; i < n; ++i)
        tool->InsertNewAction(i % 3 == 2 ? kOr : kSelectAll, tool->GetEndLocation());
    for (int32_t first = 0; first + 10 <= tool->GetRoot().GetChildren().GetCount(); ++first) {
        GTable<GTreePath> selection;
        for (int32_t i = 0; i < 10; ++i)
            selection.Append(GTreePath{first + i});
        tool->MakeGroup(selection);
    }
    return tool;
}

void BM_ValidateAndFillDisplayTree(benchmark::State& state) {
    if (!Started()) {
        state.SkipWithError("module did not start");
        return;
    }
    const auto tool = MakeTool(int32_t(state.range(0)));
    GString message;
    int32_t position = 0;
    GmtActionListDisplayNode display;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tool->ValidateActions(message, position));
        tool->FillDisplayTree(display);
        benchmark::DoNotOptimize(display.GetChildren().GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FlatRunListValidate(benchmark::State& state) {
    if (!Started()) {
        state.SkipWithError("module did not start");
        return;
    }
    const auto tool = MakeTool(int32_t(state.range(0)));
    GOVTable table;
    ExpandVisitorTree(tool->GetRoot(), table);
    GString message;
    int32_t line = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Validate(message, line, true));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ValidateAndFillDisplayTree)->Arg(50)->Arg(500)->Arg(2000);
BENCHMARK(BM_FlatRunListValidate)->Arg(50)->Arg(500)->Arg(2000);

} // namespace
