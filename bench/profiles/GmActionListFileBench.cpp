// An action-list file of 1,000 actions opened with its records read, and opened, changed and
// saved (the save reads the file back), against qpdf rewriting the same file as a process in
// the same run. The file is made once by the action-list file itself.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmLibraryStartup.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The three benchmarks share one generated list: ListFile builds it on the first call and returns
// the same path afterwards, in a folder that Folder makes once and removes at exit. The open
// benchmark reads that file directly, the save benchmark works on its own copy so that the shared
// file stays as generated, and the qpdf benchmark writes to a separate output. Each counts
// kActions items per iteration, so the reported rates are per action.
constexpr int32_t kActions = 1000;

GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Never destroyed, so that the removal at exit can still read it.
const std::string& Folder() {
    static const std::string* folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X characters in place,
        // so pattern holds the real folder name afterwards.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qzv-albench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        auto* made = new std::string(pattern);
        // By the time this handler runs the static is set, so Folder() returns the stored name and
        // makes no second folder.
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return made;
    }();
    return *folder;
}

// A list of 1,000 actions with their header tags and a few settings each.
const std::string& ListFile() {
    static const std::string file = [] {
        // The library is started here and not at load, so a benchmark has to call ListFile before
        // it opens a GmActionListFile.
        if (!GmLibraryStartup(3, 0))
            std::abort();
        const std::string path = Folder() + "/list.oal";
        GmActionListFile out(PathOf(path), true);
        GmActionList* list = out.GetActionList();
        for (int32_t i = 0; i < kActions; ++i) {
            list->AppendItem();
            GOTaggedRecord record(false, false);
            list->GetItemRecord(i, record);
            // Ids cycle through 2001 to 2050 and kinds through 1 to 4, so both repeat: action 53
            // gets id 2004 and kind 2.
            record.WriteLong(GOTaggedRecord::kTagID, 2001 + i % 50);
            record.WriteLong(GOTaggedRecord::kTagKind, 1 + i % 4);
            record.WriteBool(GOTaggedRecord::kTagReporting, true);
            record.WriteLong(GOTaggedRecord::kTagSeverity, 2);
            // The values differ from action to action: for i = 3, tags 1 to 6 hold 2.5 to 7.5.
            for (int32_t tag = 1; tag <= 6; ++tag)
                record.WriteDouble(tag, i * 0.5 + tag);
            record.WriteText(7, GString("setting text"));
        }
        if (!out.Save())
            std::abort();
        return path;
    }();
    return file;
}

void BM_ActionList_Open(benchmark::State& state) {
    const GPathName path = PathOf(ListFile());
    for (auto _ : state) {
        GmActionListFile file(path, false);
        const GmActionList* list = file.GetActionList();
        if (!list || list->ItemCount() != kActions) {
            state.SkipWithError("list did not open");
            break;
        }
        // Summing the ids gives the reads a result that DoNotOptimize can keep alive. The full
        // total is 2,025,500, well within int32_t.
        int32_t sum = 0;
        for (int32_t i = 0; i < kActions; ++i) {
            GOTaggedRecord record(false, false);
            list->GetItemRecord(i, record);
            int32_t id = 0;
            record.ReadLong(GOTaggedRecord::kTagID, id);
            sum += id;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}

void BM_ActionList_OpenChangeSave(benchmark::State& state) {
    const std::string copy = Folder() + "/save.oal";
    const std::string command = "cp '" + ListFile() + "' '" + copy + "'";
    if (std::system(command.c_str()) != 0)
        state.SkipWithError("copy failed");
    const GPathName path = PathOf(copy);
    int32_t round = 0;
    for (auto _ : state) {
        GmActionListFile file(path, false);
        GmActionList* list = file.GetActionList();
        if (!list) {
            state.SkipWithError("list did not open");
            break;
        }
        // The counter gives each round a name different from the one saved before it, and the next
        // round reopens what this one wrote.
        list->SetName(GString(++round));
        if (!file.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}

void BM_Qpdf_Rewrite(benchmark::State& state) {
    // std::system goes through a shell, so the timed work includes starting the shell and qpdf as
    // well as the rewrite.
    const std::string command =
        "qpdf '" + ListFile() + "' '" + Folder() + "/qpdf.oal' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("qpdf failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}

} // namespace

// Real time is used for all three because qpdf works in a child process, whose CPU time is not
// counted as this process's own.
BENCHMARK(BM_ActionList_Open)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ActionList_OpenChangeSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Qpdf_Rewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
