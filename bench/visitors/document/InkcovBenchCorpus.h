#pragma once

// The corpus, start-up and Ghostscript yardstick shared by the benchmarks of the inventories that
// render pages (ink coverage, page colour type): files of a few pages, every page selected and
// the inventory run through the document as a run takes it, against Ghostscript's inkcov device
// run as a process per file over the same files. Both sides report pages per second.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVInform.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace inkcovbench {

// Files of at most this many pages, this many files: a run of some seconds on each side.
constexpr int32_t kMaxPages = 4;
constexpr size_t kFiles = 40;

struct File {
    std::string mPath;
    int32_t mPages;
};

class Setup {
public:
    Setup() {
        ::setenv("QZV_FOLDER_23", QZV_ICC_FOLDER, 1);
        if (!GrLibraryInit() || !GOVLibraryStartup())
            std::abort();
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        GCColorManipulation::SetInstance(new PCPosixColorManipulation(GTable<GPathName>()));
        for (const std::string& file : documentbench::Candidates()) {
            if (mFiles.size() >= kFiles)
                break;
            try {
                GODocument document(documentbench::PathOf(file));
                const int32_t pages = document.GetPageCount();
                if (pages > 0 && pages <= kMaxPages)
                    mFiles.push_back(File{file, pages});
            } catch (const GException&) {
            }
        }
    }
    ~Setup() {
        GCColorManipulation::SetInstance(nullptr);
        GOICC2GCICCSpaceMap::Terminate();
        GCICCProfileCache::DestroyInstance();
        GOVLibraryShutdown();
        GrLibraryExit();
    }
    const std::vector<File>& Files() const { return mFiles; }
    int64_t PageCount() const {
        int64_t pages = 0;
        for (const File& file : mFiles)
            pages += file.mPages;
        return pages;
    }

private:
    std::vector<File> mFiles;
};

inline const Setup& Corpus() {
    static Setup setup;
    return setup;
}

// Every page selected, then the inventory (or check) through the document as a run takes it.
template <class Visitor>
void MeasureDocument(GODocument& document, Visitor& inform) {
    GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < document.GetPageCount(); ++i)
        pages.push_back(document.GetPage(i));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    document.PushSelection(true);
    for (GOVisitorBase* entry :
         {static_cast<GOVisitorBase*>(&selectAll), static_cast<GOVisitorBase*>(&inform)}) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        document.Process(*entry);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(*entry);
    }
    inform.LeaveDocument(&document);
    document.Pop();
    GOContextStack::Pop(token);
}

// Runs the inventory `Inventory` over the corpus with a report database current; `observe` is
// given each inventory after its document so that the optimiser keeps its result.
template <class Inventory, class Observe>
void RunInventory(benchmark::State& state, Observe observe) {
    const Setup& corpus = Corpus();
    if (corpus.Files().empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    for (auto _ : state) {
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        for (const File& file : corpus.Files()) {
            try {
                GODocument document(documentbench::PathOf(file.mPath));
                Inventory inventory;
                inventory.SetSeverity(GrDefaultLogging::kWarning);
                MeasureDocument(document, inventory);
                observe(inventory);
            } catch (const GException&) {
            }
        }
        scope.End();
    }
    state.counters["pages/s"] = benchmark::Counter(double(corpus.PageCount()) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

// Ghostscript's inkcov device at `dpi` over the same files.
inline void RunGhostscriptInkcov(benchmark::State& state, int dpi) {
    const Setup& corpus = Corpus();
    if (corpus.Files().empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    const std::string options = "gs -q -dSAFER -dBATCH -dNOPAUSE -r" + std::to_string(dpi) +
                                " -sDEVICE=inkcov -o /dev/null '";
    for (auto _ : state) {
        for (const File& file : corpus.Files()) {
            const std::string command = options + file.mPath + "' >/dev/null 2>&1";
            benchmark::DoNotOptimize(std::system(command.c_str()));
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(corpus.PageCount()) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

} // namespace inkcovbench
