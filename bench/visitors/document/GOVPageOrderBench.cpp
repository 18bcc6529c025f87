// Reordering and adding pages over the pages of the corpus files that both our reader and qpdf
// open, each file saved anew: the pairs of pages exchanged ("(2 1)...") and the first page
// copied after the last, against qpdf --pages writing the same order (one process per file) in
// the same run. Counters give pages per second.
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVAddPages.h"
#include "visitors/document/GOVChangeReorderPages.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Times our page reorder and page insertion against a qpdf child process over one shared list of
// files. Corpus() builds that list on first use by opening each candidate with our reader,
// deriving qpdf's page list from the pattern below and making a trial qpdf run. Both benchmarks
// then walk the same files, so their page rates compare directly. Our side and QpdfOrder read the
// same pattern, which keeps the two written orders alike.
const char* const kOrderPattern = "(2 1)...";

// files and qpdfOrders run in parallel: entry i of one belongs to entry i of the other. pages is
// the sum over the kept files.
struct OrderCorpus {
    std::vector<std::string> files;
    std::vector<std::string> qpdfOrders;
    int64_t pages = 0;
};

// The process id in the name keeps two runs at the same time from writing over each other. An
// unset or empty TMPDIR falls back to /tmp.
std::string OrderScratch(const char* name) {
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/qzv-order-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// qpdf's page list of the same order: the reordered pages, then the old first page again.
std::string QpdfOrder(int32_t pages) {
    GOVChangeReorderPages::ReorderPattern pattern;
    GOVChangeReorderPages::ParsePattern(GBuffer(kOrderPattern), pattern);
    std::vector<int32_t> order;
    // The computed order holds zero-based indices, hence the + 1 for qpdf. Four pages give 1, 0,
    // 3, 2 and so the text "2,1,4,3,1".
    GOVChangeReorderPages::ComputeOrderOf(pattern, pages, order);
    std::string text;
    for (int32_t index : order)
        text += std::to_string(index + 1) + ",";
    // Each index left a trailing comma, so the last page number can follow directly.
    return text + "1";
}

// The file is named twice, as the main input and as the source of the pages. With --warning-exit-0
// a file that only draws warnings still counts as a success.
std::string QpdfCommand(const std::string& file, const std::string& order) {
    return "qpdf --warning-exit-0 '" + file + "' --pages '" + file + "' " + order + " -- '" +
           OrderScratch("qpdf.pdf") + "' >/dev/null 2>&1";
}

const OrderCorpus& Corpus() {
    // Built once, by whichever benchmark asks first and before its timed loop, so the trial runs
    // are not measured.
    static const OrderCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        OrderCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            try {
                GODocument document(documentbench::PathOf(file));
                const int32_t pages = document.GetPageCount();
                if (pages <= 0 || pages > 2000)
                    continue;
                const std::string order = QpdfOrder(pages);
                // The trial uses the very command that is timed later, so a file qpdf cannot
                // process never enters the corpus.
                if (std::system(QpdfCommand(file, order).c_str()) != 0)
                    continue;
                found.files.push_back(file);
                found.qpdfOrders.push_back(order);
                found.pages += pages;
            } catch (const GException&) {
            }
        }
        return found;
    }();
    return corpus;
}

void ReorderAndAdd(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    // The document stays current for the whole edit and save, and the token is popped on both ways
    // out.
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    try {
        GOVChangeReorderPages reorder;
        reorder.SetSetting(
            GBuffer("NewPageOrdering"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer(kOrderPattern))));
        reorder.SetSetting(GBuffer("MovePageLabels"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
        reorder.LoadSettings();
        reorder.ChangeDocument(&document);

        GOVAddPages add;
        // Each value is allocated by the caller and handed at once to a shared object, so nothing
        // here deletes it.
        const auto set = [&add](const char* key, GValueImp* value) {
            add.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
        };
        set("HasStopCondition", new GConcreteValueImp<bool>(false));
        set("InsertFromDocument", new GConcreteValueImp<bool>(true));
        set("UseEmbeddedFile", new GConcreteValueImp<bool>(false));
        set("SourceFile", new GConcreteValueImp<GPathName>(documentbench::PathOf(file)));
        set("SourceFileAllPages", new GConcreteValueImp<bool>(false));
        // The range names page 1 of the file on disk, not of the reordered document. That is the
        // old first page, matching the final "1" in qpdf's list.
        GRange first;
        first.Add(1);
        set("SourceFilePageRange", new GConcreteValueImp<GRange>(first));
        add.LoadSettings();
        GOVAdd::AddedObjects added;
        add.AddOnVisitDocument(&document, added);
        document.SetSavePath(documentbench::PathOf(OrderScratch("ours.pdf")));
        document.Save(nullptr);
    } catch (...) {
        // Any exception must restore the context stack while the document still exists, then go on
        // to the caller.
        GOContextStack::Pop(token);
        throw;
    }
    GOContextStack::Pop(token);
}

void Count(benchmark::State& state, const OrderCorpus& corpus) {
    // The rate is all pages handled divided by elapsed time: 300 pages in one iteration of 2
    // seconds give 150 pages/s.
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
    state.counters["pages"] = double(corpus.pages);
}

void BM_ReorderAndAddPages_Corpus(benchmark::State& state) {
    const OrderCorpus& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            try {
                ReorderAndAdd(file);
            } catch (const GException&) {
            }
        }
    }
    Count(state, corpus);
    ::unlink(OrderScratch("ours.pdf").c_str());
}

void BM_QpdfPages_Corpus(benchmark::State& state) {
    const OrderCorpus& corpus = Corpus();
    for (auto _ : state) {
        // Walked by index because the file and its order sit in two vectors.
        for (size_t i = 0; i < corpus.files.size(); ++i)
            if (std::system(QpdfCommand(corpus.files[i], corpus.qpdfOrders[i]).c_str()) != 0)
                state.SkipWithError("qpdf failed");
    }
    Count(state, corpus);
    ::unlink(OrderScratch("qpdf.pdf").c_str());
}

} // namespace

// Wall-clock time is needed for a fair comparison, as the work of a qpdf child process would not
// show in this process's CPU time.
BENCHMARK(BM_ReorderAndAddPages_Corpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_QpdfPages_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
