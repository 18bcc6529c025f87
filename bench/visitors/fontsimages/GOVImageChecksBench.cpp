// The image compression, filter and resolution checks chained over the corpus files that both
// our reader and pdfimages open, against pdfimages listing the images of the same files (one
// process per file) in the same run; files that pdfimages cannot list in 20 s, or that hold no
// image, are left out. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageFilters.h"
#include "visitors/fontsimages/GOVCheckImageResolution.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The single quotes keep a path with spaces as one shell word. On a timeout the command ends with
// a nonzero status, which both callers test for.
std::string ImageBenchListCommand(const std::string& file) {
    return "timeout 20 pdfimages -list '" + file + "' 2>/dev/null";
}

// pdfimages prints two heading lines and then one line per image, so a file with one image gives
// three lines and passes, while a file without images stops at two.
bool ImageBenchListed(const std::string& file) {
    FILE* pipe = popen(ImageBenchListCommand(file).c_str(), "r");
    if (pipe == nullptr)
        return false;
    int64_t lines = 0;
    // The character is held in an int so that EOF stays distinct from each byte value.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        lines += c == '\n';
    // The exit status counts as well as the lines: a listing cut off by the timeout is rejected
    // even if it had already printed some images.
    return pclose(pipe) == 0 && lines > 2;
}

// The traced corpus's files that pdfimages lists with at least one image.
const documentbench::ChainCorpus& ImageBenchCorpus() {
    // Built on the first call and then kept. Both benchmarks ask for it before their timed loop,
    // so the probing processes and the page counting stay out of the measurement, and both sides
    // work through the same files.
    static const documentbench::ChainCorpus corpus = [] {
        const documentbench::ChainCorpus& traced = documentbench::TracedCorpus();
        documentbench::ChainCorpus found;
        for (const std::string& file : traced.files) {
            if (!ImageBenchListed(file))
                continue;
            GODocument document(documentbench::PathOf(file));
            found.files.push_back(file);
            found.pages += document.GetPageCount();
        }
        return found;
    }();
    return corpus;
}

void RunImageChecks(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
    checks.emplace_back(new GOVCheckImageCompression(3, 5, 1.0));
    checks.emplace_back(new GOVCheckImageFilters(508, true));
    checks.emplace_back(new GOVCheckImageResolution(0, 0, 150, false));
    checks.emplace_back(new GOVCheckImageResolution(1, 5, 200, 400, false));
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& check : checks) {
        // The severity is set before the expansion, because the entries that ExpandInto puts in
        // the list are what runs below, not the check itself.
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    // Takes ownership of each pointer in the list, the selection operator included; the four
    // checks stay owned by their own vector.
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    // Each entry finishes its whole walk before the next one starts. The select-all operator
    // stands first, so the selection is in place when the checks' entries come to the pages.
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kPassOver);
        entry->FinishRun();
    }
    // A document may yield no pages, so the first one is touched only when it exists.
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void BM_ImageChecks_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = ImageBenchCorpus();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    // The database is a local that the scope refers to by address, so it is declared first and the
    // scope is ended while it is still alive.
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        // A file that throws ends its own run only.
        for (const std::string& file : corpus.files) {
            try {
                RunImageChecks(file);
            } catch (const GException&) {
            }
        }
    }
    scope.End();
    documentbench::CountPages(state, corpus);
}

void BM_PdfimagesList_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = ImageBenchCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            if (std::system((ImageBenchListCommand(file) + " >/dev/null").c_str()) != 0)
                state.SkipWithError("pdfimages failed");
    documentbench::CountPages(state, corpus);
}

} // namespace

// Wall time is used on both sides because the work of pdfimages happens in child processes, which
// the benchmark's own CPU time would not show. A single iteration is one pass over the whole
// corpus.
BENCHMARK(BM_ImageChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PdfimagesList_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
