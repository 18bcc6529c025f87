// The font picker's system tab over the machine's fonts (a fresh tool lists them, the tab fills
// and sorts its rows) plus one keystroke in the search field (the rows refilled through the
// filter), against fc-list listing every font's family and file.
#include "core/files/GSpecialFolders.h"
#include "core/memory/GAutoPtr.h"
#include "core/platform/GFoundationStart.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "ui/GovFontFilter.h"
#include "ui/GovFontPickerSystemTab.h"
#include "ui/GovInitialize.h"
#include "visitors/framework/GOVSystemFontPickerTool.h"
#include "visitors/framework/GotFont.h"
#include "visitors/framework/GotFontPickerTool.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void FontPickerStartOnce() {
    static const bool started = [] {
        FoundationStart();
        RegisterApplicationSpecialFolders();
        if (!GovInitialize() || !GFFontSourceRegistry::Instance())
            return false;
        // The machine's fonts, as fontconfig is configured.
        auto files = std::make_unique<GFFileManager>();
        files->AddIterator(new GFSystemFontIteratorDS());
        GFFontSourceRegistry::Instance()->PushFileManager(std::move(files), true);
        return true;
    }();
    if (!started)
        std::abort();
}

void BM_FontPickerSystemTabAndKeystroke(benchmark::State& state) {
    FontPickerStartOnce();
    int rows = 0;
    for (auto _ : state) {
        GAutoPtr<GotFontPickerTool> tool(new GOVSystemFontPickerTool());
        GovFontFilter filter;
        GovFontPickerSystemTab tab(nullptr, tool, true);
        tab.SetFilter(&filter);
        filter.SetText(QStringLiteral("s"));
        tab.ToolChanged(GotFontPickerTool::kFontsChanged);
        rows = tab.GetList()->topLevelItemCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FontPickerSystemTabAndKeystroke)->Unit(benchmark::kMillisecond);

void BM_FontPickerFcListFamilyFile(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        FILE* pipe = ::popen("fc-list : family file", "r");
        if (!pipe) {
            state.SkipWithError("fc-list did not start");
            return;
        }
        char buffer[65536];
        bytes = 0;
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            bytes += n;
        ::pclose(pipe);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FontPickerFcListFamilyFile)->Unit(benchmark::kMillisecond);

} // namespace
