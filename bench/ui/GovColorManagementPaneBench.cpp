// A browse adds a profile to the process's list, and every ICC popup of the colour-management
// pane (8 per tab, 16 in all) relists and rebuilds itself. The peer fills 16 plain combo boxes
// with the same entries: what the popups' bookkeeping adds to the toolkit's own work.
#include "actiontool/GmtCMMDataActionList.h"
#include "core/files/GSpecialFolders.h"
#include "core/platform/GFoundationStart.h"
#include "ui/GQUIInitialize.h"
#include "ui/GovColorManagementCategoryPane.h"
#include "ui/GovColorManagementPane.h"
#include "ui/GovInitialize.h"
#include "ui/GovSelectICCProfilePane.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace {

// Both benchmarks build the same pane over settings with the general and images data enabled, and
// reach its popups through ProfilePopups. One keeps the pane and times a notification from the
// profile manager; the other copies the popups' texts, drops the pane and times refilling plain
// combo boxes. StartOnce comes first in each and aborts if GovInitialize fails.
void StartOnce() {
    static const bool started = [] {
        FoundationStart();
        RegisterApplicationSpecialFolders();
        return GovInitialize();
    }();
    if (!started)
        std::abort();
}

// Returns the general popups first, then the images ones, each in slot order. These are plain
// pointers taken from the pane, so use them only while it is alive.
std::vector<GovSelectICCProfilePane*> ProfilePopups(const GovColorManagementPane& pane) {
    std::vector<GovSelectICCProfilePane*> popups;
    for (GovColorManagementCategoryPane* category : {pane.GetGeneralPane(), pane.GetImagesPane()}) {
        for (int32_t slot = 0; slot < GovColorManagementCategoryPane::kSlotCount; ++slot)
            popups.push_back(category->GetProfilePopup(slot));
    }
    return popups;
}

void BM_BrowseRelistsSixteenProfilePopups(benchmark::State& state) {
    StartOnce();
    // Declared before the pane, which is given its address, so that it is destroyed after the
    // pane.
    GmtCMMDataActionList settings(false);
    settings.GetGeneralData()->SetEnabledState(1);
    settings.GetImagesData()->SetEnabledState(1);
    GovColorManagementPane pane(&settings, nullptr, false, true, true);
    const std::vector<GovSelectICCProfilePane*> popups = ProfilePopups(pane);
    // Summed over all popups before the timed loop, so the counter describes the lists as first
    // built.
    int64_t entries = 0;
    for (GovSelectICCProfilePane* popup : popups)
        entries += popup->GetPopup()->count();
    for (auto _ : state) {
        // What adding a browsed profile tells every selection tool.
        GotSelectICCProfileMgr::Instance().Notify();
        benchmark::DoNotOptimize(popups.front()->GetPopup()->count());
    }
    state.counters["entries"] = double(entries);
    // An item is one popup, not one notification: ten passes over 16 popups count as 160.
    state.SetItemsProcessed(state.iterations() * int64_t(popups.size()));
}
BENCHMARK(BM_BrowseRelistsSixteenProfilePopups)->Unit(benchmark::kMillisecond);

void BM_FillSixteenPlainComboBoxes(benchmark::State& state) {
    StartOnce();
    GmtCMMDataActionList settings(false);
    settings.GetGeneralData()->SetEnabledState(1);
    settings.GetImagesData()->SetEnabledState(1);
    std::vector<QStringList> texts;
    {
        // The pane lives only in this block. The copied strings outlast it, and no popup of it is
        // left when the timing starts.
        GovColorManagementPane pane(&settings, nullptr, false, true, true);
        for (GovSelectICCProfilePane* popup : ProfilePopups(pane)) {
            QStringList items;
            for (int i = 0; i < popup->GetPopup()->count(); ++i)
                items << popup->GetPopup()->itemText(i);
            texts.push_back(items);
        }
    }
    QWidget parent;
    std::vector<QComboBox*> combos;
    // The parent owns the boxes and deletes them when it leaves scope.
    for (size_t i = 0; i < texts.size(); ++i)
        combos.push_back(new QComboBox(&parent));
    for (auto _ : state) {
        for (size_t i = 0; i < combos.size(); ++i) {
            // addItems appends, so without the clear each box would grow by a full list on every
            // pass.
            combos[i]->clear();
            combos[i]->addItems(texts[i]);
            combos[i]->setCurrentIndex(0);
        }
        benchmark::DoNotOptimize(combos.front()->count());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(combos.size()));
}
BENCHMARK(BM_FillSixteenPlainComboBoxes)->Unit(benchmark::kMillisecond);

} // namespace
