// One change in the action-list editor window: a selected action moved by one place, which
// validates the list, rebuilds the tree from the tool, selects the moved action (building its
// pane) and recomputes every row's images. The yardstick is the least any tree view must do for
// the same change: clearing a QTreeWidget and filling it again with the same rows, text and icon.
#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtModule.h"
#include "core/files/GSpecialFolders.h"
#include "core/memory/GAutoPtr.h"
#include "core/platform/GFoundationStart.h"
#include "tests/actiontool/ActionToolTestVisitors.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvActionListTreeView.h"
#include "ui/paneframework/GMOvModuleInit.h"

#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include <cstdlib>
#include <memory>

namespace {

constexpr int32_t kChangeID = 92001;
constexpr int32_t kSelectID = 92002;

void StartOnce() {
    static const bool started = [] {
        FoundationStart();
        RegisterApplicationSpecialFolders();
        return GmtModuleInit() && GMOvModuleInit();
    }();
    if (!started)
        std::abort();
}

// Every tenth action a select, so that the operand marks have something to show.
int32_t ActionIDAt(int64_t index) {
    return index % 10 == 0 ? kSelectID : kChangeID;
}

void BM_EditorWindowOneChange(benchmark::State& state) {
    StartOnce();
    ScopedTestPrototypes prototypes({{kChangeID, GOVisitorBase::kChange, "Change"},
                                     {kSelectID, GOVisitorBase::kSelect, "Select"}});
    const int64_t count = state.range(0);
    GAutoPtr<GmtActionListEditorTool> tool(new GmtActionListEditorTool());
    for (int64_t i = 0; i < count; ++i)
        tool->InsertNewAction(ActionIDAt(i), tool->GetEndLocation());
    auto window = std::make_unique<GmvActionListEditorWindow>(tool);
    GmvActionListTreeView* tree = window->GetTreeView();
    GTreePath middle;
    middle.Append(int32_t(count / 2));
    tree->SelectLocations({middle});
    bool up = true;
    for (auto _ : state) {
        if (up)
            emit tree->Message_MoveUpActions();
        else
            emit tree->Message_MoveDownActions();
        up = !up;
        benchmark::DoNotOptimize(tree->topLevelItemCount());
    }
    state.counters["rows"] = double(tree->topLevelItemCount());
}
BENCHMARK(BM_EditorWindowOneChange)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PlainTreeWidgetRebuild(benchmark::State& state) {
    StartOnce();
    const int64_t count = state.range(0);
    QTreeWidget tree;
    tree.setColumnCount(2);
    // The peer loads its icon once; the window looks each row's image up.
    const QIcon blank = GetArtworkIcon(QStringLiteral("Actions_Blank.png"));
    const QString change = QStringLiteral("Change");
    const QString select = QStringLiteral("Select");
    for (auto _ : state) {
        tree.clear();
        for (int64_t i = 0; i < count; ++i) {
            auto* item = new QTreeWidgetItem;
            const QString& text = ActionIDAt(i) == kSelectID ? select : change;
            item->setText(0, text);
            item->setToolTip(0, text);
            item->setFlags(Qt::ItemFlags(QFlag(37)));
            item->setIcon(1, blank);
            tree.addTopLevelItem(item);
        }
        tree.setCurrentItem(tree.topLevelItem(int(count / 2)));
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    state.counters["rows"] = double(tree.topLevelItemCount());
}
BENCHMARK(BM_PlainTreeWidgetRebuild)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
