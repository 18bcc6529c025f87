// Objects parsed per second over every object of a large file, against qpdf --check on the same
// file in the same run. The file is made in a temporary folder from the corpus by qpdf (pages of
// many files concatenated, no object streams), and qpdf lists the objects' offsets.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GPartialInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace {

std::string CorpusFolder() {
    if (const char* folder = std::getenv("QZV_CORPUS_DIR"))
        return folder;
    // The build names the corpus folder: a compiler cache may make __FILE__ relative.
    return QZV_BENCH_CORPUS;
}

bool Run(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        if (output)
            output->append(chunk, got);
    }
    return pclose(pipe) == 0;
}

struct LargeFile {
    std::string folder;
    std::string path;
    GBuffer bytes;
    std::vector<int64_t> offsets;
    bool ok = false;
};

// The files qpdf reads without complaint, listed twice under two names each so that qpdf copies
// their pages twice: about 100 000 objects.
LargeFile MakeLargeFile() {
    LargeFile file;
    char pattern[] = "/tmp/ObjectParserBench_XXXXXX";
    if (!mkdtemp(pattern))
        return file;
    file.folder = pattern;
    file.path = file.folder + "/large.pdf";
    const std::string corpus = CorpusFolder() + "/pdfjs";
    std::vector<std::string> inputs;
    if (DIR* dir = opendir(corpus.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() < 5 || name.substr(name.size() - 4) != ".pdf")
                continue;
            const std::string path = corpus + "/" + name;
            if (!Run("qpdf --check '" + path + "' >/dev/null 2>&1"))
                continue;
            for (const char* copy : {"a", "b"}) {
                const std::string link = file.folder + "/" + copy + "_" + name;
                if (symlink(path.c_str(), link.c_str()) == 0)
                    inputs.push_back(link);
            }
        }
        closedir(dir);
    }
    if (inputs.empty())
        return file;
    std::string command = "qpdf --empty --object-streams=disable --pages";
    for (const std::string& input : inputs)
        command += " '" + input + "'";
    command += " -- '" + file.path + "' >/dev/null 2>&1";
    Run(command);
    std::string xref;
    if (!Run("qpdf --show-xref '" + file.path + "' 2>/dev/null", &xref))
        return file;
    std::istringstream lines(xref);
    std::string line;
    const std::string marker = "offset = ";
    while (std::getline(lines, line)) {
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            file.offsets.push_back(std::stoll(line.substr(at + marker.size())));
    }
    std::ifstream in(file.path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    file.bytes.Assign(text.data(), static_cast<int32_t>(text.size()));
    file.ok = !file.offsets.empty();
    return file;
}

const LargeFile& Large() {
    static const LargeFile file = [] {
        GAInitializePDFLayer();
        LargeFile made = MakeLargeFile();
        static std::string folder = made.folder;
        if (!folder.empty())
            std::atexit([] { Run("rm -rf '" + folder + "'"); });
        return made;
    }();
    return file;
}

void BM_ParseEveryObject(benchmark::State& state) {
    const LargeFile& file = Large();
    if (!file.ok) {
        state.SkipWithError("no large file (corpus or qpdf missing)");
        return;
    }
    // Adopted, so that each object's window shares the bytes instead of copying them.
    GMemoryInStream whole(new GBuffer(file.bytes));
    int64_t failed = 0;
    const uint64_t stepsBefore = GAObjectScannerSteps();
    for (auto _ : state) {
        for (int64_t offset : file.offsets) {
            GPartialInStream input(whole, offset, -1);
            try {
                benchmark::DoNotOptimize(ParsePDFObject(input).GetImp());
            } catch (const GException&) {
                ++failed;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(file.offsets.size()));
    state.counters["objects"] = double(file.offsets.size());
    // Bytes the scanner examined a pass (rescans included): the denominator of the parser's cost
    // per byte of object text.
    state.counters["scanned_MB"] =
        double(GAObjectScannerSteps() - stepsBefore) / double(state.iterations()) / 1e6;
    state.counters["failed"] = double(failed) / double(state.iterations());
    state.counters["MB"] = double(file.bytes.Length()) / 1e6;
}
BENCHMARK(BM_ParseEveryObject)->Unit(benchmark::kMillisecond)->UseRealTime();

// As BM_ParseEveryObject, each object handed its extent as a document's table gives it (the gap
// to the next object, or to the end of the file), so that the first read is sized to it:
// range(0) 1, or the extent ignored as before (0). range(1) 1 makes the direct objects with the
// number of their indirect object while parsing, 0 gives it to them by a walk afterwards.
void BM_ParseEveryObjectWithExtents(benchmark::State& state) {
    const LargeFile& file = Large();
    if (!file.ok) {
        state.SkipWithError("no large file (corpus or qpdf missing)");
        return;
    }
    std::vector<int64_t> ends(file.offsets);
    ends.push_back(file.bytes.Length());
    std::sort(ends.begin(), ends.end());
    std::vector<int64_t> extents;
    for (int64_t offset : file.offsets)
        extents.push_back(*std::upper_bound(ends.begin(), ends.end(), offset) - offset);
    GAParseContext::SetFirstReadSized(state.range(0) != 0);
    GAParseContext::SetNumberedWhileBuilding(state.range(1) != 0);
    GMemoryInStream whole(new GBuffer(file.bytes));
    int64_t failed = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < file.offsets.size(); ++i) {
            GPartialInStream input(whole, file.offsets[i], -1);
            bool damaged = false;
            try {
                benchmark::DoNotOptimize(ParsePDFObject(input, damaged, extents[i]).GetImp());
            } catch (const GException&) {
                ++failed;
            }
        }
    }
    GAParseContext::SetFirstReadSized(true);
    GAParseContext::SetNumberedWhileBuilding(true);
    state.SetItemsProcessed(state.iterations() * int64_t(file.offsets.size()));
    state.counters["failed"] = double(failed) / double(state.iterations());
}
BENCHMARK(BM_ParseEveryObjectWithExtents)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The yardstick: qpdf reads and checks every object of the same file.
void BM_QpdfCheck(benchmark::State& state) {
    const LargeFile& file = Large();
    if (!file.ok) {
        state.SkipWithError("no large file (corpus or qpdf missing)");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Run("qpdf --check '" + file.path + "' >/dev/null 2>&1");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(file.offsets.size()));
}
BENCHMARK(BM_QpdfCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
