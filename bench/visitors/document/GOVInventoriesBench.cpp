// The font, image and colour inventories run as one run list (behind a select-all, reporting
// into a report database) over the pages of the corpus files that both our reader and mutool
// open, against the independent readers of the same facts in the same run: pdffonts,
// pdfimages -list and mutool info, one process per file each. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/document/GOVInformColors.h"
#include "visitors/document/GOVInformFonts.h"
#include "visitors/document/GOVInformImages.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

void FillInventories(GOVTable& table) {
    table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (GOVisitorBase* inventory : {static_cast<GOVisitorBase*>(new GOVInformFonts),
                                     static_cast<GOVisitorBase*>(new GOVInformImages),
                                     static_cast<GOVisitorBase*>(new GOVInformColors)}) {
        inventory->SetSeverity(GrDefaultLogging::kWarning);
        table.AppendVisitor(inventory);
    }
}

void RunInventories(const std::string& file) {
    // The findings go where a run's go: into the current report database.
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    documentbench::RunTableChain(file, FillInventories, documentbench::PageFaults::kPassOver);
    scope.End();
}

void BM_FontImageColourInventories_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus, RunInventories);
    documentbench::CountPages(state, corpus);
}

// One process of the tool per file of the corpus; a file the tool refuses still counts, as the
// reading it did is the yardstick.
void RunTool(benchmark::State& state, const char* tool) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            const std::string command = std::string(tool) + " '" + file + "' >/dev/null 2>&1";
            benchmark::DoNotOptimize(std::system(command.c_str()));
        }
    }
    documentbench::CountPages(state, corpus);
}

void BM_Pdffonts_Corpus(benchmark::State& state) {
    RunTool(state, "pdffonts");
}

void BM_PdfimagesList_Corpus(benchmark::State& state) {
    RunTool(state, "pdfimages -list");
}

void BM_MutoolInfo_Corpus(benchmark::State& state) {
    RunTool(state, "mutool info -F -I");
}

} // namespace

BENCHMARK(BM_FontImageColourInventories_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Pdffonts_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PdfimagesList_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolInfo_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
