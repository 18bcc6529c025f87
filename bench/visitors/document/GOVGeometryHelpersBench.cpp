// The bounding-box collectors and the selection relations over the pages of the corpus files that
// both our reader and mutool open: every object selected, the clipped, fixed and per-object
// boxes, then the relations (objects of selected pages, pages with
// selected objects, clipped objects), each walking every page in turn as a run list does, against
// mutool tracing the same files (one process per file) in the same run. Counters give pages per
// second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/geometry/GRectBase.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/document/GOVGetObjectBBoxes.h"
#include "visitors/document/GOVSelectClippedObjects.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVSelectType.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

GRectBase<double> gGeometryBenchClipped;
GRectBase<double> gGeometryBenchUnion;
GRectBase<double> gGeometryBenchIntersection;
GTable<GOVObjectBBox> gGeometryBenchBoxes;

void FillCollectors(GOVTable& table) {
    table.AppendVisitor(new GOVSelectType(GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo)));
    table.AppendVisitor(new GOVGetClippedBoundingBox(true, true, &gGeometryBenchClipped));
    table.AppendVisitor(
        new GOVGetFixedBoundingBox(true, true, &gGeometryBenchUnion, &gGeometryBenchIntersection));
    table.AppendVisitor(new GOVGetObjectBBoxes(&gGeometryBenchBoxes));
    table.AppendVisitor(new GOVSelectObjIfPageSel);
    table.AppendVisitor(new GOVSelectPageIfObjSel(false));
    table.AppendVisitor(new GOVSelectClippedObjects);
}

void RunCollectors(const std::string& file) {
    gGeometryBenchClipped = GRectBase<double>(0, 0, 0, 0);
    gGeometryBenchBoxes.RemoveAll();
    documentbench::RunTableChain(file, FillCollectors, documentbench::PageFaults::kPassOver);
}

void BM_GeometryHelpers_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus, RunCollectors);
    documentbench::CountPages(state, corpus);
}

void BM_GeometryHelpersMutoolTrace_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::TraceCorpus(state, corpus);
}

} // namespace

BENCHMARK(BM_GeometryHelpers_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_GeometryHelpersMutoolTrace_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
