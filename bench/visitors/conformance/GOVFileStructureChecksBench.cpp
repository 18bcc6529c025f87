// The file-structure check (cross-reference sections, trailers, the syntax of every object and
// the content problems of every page) and the header and end-of-file checks over the corpus
// files that both our reader and qpdf open, each file opened afresh and each check run as a run
// list runs it, against qpdf --check of the same files (one process per file) in the same run.
// Counters give files per second.
#include "bench/visitors/document/DocumentBenchChain.h"
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/conformance/GOVCheckHeaderGarbage.h"
#include "visitors/conformance/GOVCheckHighASCIIBytesInHeader.h"
#include "visitors/conformance/GOVCheckPDFAFileStructure.h"
#include "visitors/conformance/GOVCheckTrailingGarbage.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

bool QpdfChecks(const std::string& file) {
    // 0: no problem, 3: warnings only; both read the whole file.
    const int status = std::system(("qpdf --check '" + file + "' >/dev/null 2>&1").c_str());
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
}

// The candidates qpdf checks to the end and our reader opens.
const std::vector<std::string>& CheckedCorpus() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> found;
        if (!GrLibraryInit())
            std::abort();
        for (const std::string& file : documentbench::Candidates()) {
            if (!QpdfChecks(file))
                continue;
            try {
                GODocument document(documentbench::PathOf(file));
                document.GetPageCount();
                found.push_back(file);
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return files;
}

void RunChecks(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const std::vector<GSharedObject<GOPage>> pages = documentbench::PagesOf(document);
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
    checks.emplace_back(new GOVCheckPDFAFileStructure(GOVCheckPDFAFileStructure::kPDFA1));
    checks.emplace_back(new GOVCheckHighASCIIBytesInHeader(true, true, true));
    checks.emplace_back(new GOVCheckHeaderGarbage);
    checks.emplace_back(new GOVCheckTrailingGarbage);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& check : checks) {
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        documentbench::WalkEntry(document, pages, *entry, documentbench::PageFaults::kEndRun);
        entry->FinishRun();
    }
}

void CountFiles(benchmark::State& state, size_t files) {
    state.counters["files/s"] =
        benchmark::Counter(double(files) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(files);
}

void BM_FileStructureChecks_Corpus(benchmark::State& state) {
    const std::vector<std::string>& files = CheckedCorpus();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        for (const std::string& file : files) {
            try {
                RunChecks(file);
            } catch (const GException&) {
                // A file that throws ends its own run only.
            }
        }
    }
    scope.End();
    CountFiles(state, files.size());
}

void BM_QpdfCheck_Corpus(benchmark::State& state) {
    const std::vector<std::string>& files = CheckedCorpus();
    for (auto _ : state)
        for (const std::string& file : files)
            benchmark::DoNotOptimize(QpdfChecks(file));
    CountFiles(state, files.size());
}

} // namespace

BENCHMARK(BM_FileStructureChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfCheck_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
