// One keystroke in the library's search field: the flat list of every action re-filtered by the
// longer text and by kind. The yardstick is a plain QSortFilterProxyModel with a fixed-string
// filter over a string list of the same display names. "kind_lookups" counts the actions made to
// learn a kind during the measured keystrokes; a keystroke should make none.
#include "actiontool/GmtActionTool.h"
#include "ui/actionlisteditor/GmvAddActionListModels.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <benchmark/benchmark.h>

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStringListModel>

#include <memory>

namespace {

const QString kTexts[] = {QStringLiteral("e"), QStringLiteral("en")};

// The library's visitors, started once for the process.
bool StartLibrary() {
    static const bool started = GOVLibraryStartup();
    return started;
}

void BM_LibrarySearchKeystroke(benchmark::State& state) {
    if (!StartLibrary()) {
        state.SkipWithError("the visitor library did not start");
        return;
    }
    auto tool = std::make_shared<GmtActionTool>();
    GmvAddActionListListModel list(tool);
    GmvAddActionListTreeFilter filter;
    filter.setSourceModel(&list);
    filter.setDynamicSortFilter(true);
    filter.sort(0);
    filter.setFilterFixedString(kTexts[0]);
    const int64_t before = filter.GetKindLookups();
    int which = 1;
    for (auto _ : state) {
        filter.setFilterFixedString(kTexts[which]);
        which ^= 1;
        benchmark::DoNotOptimize(filter.rowCount());
    }
    state.counters["rows"] = list.rowCount();
    state.counters["kind_lookups"] = double(filter.GetKindLookups() - before);
}
BENCHMARK(BM_LibrarySearchKeystroke);

void BM_PlainProxySearchKeystroke(benchmark::State& state) {
    if (!StartLibrary()) {
        state.SkipWithError("the visitor library did not start");
        return;
    }
    auto tool = std::make_shared<GmtActionTool>();
    GmvAddActionListListModel list(tool);
    QStringList names;
    for (int row = 0; row < list.rowCount(); ++row)
        names << list.index(row, 0).data().toString();
    QStringListModel plain(names);
    QSortFilterProxyModel filter;
    filter.setSourceModel(&plain);
    filter.setDynamicSortFilter(true);
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter.setSortCaseSensitivity(Qt::CaseInsensitive);
    filter.setSortLocaleAware(true);
    filter.sort(0);
    filter.setFilterFixedString(kTexts[0]);
    int which = 1;
    for (auto _ : state) {
        filter.setFilterFixedString(kTexts[which]);
        which ^= 1;
        benchmark::DoNotOptimize(filter.rowCount());
    }
    state.counters["rows"] = plain.rowCount();
}
BENCHMARK(BM_PlainProxySearchKeystroke);

} // namespace
