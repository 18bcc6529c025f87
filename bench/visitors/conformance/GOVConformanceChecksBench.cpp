// The halftone, transfer and rendering-parameter checks of the conformance family chained over
// the pages of the corpus files that both our reader and mutool open: each check expanded into
// its run list (its selection included) behind a select-all, every entry walking every page of
// the document in turn as a run list does, against mutool tracing the same files (one process
// per file) in the same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/conformance/GOVCheckBlackPointCompensation.h"
#include "visitors/conformance/GOVCheckBlendModes.h"
#include "visitors/conformance/GOVCheckHalftoneOrigin.h"
#include "visitors/conformance/GOVCheckHalftonePhase.h"
#include "visitors/conformance/GOVCheckOverprintMode.h"
#include "visitors/conformance/GOVCheckPDFXHalftone.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/conformance/GOVCheckTransfer.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ChecksCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

std::string TraceCommand(const std::string& file) {
    return "mutool trace '" + file + "' >/dev/null 2>&1";
}

const ChecksCorpus& Corpus() {
    static const ChecksCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        ChecksCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            if (std::system(TraceCommand(file).c_str()) != 0)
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

struct DocumentScope {
    explicit DocumentScope(GODocument& document)
        : mToken(GOContextStack::SetCurrentDocument(&document)) {}
    ~DocumentScope() { GOContextStack::Pop(mToken); }
    GOContextStack::Token mToken;
};

// The checks' run entries behind a select-all, reporting at warning severity.
void FillChain(std::vector<std::unique_ptr<GOVisitorBase>>& entries) {
    std::vector<std::unique_ptr<GOVisitorBase>> checks;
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
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    for (const std::unique_ptr<GOVisitorBase>& check : checks) {
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
}

void RunChain(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < document.GetPageCount(); ++i)
        pages.push_back(document.GetPage(i));
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    FillChain(entries);
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        {
            const DocumentScope scope(document);
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
            entry->LeaveDocument(&document);
        }
        entry->FinishRun();
    }
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

void Count(benchmark::State& state, const ChecksCorpus& corpus) {
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
    state.counters["pages"] = double(corpus.pages);
}

void BM_ConformanceChecks_Corpus(benchmark::State& state) {
    const ChecksCorpus& corpus = Corpus();
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                RunChain(file);
            } catch (const GException&) {
            }
        }
    }
    scope.End();
    Count(state, corpus);
}

void BM_MutoolTrace_Corpus(benchmark::State& state) {
    const ChecksCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            if (std::system(TraceCommand(file).c_str()) != 0)
                state.SkipWithError("mutool failed");
    }
    Count(state, corpus);
}

} // namespace

BENCHMARK(BM_ConformanceChecks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MutoolTrace_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
