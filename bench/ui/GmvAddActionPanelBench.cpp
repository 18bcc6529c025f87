// Select all, then nothing, in the library panel's category tree with every folder open: each
// change runs the panel's enabling of the add button and the menus and the view's context menu
// over the selection. The yardstick is the same two changes in a plain QTreeView over a flat
// QStandardItemModel of as many rows, with nothing connected.
#include "actiontool/GmtActionTool.h"
#include "ui/GBQSearchField.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <benchmark/benchmark.h>

#include <QStandardItemModel>
#include <QTreeView>

#include <memory>

namespace {

bool StartLibrary() {
    static const bool started = GOVLibraryStartup();
    return started;
}

void BM_PanelSelectAllAndNone(benchmark::State& state) {
    if (!StartLibrary()) {
        state.SkipWithError("the visitor library did not start");
        return;
    }
    GmvAddActionPanel panel(nullptr, std::make_shared<GmtActionTool>());
    GmvAddActionTreeView* view = panel.GetCurrentView();
    view->expandAll();
    for (auto _ : state) {
        view->selectAll();
        view->clearSelection();
    }
    view->selectAll();
    state.counters["rows"] = view->selectionModel()->selectedRows().size();
}
BENCHMARK(BM_PanelSelectAllAndNone)->Unit(benchmark::kMicrosecond);

void BM_PlainViewSelectAllAndNone(benchmark::State& state) {
    if (!StartLibrary()) {
        state.SkipWithError("the visitor library did not start");
        return;
    }
    GmvAddActionPanel panel(nullptr, std::make_shared<GmtActionTool>());
    GmvAddActionTreeView* shown = panel.GetCurrentView();
    shown->expandAll();
    shown->selectAll();
    const QModelIndexList selected = shown->selectionModel()->selectedRows();
    QStandardItemModel rows;
    for (const QModelIndex& index : selected) {
        auto* item = new QStandardItem(index.data().toString());
        item->setData(index.data(Qt::UserRole), Qt::UserRole);
        rows.appendRow(item);
    }
    QTreeView view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&rows);
    for (auto _ : state) {
        view.selectAll();
        view.clearSelection();
    }
    state.counters["rows"] = rows.rowCount();
}
BENCHMARK(BM_PlainViewSelectAllAndNone)->Unit(benchmark::kMicrosecond);

} // namespace
