// The type, page, region and named selections chained over the pages of the corpus files that
// both our reader and mutool open (type selection of the rendering objects, the page range of
// all pages, the objects outside the media box, then save and restore of that selection), each
// selection walking every page of the document in turn as a run list does, against mutool
// tracing the same files (one process per file) in the same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/document/GOVSelectRestore.h"
#include "visitors/document/GOVSelectSave.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVSelectType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct ChainCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

std::string TraceCommand(const std::string& file) {
    return "mutool trace '" + file + "' >/dev/null 2>&1";
}

const ChainCorpus& Corpus() {
    static const ChainCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        ChainCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            if (std::system(TraceCommand(file).c_str()) != 0)
                continue;
            try {
                GODocument document(documentbench::PathOf(file));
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

void Name(GOVisitorBase& visitor, const char* name) {
    visitor.SetSetting(GBuffer("SelectionName"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(name))));
    visitor.LoadSettings();
}

// The run list of the chain, under one run context.
void FillChain(GOVTable& table) {
    table.AppendVisitor(new GOVSelectType(GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo)));
    auto* pages = new GOVSelectPages(GOVSelectPages::kRangeID);
    GRange all;
    all.SetAll();
    pages->SetSetting(GBuffer("PageRange"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GRange>(all)));
    pages->LoadSettings();
    table.AppendVisitor(pages);
    table.AppendVisitor(new GOVSelectInRegion(1));
    auto* save = new GOVSelectSave;
    Name(*save, "Outside");
    table.AppendVisitor(save);
    auto* restore = new GOVSelectRestore;
    Name(*restore, "Outside");
    table.AppendVisitor(restore);
}

void RunChain(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < document.GetPageCount(); ++i)
        pages.push_back(document.GetPage(i));
    GOVTable table;
    FillChain(table);
    const GTable<GOVisitorBase*>& visitors = table.Visitors();
    for (int32_t v = 0; v < visitors.GetCount(); ++v) {
        GOVisitorBase& visitor = *visitors[v];
        visitor.PrepareRun();
        {
            const DocumentScope scope(document);
            document.Process(visitor);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(visitor);
            visitor.LeaveDocument(&document);
        }
        visitor.FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void Count(benchmark::State& state, const ChainCorpus& corpus) {
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
    state.counters["pages"] = double(corpus.pages);
}

void BM_SelectionChain_Corpus(benchmark::State& state) {
    const ChainCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                RunChain(file);
            } catch (const GException&) {
            }
        }
    }
    Count(state, corpus);
}

void BM_MutoolTrace_Corpus(benchmark::State& state) {
    const ChainCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            if (std::system(TraceCommand(file).c_str()) != 0)
                state.SkipWithError("mutool failed");
    }
    Count(state, corpus);
}

} // namespace

BENCHMARK(BM_SelectionChain_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolTrace_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
