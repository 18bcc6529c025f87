// The press-parameter selections chained over the pages of the corpus files that both our
// reader and mutool open (flatness, graphics-state rules, black generation, halftone,
// undercolour removal, transfer with its page-tree scan, halftone phase and origin, overprint
// mode, blend modes, tiling patterns and their contents, text point size, thin objects and
// rendering intent), each selection walking every page of the document in turn as a run list
// does, against mutool tracing the same files (one process per file, the operators in force per
// object) in the same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/output/GOVSelectBlackGeneration.h"
#include "visitors/output/GOVSelectBlendModes.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"
#include "visitors/output/GOVSelectByTilingPatternSpace.h"
#include "visitors/output/GOVSelectExtGState.h"
#include "visitors/output/GOVSelectFlatness.h"
#include "visitors/output/GOVSelectHalftone.h"
#include "visitors/output/GOVSelectHalftoneOrigin.h"
#include "visitors/output/GOVSelectHalftonePhase.h"
#include "visitors/output/GOVSelectOPM.h"
#include "visitors/output/GOVSelectTextPointSize.h"
#include "visitors/output/GOVSelectThinObject.h"
#include "visitors/output/GOVSelectTilingPatternContentsFromParent.h"
#include "visitors/output/GOVSelectTransfer.h"
#include "visitors/output/GOVSelectUnderColorRemoval.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct PressCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

std::string TraceCommand(const std::string& file) {
    return "mutool trace '" + file + "' >/dev/null 2>&1";
}

const PressCorpus& Corpus() {
    static const PressCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        PressCorpus found;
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

void FillChain(GOVTable& table) {
    table.AppendVisitor(new GOVSelectFlatness(1.0, 1));
    table.AppendVisitor(new GOVSelectExtGState(GOVSelectExtGState::kHalftoneRule));
    table.AppendVisitor(new GOVSelectBlackGeneration(GOVSelectBlackGeneration::kEveryElement));
    table.AppendVisitor(new GOVSelectHalftone(GOVSelectHalftone::kEveryElement));
    table.AppendVisitor(new GOVSelectUnderColorRemoval(GOVSelectUnderColorRemoval::kEveryElement));
    table.AppendVisitor(new GOVSelectTransfer(GOVSelectTransfer::kAllTransfers));
    table.AppendVisitor(new GOVSelectHalftonePhase(GOVSelectHalftonePhase::kEverything));
    table.AppendVisitor(new GOVSelectHalftoneOrigin(0, 0, 0, 0, 0));
    table.AppendVisitor(new GOVSelectOPM(true, true, 0, false));
    table.AppendVisitor(new GOVSelectBlendModes(true));
    table.AppendVisitor(new GOVSelectByTilingPatternSpace(true, true, true, true, true));
    table.AppendVisitor(new GOVSelectTilingPatternContentsFromParent(1));
    table.AppendVisitor(new GOVSelectTextPointSize(4.0, 6));
    table.AppendVisitor(new GOVSelectThinObject(GOVSelectThinObject::kStrokes, false, 0.25));
    table.AppendVisitor(new GOVSelectByRenderingIntent(GBuffer("Perceptual"),
                                                       GOVSelectByRenderingIntent::kEveryElement,
                                                       GOVSelectByRenderingIntent::kNotEqual));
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
            for (const GSharedObject<GOPage>& page : pages) {
                try {
                    page->Process(visitor);
                } catch (const GException&) {
                }
            }
            visitor.LeaveDocument(&document);
        }
        visitor.FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void Count(benchmark::State& state, const PressCorpus& corpus) {
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
    state.counters["pages"] = double(corpus.pages);
}

void BM_PressSelectionChain_Corpus(benchmark::State& state) {
    const PressCorpus& corpus = Corpus();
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

void BM_MutoolTracePress_Corpus(benchmark::State& state) {
    const PressCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            if (std::system(TraceCommand(file).c_str()) != 0)
                state.SkipWithError("mutool failed");
    }
    Count(state, corpus);
}

} // namespace

BENCHMARK(BM_PressSelectionChain_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_MutoolTracePress_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
