// The DeviceN and NChannel checks of the conformance family (attributes, undefined colorants,
// process spaces, non-trivial process dictionaries, solidities) chained over the pages of the
// corpus files that both our reader and mutool open, each expanded into its run list behind a
// select-all, every entry walking every page in turn as a run list does. Its yardstick is
// BM_MutoolTrace_Corpus of the same binary, mutool tracing the same files in the same run.
// Counters give pages per second.
#include "bench/visitors/conformance/ConformanceBenchChain.h"
#include "bench/visitors/document/DocumentBenchChain.h"
#include "model/GODocument.h"
#include "visitors/conformance/GOVCheckDeviceNAttr.h"
#include "visitors/conformance/GOVCheckDeviceNColorants.h"
#include "visitors/conformance/GOVCheckDeviceNProcessCS.h"
#include "visitors/conformance/GOVCheckNChannel.h"
#include "visitors/conformance/GOVCheckSolidities.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void MakeDeviceNChecks(conformancebench::Entries& checks) {
    checks.emplace_back(new GOVCheckDeviceNAttr(2, 32));
    checks.emplace_back(new GOVCheckDeviceNColorants);
    checks.emplace_back(new GOVCheckDeviceNProcessCS);
    checks.emplace_back(new GOVCheckNChannel);
    checks.emplace_back(new GOVCheckSolidities);
}

void BM_DeviceNChecks_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    conformancebench::RunChecksOverCorpus(state, corpus, MakeDeviceNChecks,
                                          documentbench::PageFaults::kEndRun);
    documentbench::CountPages(state, corpus);
}

} // namespace

BENCHMARK(BM_DeviceNChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
