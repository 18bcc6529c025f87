// The matrix change translating everything on every page of the qpdf corpus files that both our
// reader and libqpdf open, each file written anew, against libqpdf doing the comparable work in
// the same run: every page's content parsed through a token filter that wraps it in a
// translating cm, and the file written. Counters give pages per second.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVChangeMatrix.h"

#include "bench/visitors/support/QpdfContentCm.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

GPathName MatrixPathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// The PDF files of the corpus's qpdf folder up to 1 MB, without the decompression bombs,
// sorted; QZV_CORPUS_DIR names another corpus folder.
std::vector<std::string> MatrixCandidates() {
    const char* folder = std::getenv("QZV_CORPUS_DIR");
    const std::string dir =
        (folder && *folder ? std::string(folder) : std::string(QZV_BENCH_CORPUS)) + "/qpdf";
    std::vector<std::string> files;
    DIR* listing = opendir(dir.c_str());
    if (!listing)
        return files;
    while (dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() < 5 || name.substr(name.size() - 4) != ".pdf" ||
            name.find("bomb") != std::string::npos)
            continue;
        const std::string file = dir + "/" + name;
        struct stat status {};
        if (::stat(file.c_str(), &status) == 0 && status.st_size <= (1 << 20))
            files.push_back(file);
    }
    closedir(listing);
    std::sort(files.begin(), files.end());
    return files;
}

struct MatrixCorpus {
    std::vector<std::string> files;
    int64_t pages = 0;
};

std::string MatrixScratch(const char* name) {
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/qzv-matrix-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// Our whole work on one file: every object selected and moved by (10, 20), the pages' contents
// written back, the file saved.
int32_t MatrixOurs(const std::string& file) {
    GODocument document(MatrixPathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVChangeMatrix change(GMatrix(1, 0, 0, 1, 10, 20), false, GOVChangeMatrix::kVisitorID);
    const int32_t count = document.GetPageCount();
    for (int32_t i = 0; i < count; ++i) {
        GSharedObject<GOPage> page = document.GetPage(i);
        page->Process(all);
        page->Process(change);
        page->CommitContent(true);
    }
    document.SetSavePath(MatrixPathOf(MatrixScratch("ours.pdf")));
    document.Save(nullptr);
    GOContextStack::Pop(token);
    return count;
}

int32_t MatrixQpdf(const std::string& file) {
    return qpdfcontentcm::WrapContents(file, "1 0 0 1 10 20", MatrixScratch("qpdf.pdf"));
}

const MatrixCorpus& Corpus() {
    static const MatrixCorpus corpus = [] {
        if (!GrLibraryInit())
            std::abort();
        MatrixCorpus found;
        for (const std::string& file : MatrixCandidates()) {
            try {
                const int32_t pages = MatrixOurs(file);
                if (pages <= 0 || pages > 500 || MatrixQpdf(file) != pages)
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

void BM_ChangeMatrixTranslateCorpus(benchmark::State& state) {
    const MatrixCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(MatrixOurs(file));
    state.counters["pages/s"] = benchmark::Counter(double(corpus.pages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}
BENCHMARK(BM_ChangeMatrixTranslateCorpus)->Unit(benchmark::kMillisecond);

void BM_QpdfTokenFilterCmCorpus(benchmark::State& state) {
    const MatrixCorpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(MatrixQpdf(file));
    state.counters["pages/s"] = benchmark::Counter(double(corpus.pages) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["files"] = double(corpus.files.size());
}
BENCHMARK(BM_QpdfTokenFilterCmCorpus)->Unit(benchmark::kMillisecond);

} // namespace
