// The device-colour check of PDF/X-4 (the document's output intent) and of PDF/X-6 (page
// intents and blending spaces too) over the pages of the corpus files that both our reader and
// mutool open, the check walking the document and every page as a run list does, against mutool
// tracing the same files (one process per file, the colour of every painting operation) in the
// same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/output/GOVCheckPDFXDeviceColors.h"
#include "visitors/services/GOPDFXSupport.h"

#include <benchmark/benchmark.h>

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

void RunCheck(const std::string& file, int32_t version) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    GOVCheckPDFXDeviceColors check(version);
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.CreateSharedState();
    check.PrepareRun();
    check.PrepareRecordConfiguration();
    document.PushSelection(true);
    documentbench::WalkEntry(document, pages, check, documentbench::PageFaults::kPassOver);
    document.Pop();
    check.FinishRun();
    benchmark::DoNotOptimize(check.IsViolated());
}

void RunOverCorpusWith(benchmark::State& state, int32_t version) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    StartColourEngine();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    documentbench::RunOverCorpus(state, corpus,
                                 [version](const std::string& file) { RunCheck(file, version); });
    scope.End();
    documentbench::CountPages(state, corpus);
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
