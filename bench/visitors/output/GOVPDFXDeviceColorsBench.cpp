// The device-colour check of PDF/X-4 (the document's output intent) and of PDF/X-6 (page
// intents and blending spaces too) over the pages of the corpus files that both our reader and
// mutool open, the check walking the document and every page as a run list does, against mutool
// tracing the same files (one process per file, the colour of every painting operation) in the
// same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVCheckPDFXDeviceColors.h"
#include "visitors/services/GOPDFXSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The colour engine the check reads output-intent profiles with.
void StartColourEngine() {
    if (GCICCProfileCache::Instance() == nullptr)
        GCICCProfileCache::CreateInstance();
    if (GOICC2GCICCSpaceMap::Instance() == nullptr)
        GOICC2GCICCSpaceMap::Startup();
}

// Findings of the last run, so that the counters show the check did its work.
int64_t gViolatingFiles = 0;

// The check behind a select-all, each entry walking the document and its pages in turn.
void RunCheck(const std::string& file, int32_t version) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    GOVCheckPDFXDeviceColors check(version);
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.CreateSharedState();
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    check.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kPassOver);
        entry->FinishRun();
    }
    if (check.IsViolated())
        ++gViolatingFiles;
}

void RunOverCorpusWith(benchmark::State& state, int32_t version) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    StartColourEngine();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    gViolatingFiles = 0;
    documentbench::RunOverCorpus(state, corpus,
                                 [version](const std::string& file) { RunCheck(file, version); });
    scope.End();
    documentbench::CountPages(state, corpus);
    state.counters["violating files"] = double(gViolatingFiles);
}

void BM_PDFX4DeviceColors_Corpus(benchmark::State& state) {
    RunOverCorpusWith(state, GOPDFXSupport::kPDFX4);
}

void BM_PDFX6DeviceColors_Corpus(benchmark::State& state) {
    RunOverCorpusWith(state, GOPDFXSupport::kPDFX6);
}

void BM_MutoolTraceDeviceColors_Corpus(benchmark::State& state) {
    documentbench::TraceCorpus(state, documentbench::TracedCorpus());
}

} // namespace

BENCHMARK(BM_PDFX4DeviceColors_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PDFX6DeviceColors_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolTraceDeviceColors_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
