// The press-parameter selections chained over the pages of the corpus files that both our
// reader and mutool open (flatness, graphics-state rules, black generation, halftone,
// undercolour removal, transfer with its page-tree scan, halftone phase and origin, overprint
// mode, blend modes, tiling patterns and their contents, text point size, thin objects and
// rendering intent), each selection walking every page of the document in turn as a run list
// does, against mutool tracing the same files (one process per file, the operators in force per
// object) in the same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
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
    documentbench::RunTableChain(file, FillChain, documentbench::PageFaults::kPassOver);
}

void BM_PressSelectionChain_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus, RunChain);
    documentbench::CountPages(state, corpus);
}

void BM_MutoolTracePress_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::TraceCorpus(state, corpus);
}

} // namespace

BENCHMARK(BM_PressSelectionChain_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_MutoolTracePress_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
