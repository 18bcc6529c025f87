// Overlaying the pages of a two-page file onto every page of the pdf.js and qpdf corpus files
// that both our reader and libqpdf open, against libqpdf doing what qpdf --overlay --repeat
// does (each source page made a form, placed fitted and centred into the target page, the file
// written), in the same run. Ours runs the overlay action as its run list does over every page,
// source pages repeated, commits the contents and writes the file. Counters give pages per
// second.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/marks/GOVAddOverlayPDF.h"

#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "bench/visitors/support/QpdfOverlay.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The process id keeps runs side by side from writing each other's files. Within a run the name is
// fixed, so each output replaces the last, for example /tmp/qzv-overlay-bench-4711-ours.pdf when
// TMPDIR is unset or empty.
std::string OverlayScratch(const char* name) {
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/qzv-overlay-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// Two A4 pages, a filled rectangle and a stroked one, each with a line of text.
const std::string& SourceFile() {
    // The file is written once, on the first call; later calls return just the path. In Corpus
    // that first call falls in the trial runs, outside the timed loops.
    static const std::string path = [] {
        const std::string file = OverlayScratch("source.pdf");
        const std::string first =
            "BT /F1 24 Tf 72 720 Td (Overlay 1) Tj ET 1 0 0 rg 72 72 200 100 re f\n";
        const std::string second =
            "BT /F1 24 Tf 72 720 Td (Overlay 2) Tj ET 0 0 1 RG 4 w 300 300 200 100 re S\n";
        // The position in this list fixes the object number, index plus one: catalog 1, page tree
        // 2, pages 3 and 4, contents 5 and 6, font 7. The references inside the strings are
        // written out by hand, so moving or inserting an entry means renumbering them.
        const std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 7 "
            "0 R >> >> /Contents 5 0 R >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 7 "
            "0 R >> >> /Contents 6 0 R >>",
            "<< /Length " + std::to_string(first.size()) + " >>\nstream\n" + first + "\nendstream",
            "<< /Length " + std::to_string(second.size()) + " >>\nstream\n" + second +
                "\nendstream",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
        std::string pdf = "%PDF-1.4\n";
        std::vector<size_t> offsets;
        for (size_t i = 0; i < objects.size(); ++i) {
            // The offset is taken before the object is appended, so it points at the object's
            // number. The first is 9, the length of the header line.
            offsets.push_back(pdf.size());
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const size_t xref = pdf.size();
        // The table has one entry more than there are objects, for the free entry 0: seven objects
        // give 8, here and in /Size.
        pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (size_t offset : offsets) {
            // A cross-reference entry is exactly 20 bytes (10 digits, a space, 5 digits, a space,
            // n, a space and a newline), and the buffer has one more for the terminating null.
            char line[21];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            pdf += line;
        }
        pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps the newlines as counted in the offsets.
        std::ofstream(file, std::ios::binary) << pdf;
        return file;
    }();
    return path;
}

int32_t OverlayOurs(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    // The document is made current before the database is pushed, and the two are undone in
    // reverse order at the end.
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GOVAddOverlayPDF overlay;
    overlay.mSourcePath = documentbench::PathOf(SourceFile());
    overlay.mRepetitionPolicy = GOVAddOverlayPDF::kRepeatAll;
    overlay.mScalingOption = 2;
    overlay.mTargetPageBox = GOPage::kTrimBox;
    // Called once the fields above are set and before the action is expanded into the list.
    overlay.PublishValues();
    GTable<GOVisitorBase*> list;
    // The selection goes in first, so it has run over every page before the entries of the overlay
    // start.
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    overlay.ExpandInto(list);
    // The list holds raw pointers; from here the entries own the visitors and delete them when the
    // function ends.
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    const int32_t count = document.GetPageCount();
    // The pages are held throughout, so each entry and the final commit work on the same page
    // objects.
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t i = 0; i < count; ++i)
        pages.push_back(document.GetPage(i));
    // Each entry goes through its whole sequence, document first and then every page, before the
    // next one starts. Running all entries page by page instead would change that order.
    for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
        entry->PrepareRun();
        document.Process(*entry);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(*entry);
        entry->LeaveDocument(&document);
        entry->FinishRun();
    }
    // The contents are committed after the last entry and before Save, so the written file
    // includes the overlay.
    for (const GSharedObject<GOPage>& page : pages)
        page->CommitContent(true);
    pages.clear();
    document.SetSavePath(documentbench::PathOf(OverlayScratch("ours.pdf")));
    document.Save(nullptr);
    scope.End();
    GOContextStack::Pop(token);
    return count;
}

int32_t OverlayQpdf(const std::string& file) {
    // The returned number is compared with our page count when the corpus is chosen.
    return qpdfoverlay::OverlayPages(SourceFile(), file, OverlayScratch("qpdf.pdf"));
}

// The files that both sides handled, with the sum of their page counts.
struct OverlayCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

const OverlayCorpus& Corpus() {
    // Chosen by a trial run of both sides on each candidate; one that throws a GException or a
    // standard exception is dropped.
    static const OverlayCorpus corpus = [] {
        if (!GrLibraryInit() || !GOVLibraryStartup())
            std::abort();
        OverlayCorpus found;
        for (const std::string& file : documentbench::Candidates()) {
            try {
                const int32_t pages = OverlayOurs(file);
                // The tests run from left to right, so libqpdf is tried just for files of 1 to 500
                // pages. A file of 3 pages stays if libqpdf also returns 3, and one of 501 is
                // dropped without that run.
                if (pages <= 0 || pages > 500 || OverlayQpdf(file) != pages)
                    continue;
                found.files.push_back(file);
                found.pages += pages;
            } catch (const GException&) {
            } catch (const std::exception&) {
            }
        }
        return found;
    }();
    return corpus;
}

void OverlayCounters(benchmark::State& state, const OverlayCorpus& corpus) {
    // The rate divides all pages handled by the measured time: 120 pages over 3 iterations in 6
    // seconds give 60 pages per second.
    state.counters["pages/s"] =
        benchmark::Counter(double(corpus.pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_OverlayPDFCorpus(benchmark::State& state) {
    // Fetched before the loop, so choosing the corpus is not timed.
    const OverlayCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(OverlayOurs(file));
    OverlayCounters(state, corpus);
}
BENCHMARK(BM_OverlayPDFCorpus)->Unit(benchmark::kMillisecond);

void BM_QpdfOverlayCorpus(benchmark::State& state) {
    // The same corpus object as for our side, so both rates cover the same files and pages.
    const OverlayCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(OverlayQpdf(file));
    OverlayCounters(state, corpus);
}
BENCHMARK(BM_QpdfOverlayCorpus)->Unit(benchmark::kMillisecond);

} // namespace
