// The DeviceN and NChannel checks of the conformance family (attributes, undefined colorants,
// process spaces, non-trivial process dictionaries, solidities) chained over the pages of the
// corpus files that both our reader and mutool open, each expanded into its run list behind a
// select-all, every entry walking every page in turn as a run list does. Its yardstick is
// BM_MutoolTrace_Corpus of the same binary, mutool tracing the same files in the same run.
// Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNColorants.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckSolidities.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void FillDeviceNChain(std::vector<std::unique_ptr<GOVisitorBase>>& entries) {
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
    checks.emplace_back(new GOVCheckDeviceNAttr(2, 32));
    checks.emplace_back(new GOVCheckDeviceNColorants);
    checks.emplace_back(new GOVCheckDeviceNProcessCS);
    checks.emplace_back(new GOVCheckNChannel);
    checks.emplace_back(new GOVCheckSolidities);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& check : checks) {
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
}

void RunDeviceNChain(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    FillDeviceNChain(entries);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kEndRun);
        entry->FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void BM_DeviceNChecks_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    documentbench::RunOverCorpus(state, corpus, RunDeviceNChain);
    scope.End();
    documentbench::CountPages(state, corpus);
}

} // namespace

BENCHMARK(BM_DeviceNChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
