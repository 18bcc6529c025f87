// The font, image and colour inventories run as one run list (behind a select-all, reporting
// into a report database) over the pages of the corpus files that our reader, mutool and the
// three tools open, against the independent readers of the same facts in the same run: pdffonts,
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

const char* const kTools[] = {"pdffonts", "pdfimages -list", "mutool info -F -I"};

std::string ToolCommand(const char* tool, const std::string& file, bool bounded) {
    return std::string(bounded ? "timeout 10 " : "") + tool + " '" + file + "' >/dev/null 2>&1";
}

// The traced corpus without the files that one of the tools cannot read within 10 seconds
// (pdffonts loops on one of them): every program is timed over the same files. Found once.
const documentbench::ChainCorpus& InventoryCorpus() {
    static const documentbench::ChainCorpus corpus = [] {
        const documentbench::ChainCorpus& traced = documentbench::TracedCorpus();
        documentbench::ChainCorpus found;
        for (const std::string& file : traced.files) {
            bool read = true;
            for (const char* tool : kTools)
                read = read && std::system(ToolCommand(tool, file, true).c_str()) == 0;
            if (!read)
                continue;
            try {
                GODocument document(documentbench::PathOf(file));
                found.files.push_back(file);
                found.pages += document.GetPageCount();
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return corpus;
}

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
    const documentbench::ChainCorpus& corpus = InventoryCorpus();
    documentbench::RunOverCorpus(state, corpus, RunInventories);
    documentbench::CountPages(state, corpus);
}

// One process of the tool per file of the corpus.
void RunTool(benchmark::State& state, const char* tool) {
    const documentbench::ChainCorpus& corpus = InventoryCorpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            if (std::system(ToolCommand(tool, file, false).c_str()) != 0)
                state.SkipWithError("the tool failed");
    }
    documentbench::CountPages(state, corpus);
}

void BM_Pdffonts_Corpus(benchmark::State& state) {
    RunTool(state, kTools[0]);
}

void BM_PdfimagesList_Corpus(benchmark::State& state) {
    RunTool(state, kTools[1]);
}

void BM_MutoolInfo_Corpus(benchmark::State& state) {
    RunTool(state, kTools[2]);
}

} // namespace

BENCHMARK(BM_FontImageColourInventories_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_Pdffonts_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PdfimagesList_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolInfo_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
