// The type, page, region and named selections chained over the pages of the corpus files that
// both our reader and mutool open (type selection of the rendering objects, the page range of
// all pages, the objects outside the media box, then save and restore of that selection), each
// selection walking every page of the document in turn as a run list does, against mutool
// tracing the same files (one process per file) in the same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/document/GOVSelectRestore.h"
#include "visitors/document/GOVSelectSave.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/library/GOVSelectType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Name(GOVisitorBase& visitor, const char* name) {
    visitor.SetSetting(GBuffer("SelectionName"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString(name))));
    visitor.LoadSettings();
}

// The run list of the chain, under one run context.
void FillChain(GOVTable& table) {
    table.AppendVisitor(new GOVSelectType(GOObjectKindSet(GOObjectKindSet::kPaintingElementsToo)));
    auto* pages = new GOVSelectPages(GOVSelectPages::kRangeID);
    GRange all;
    all.SetAll();
    pages->SetSetting(GBuffer("PageRange"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<GRange>(all)));
    pages->LoadSettings();
    table.AppendVisitor(pages);
    table.AppendVisitor(new GOVSelectInRegion(1));
    auto* save = new GOVSelectSave;
    Name(*save, "Outside");
    table.AppendVisitor(save);
    auto* restore = new GOVSelectRestore;
    Name(*restore, "Outside");
    table.AppendVisitor(restore);
}

void RunChain(const std::string& file) {
    documentbench::RunTableChain(file, FillChain, documentbench::PageFaults::kEndRun);
}

void BM_SelectionChain_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::RunOverCorpus(state, corpus, RunChain);
    documentbench::CountPages(state, corpus);
}

void BM_MutoolTrace_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = documentbench::TracedCorpus();
    documentbench::TraceCorpus(state, corpus);
}

} // namespace

BENCHMARK(BM_SelectionChain_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolTrace_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
