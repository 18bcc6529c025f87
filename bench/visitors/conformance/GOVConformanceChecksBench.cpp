// The halftone, transfer and rendering-parameter checks of the conformance family chained over
// the pages of the corpus files that both our reader and mutool open: each check expanded into
// its run list (its selection included) behind a select-all, every entry walking every page of
// the document in turn as a run list does, against mutool tracing the same files (one process
// per file) in the same run. Counters give pages per second.
#include "bench/visitors/conformance/ConformanceBenchChain.h"
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "visitors/conformance/GOVCheckBlackPointCompensation.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckHalftoneOrigin.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/conformance/GOVCheckPDFXHalftone.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckTransfer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void MakeChecks(conformancebench::Entries& checks) {
    checks.emplace_back(new GOVCheckHalftoneOrigin(GOVCheckHalftoneOrigin::kHasOrigin));
    checks.emplace_back(new GOVCheckHalftonePhase);
    checks.emplace_back(new GOVCheckPDFXHalftone);
    checks.emplace_back(new GOVCheckTransfer(GOVCheckTransfer::kCustom));
    checks.emplace_back(new GOVCheckTransfer(GOVCheckTransfer::kAllTransfers));
    checks.emplace_back(new GOVCheckBlackPointCompensation);
    checks.emplace_back(new GOVCheckRenderingIntent(GOVCheckRenderingIntent::kEveryElement,
                                                    GBuffer("RelativeColorimetric"),
                                                    GOVCheckRenderingIntent::kDiffers));
    checks.emplace_back(new GOVCheckOverprintMode(true, true, 0));
    checks.emplace_back(new GOVCheckBlendModes);
}

void BM_ConformanceChecks_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    conformancebench::RunChecksOverCorpus(state, corpus, MakeChecks,
                                          documentbench::PageFaults::kEndRun);
    documentbench::CountPages(state, corpus);
}

void BM_MutoolTrace_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::TraceCorpus(state, corpus);
}

} // namespace

BENCHMARK(BM_ConformanceChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolTrace_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
