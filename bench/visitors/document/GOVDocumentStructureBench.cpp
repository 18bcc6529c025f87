// The document-structure walks over the files of the corpus that open without a password: the
// filter inventory, the object-compression check, the modern-compression select and the nine
// permission selects, each file opened afresh, against qpdf writing the JSON of the same files
// (one process per file) in the same run. Counters give files and pages per second.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GAVCheckObjectCompression.h"
#include "visitors/document/GAVGetFilterFormatCompr.h"
#include "visitors/document/GOVSelectByDocPermissions.h"
#include "visitors/document/GOVSelectModernCompression.h"

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The pages are the sum over exactly the files listed, so both rates describe the same set.
struct CorpusFiles {
    std::vector<std::string> files;
    int64_t pages = 0;
};

GPathName BenchPathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// The corpus files our reader and qpdf both open without a password, and their pages.
const CorpusFiles& Corpus() {
    // The first caller pays for one qpdf process per candidate, ahead of its timed loop; later
    // calls return the same list, so both benchmarks run over identical files in identical order.
    static const CorpusFiles corpus = [] {
        // Has to come before the first document is opened below.
        if (!GrLibraryInit())
            std::abort();
        CorpusFiles found;
        const std::string folder = QZV_BENCH_CORPUS "/qpdf";
        DIR* dir = opendir(folder.c_str());
        // Without the folder the corpus is empty and stays so for the whole process; the
        // benchmarks then loop over nothing.
        if (!dir)
            return found;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test comes first because substr would throw for names under four
            // characters, such as the directory entry "."; it also drops a bare ".pdf", while
            // "a.pdf" passes.
            if (name.size() < 5 || name.substr(name.size() - 4) != ".pdf")
                continue;
            const std::string file = folder + "/" + name;
            // Any non-zero status drops the file, including qpdf's exit 3 for warnings, since the
            // timed qpdf loop treats the same statuses as errors.
            if (std::system(("qpdf --json '" + file + "' >/dev/null 2>&1").c_str()) != 0)
                continue;
            try {
                GODocument document(BenchPathOf(file));
                const int32_t pages = document.GetPageCount();
                // The result is discarded: the call is here so that a document whose permissions
                // cannot be read throws before it is added to the list.
                document.GetPDFDoc().GetPermissions();
                found.files.push_back(file);
                // A file with no pages stays in the corpus but adds nothing to the page total.
                found.pages += pages > 0 ? pages : 0;
            } catch (const GException&) {
            }
        }
        closedir(dir);
        return found;
    }();
    return corpus;
}

void Count(benchmark::State& state, const CorpusFiles& corpus) {
    // The library divides a rate counter by the elapsed time, so the value is the total over all
    // iterations: 40 files in 3 iterations taking 2 seconds give 60 files/s.
    state.counters["files/s"] = benchmark::Counter(
        double(corpus.files.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pages/s"] = benchmark::Counter(
        double(corpus.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}

void BM_StructureWalks_Corpus(benchmark::State& state) {
    const CorpusFiles& corpus = Corpus();
    for (auto _ : state) {
        for (const std::string& file : corpus.files) {
            // An exception skips the remaining walks of this file only, and the loop goes on with
            // the next one.
            try {
                GODocument document(BenchPathOf(file));
                const GADoc& doc = document.GetPDFDoc();
                GAVGetFilterFormatCompr filters(true);
                GAPartialProcessingStrategy inventory(false, false);
                inventory.AddKey(GName("Metadata"));
                doc.Process(filters, inventory);
                GAVCheckObjectCompression compression;
                // Each walk has its own strategy object, so nothing the first walk may have
                // recorded in its strategy reaches this one.
                GAPartialProcessingStrategy objects(false, false);
                objects.AddKey(GName("Metadata"));
                doc.Process(compression, objects);
                GOVSelectModernCompression modern(false);
                // The selects are called directly on the document, with no walk over its objects
                // or pages here.
                benchmark::DoNotOptimize(modern.SelectOnLeaveDocument(&document));
                // Both ends are included, so nine selects are built and asked for each file.
                for (int32_t code = 1; code <= 9; ++code) {
                    GOVSelectByDocPermissions permission(code, false);
                    benchmark::DoNotOptimize(permission.SelectDocument(&document));
                }
                // Reading the results keeps the compiler from treating the two walks as unused
                // work.
                benchmark::DoNotOptimize(filters.IsASCIIOnly());
                benchmark::DoNotOptimize(compression.FoundCandidate());
            } catch (const GException&) {
            }
        }
    }
    Count(state, corpus);
}

void BM_QpdfJson_Corpus(benchmark::State& state) {
    const CorpusFiles& corpus = Corpus();
    for (auto _ : state) {
        // A failure marks the run as failed but does not leave this inner loop; the remaining
        // files are still processed.
        for (const std::string& file : corpus.files)
            if (std::system(("qpdf --json '" + file + "' >/dev/null 2>&1").c_str()) != 0)
                state.SkipWithError("qpdf failed");
    }
    Count(state, corpus);
}

} // namespace

// Wall-clock time is needed for a fair comparison, because the CPU time of the qpdf child
// processes is not charged to this process.
BENCHMARK(BM_StructureWalks_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfJson_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime();
