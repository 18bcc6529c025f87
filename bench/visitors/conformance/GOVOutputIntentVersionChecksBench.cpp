// The PDF/X output-intent check, the PDF/X version-key check, the PDF version check and the
// standard-version compatibility checks over the corpus files that both our reader and qpdf open:
// each check expanded into its run list (its selection included) behind a select-all, every entry
// walking the document and its pages in turn as a run list does, against qpdf writing the JSON of
// the same files (one process per file) in the same run. Counters give files per second.
#include "bench/visitors/conformance/ConformanceBenchChain.h"
#include "bench/visitors/document/DocumentBenchChain.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"
#include "visitors/output/GOVCheckPDFXOutputIntent.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/services/GOPDFXSupport.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string QpdfJsonCommand(const std::string& file) {
    return "qpdf --json '" + file + "' >/dev/null 2>&1";
}

// The candidates that qpdf writes JSON for (exit 0 or 3, warnings) and our reader opens with at
// least one page, found once.
const documentbench::ChainCorpus& JsonCorpus() {
    static const documentbench::ChainCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        documentbench::ChainCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            const int status = std::system(QpdfJsonCommand(file).c_str());
            if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3))
                continue;
            try {
                GODocument document(documentbench::PathOf(file));
                const int32_t pages = document.GetPageCount();
                if (pages <= 0)
                    continue;
                found.files.push_back(file);
                found.pages += pages;
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return corpus;
}

void MakeChecks(conformancebench::Entries& checks) {
    // PDF/X-4 with the registered FOGRA39 condition.
    checks.emplace_back(new GOVCheckPDFXOutputIntent(4, true, false, GString("FOGRA39"),
                                                     GString("http://www.color.org"),
                                                     GString("CMYK"), GOColorSpec()));
    // The version keys PDF/X-4 asks for.
    checks.emplace_back(new GOVCheckPDFXVersionKey(GOPDFXSupport::kPDFX4));
    checks.emplace_back(new GOVCheckPDFVersion(7, 2));
    checks.emplace_back(new GOVCheckPDFVersion(18, 3));
    checks.emplace_back(new GOVCheckPDFXCompatibilityWithPDFVersion(8));
    checks.emplace_back(new GOVCheckPDFXCompatibilityWithPDFVersion(7));
}

void CountFiles(benchmark::State& state, const documentbench::ChainCorpus& corpus) {
    state.counters["files/s"] = benchmark::Counter(
        double(corpus.files.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_OutputIntentVersionChecks_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = JsonCorpus();
    conformancebench::RunChecksOverCorpus(state, corpus, MakeChecks,
                                          documentbench::PageFaults::kPassOver);
    CountFiles(state, corpus);
}

void BM_QpdfJson_Corpus(benchmark::State& state) {
    const documentbench::ChainCorpus& corpus = JsonCorpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(std::system(QpdfJsonCommand(file).c_str()));
    }
    CountFiles(state, corpus);
}

} // namespace

BENCHMARK(BM_OutputIntentVersionChecks_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_QpdfJson_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
