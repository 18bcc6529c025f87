#pragma once

// What the chain benchmarks over the corpus share: the files that both our reader and mutool
// open, mutool tracing them as the yardstick, and one run-list entry walking a document and then
// every page in turn.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOVisitor.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace documentbench {

struct ChainCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

inline std::string TraceCommand(const std::string& file) {
    return "mutool trace '" + file + "' >/dev/null 2>&1";
}

// The candidates that mutool traces and our reader opens with at least one page, found once.
inline const ChainCorpus& TracedCorpus() {
    static const ChainCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        ChainCorpus found;
        for (const std::string& file : Candidates()) {
            if (std::system(TraceCommand(file).c_str()) != 0)
                continue;
            try {
                GODocument document(PathOf(file));
                const int32_t pages = document.GetPageCount();
                if (pages <= 0)
                    continue;
                found.files.push_back(file);
                found.pages += pages;
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return corpus;
}

struct DocumentScope {
    explicit DocumentScope(GODocument& document)
        : mToken(GOContextStack::SetCurrentDocument(&document)) {}
    ~DocumentScope() { GOContextStack::Pop(mToken); }
    GOContextStack::Token mToken;
};

inline std::vector<GSharedObject<GOPage>> PagesOf(GODocument& document) {
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < document.GetPageCount(); ++i)
        pages.push_back(document.GetPage(i));
    return pages;
}

// Whether a page that throws ends the entry's walk (and the file's run) or is passed over.
enum class PageFaults { kEndRun, kPassOver };

// One run-list entry over the document and then each page, under the document's run context.
inline void WalkEntry(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages,
                      GOVisitor& visitor, PageFaults faults) {
    const DocumentScope scope(document);
    document.Process(visitor);
    for (const GSharedObject<GOPage>& page : pages) {
        if (faults == PageFaults::kEndRun) {
            page->Process(visitor);
            continue;
        }
        try {
            page->Process(visitor);
        } catch (const GException&) {
        }
    }
    visitor.LeaveDocument(&document);
}

// The file's chain as a run list runs it: each visitor of the table filled by fill prepared,
// walked over the document and its pages, and finished, in turn.
inline void RunTableChain(const std::string& file, void (*fill)(GOVTable&), PageFaults faults) {
    GODocument document(PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = PagesOf(document);
    GOVTable table;
    fill(table);
    const GTable<GOVisitorBase*>& visitors = table.Visitors();
    for (int32_t v = 0; v < visitors.GetCount(); ++v) {
        GOVisitorBase& visitor = *visitors[v];
        visitor.PrepareRun();
        WalkEntry(document, pages, visitor, faults);
        visitor.FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

// Runs the chain over every file of the corpus; a file that throws ends its own run only.
template <typename RunChain>
void RunOverCorpus(benchmark::State& state, const ChainCorpus& corpus, RunChain runChain) {
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                runChain(file);
            } catch (const GException&) {
            }
        }
    }
}

inline void CountPages(benchmark::State& state, const ChainCorpus& corpus) {
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
    state.counters["pages"] = double(corpus.pages);
}

// The yardstick: mutool tracing every file of the corpus, one process per file.
inline void TraceCorpus(benchmark::State& state, const ChainCorpus& corpus) {
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            if (std::system(TraceCommand(file).c_str()) != 0)
                state.SkipWithError("mutool failed");
    }
    CountPages(state, corpus);
}

} // namespace documentbench
