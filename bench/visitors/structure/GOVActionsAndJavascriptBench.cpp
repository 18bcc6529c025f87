// The action count, the action check, the JavaScript select (document, pages, annotations), the
// unused-destination check and the annotation type and print-setting checks (expanded into their
// run list behind a select-all, each entry walking the document and every page in turn as a run
// list does) over the corpus files that open without a password, each file opened afresh,
// against qpdf writing the JSON of the same files (one process per file) in the same run.
// Counters give files and pages per second.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GAVCountActionsByType.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVCheckAnnotPrintSetting.h"
#include "visitors/structure/GOVCheckAnnotationType.h"
#include "visitors/structure/GOVCheckUnusedDests.h"
#include "visitors/structure/GOVSelectJavascript.h"

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ActionCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

// The native name's bytes are read as UTF-8 on the way into the path.
GPathName ActionBenchPathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// QZV_CORPUS_DIR names another corpus folder, as for the tests.
std::string ActionCorpusDir() {
    const char* folder = std::getenv("QZV_CORPUS_DIR");
    // A variable that is set but empty counts as unset, and the folder compiled in as
    // QZV_BENCH_CORPUS is used.
    return folder && *folder ? std::string(folder) : std::string(QZV_BENCH_CORPUS);
}

// The selection runs once, on the first call, and both benchmarks then work on the same list. They
// call this before their loops, so neither the library start nor the trial opening of files is
// timed.
const ActionCorpus& Corpus() {
    static const ActionCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        ActionCorpus found;
        for (const char* sub : {"/qpdf", "/pdfjs"}) {
            const std::string folder = ActionCorpusDir() + sub;
            DIR* dir = opendir(folder.c_str());
            if (!dir)
                continue;
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                // The length test comes first because size() - 4 would wrap around for names
                // shorter than four characters. It also drops a bare ".pdf", while "a.pdf" passes.
                // The suffix comparison is case-sensitive.
                if (name.size() < 5 || name.substr(name.size() - 4) != ".pdf" ||
                    name.find("bomb") != std::string::npos)
                    continue;
                const std::string file = folder + "/" + name;
                // This is the command the qpdf benchmark runs later, where a nonzero status is
                // reported as an error. qpdf also exits nonzero when it merely has warnings, so
                // such files are left out as well.
                if (std::system(("qpdf --json '" + file + "' >/dev/null 2>&1").c_str()) != 0)
                    continue;
                // The file is recorded after the opening, the page count and the permissions have
                // all gone through. An exception from one of them leaves both the list and the
                // page total untouched.
                try {
                    GODocument document(ActionBenchPathOf(file));
                    const int32_t pages = document.GetPageCount();
                    document.GetPDFDoc().GetPermissions();
                    found.files.push_back(file);
                    found.pages += pages > 0 ? pages : 0;
                } catch (const GException&) {
                }
            }
            closedir(dir);
        }
        return found;
    }();
    return corpus;
}

// The annotation type check (every kind) and the print-setting check (Print set), expanded
// behind a select-all and reporting at warning severity, run over the document and its pages.
void RunAnnotationChecks(GODocument& document, const std::vector<GSharedObject<GOPage>>& pages) {
    // The two checks live on the stack and serve to fill the list. What runs, and what is deleted
    // at the end, are the entries that expansion appends.
    GOVCheckAnnotationType types(GOVCheckAnnotationType::kAllKinds);
    GOVCheckAnnotPrintSetting prints(true);
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    GOVisitorBase* const checks[] = {&types, &prints};
    for (GOVisitorBase* check : checks) {
        // Severity is set ahead of the expansion, since the checks themselves are not run
        // afterwards.
        check->SetSeverity(GrDefaultLogging::kWarning);
        check->ExpandInto(list);
    }
    // Ownership of the raw pointers in the list passes to these unique_ptrs, which delete the
    // entries when the function ends.
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    // Entries form the outer loop, so one finishes the whole document before the next begins. With
    // two pages, the select-all sees the document, page 0 and page 1, and then the first check's
    // entry starts at the document again. The same page objects are passed each time, which lets a
    // selection made by one entry be there for the next.
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        entry->PrepareRecordConfiguration();
        document.Process(*entry);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(*entry);
        entry->LeaveDocument(&document);
        entry->FinishRun();
    }
    // Reading a page's selected state keeps the result observable to the optimizer. The test for
    // an empty list guards pages[0].
    benchmark::DoNotOptimize(pages.empty() ? false : pages[0]->IsSelected());
}

// A kIsRate counter is divided by the elapsed time, so the totals are multiplied by the iterations
// first: 120 files in 5 iterations lasting 10 seconds give 60 files/s. The plain "files" counter
// is not divided.
void Count(benchmark::State& state, const ActionCorpus& corpus) {
    state.counters["files/s"] = benchmark::Counter(
        double(corpus.files.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_ActionsAndJavascript_Corpus(benchmark::State& state) {
    const ActionCorpus& corpus = Corpus();
    // One database takes the reports of all files and iterations. The scope is ended after the
    // loop, while the database still exists.
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            // The handler sits inside the file loop, so an exception ends the work on one file and
            // the next is still processed.
            try {
                GODocument document(ActionBenchPathOf(file));
                const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
                GAVCountActionsByType counter;
                GAPartialProcessingStrategy strategy(false, false);
                document.GetPDFDoc().GetRoot().Process(counter, strategy);
                benchmark::DoNotOptimize(counter.GetTotal());
                GOVCheckActions check;
                check.CheckDocument(&document);
                GOVCheckUnusedDests dests;
                dests.CheckDocument(&document);
                GOVSelectJavascript select;
                benchmark::DoNotOptimize(select.SelectDocument(&document));
                // Declared after the document, so the page references are released before the
                // document is destroyed. Holding them lets the annotation checks below use the
                // pages already loaded here.
                std::vector<GSharedObject<GOPage>> pages;
                for (int32_t i = 0; i < document.GetPageCount(); ++i) {
                    const GSharedObject<GOPage> page = document.GetPage(i);
                    pages.push_back(page);
                    benchmark::DoNotOptimize(select.SelectPage(page.Get()));
                    // This is a reference to the page's table, not a copy, and the page held above
                    // keeps it valid during the loop.
                    GTable<GOAnnotation*>& annotations = page->GetAnnotations();
                    for (int32_t a = 0; a < annotations.GetCount(); ++a)
                        benchmark::DoNotOptimize(select.SelectAnnotation(annotations[a]));
                }
                RunAnnotationChecks(document, pages);
                GOContextStack::Pop(token);
            } catch (const GException&) {
            }
        }
    }
    scope.End();
    Count(state, corpus);
}

// Each file costs a shell and a qpdf process, and their start-up is part of the figure.
void BM_QpdfJson_ActionCorpus(benchmark::State& state) {
    const ActionCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files)
            if (std::system(("qpdf --json '" + file + "' >/dev/null 2>&1").c_str()) != 0)
                state.SkipWithError("qpdf failed");
    }
    Count(state, corpus);
}

} // namespace

// Wall-clock time is used for both benchmarks because qpdf works in child processes, whose CPU
// time would not show in this process's own CPU time. The rate counters then rest on the same
// clock.
BENCHMARK(BM_ActionsAndJavascript_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfJson_ActionCorpus)->Unit(benchmark::kMillisecond)->UseRealTime();
