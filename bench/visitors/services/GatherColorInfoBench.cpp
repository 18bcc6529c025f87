// Gathering the colour spaces and colours of every page (all levels, group spaces, annotations,
// the selection ignored) over the largest files of the corpus that open, each opened afresh,
// against mutool info listing the resources (colour spaces among them) of the same files' pages,
// one process per file, in the same run; and the walks alone, the opening of each file left out
// of the time. Counters give files and pages per second.
#include "bench/pdf/QuietProcess.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/values/GrLibraryStartup.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOVGatherColorInfo.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t kGatherBenchFiles = 8;

struct GatherBenchFiles {
    std::vector<std::string> files;
    int64_t pages = 0;
};

GPathName GatherBenchPathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

std::string GatherBenchCorpusFolder() {
    if (const char* folder = std::getenv("QZV_CORPUS_DIR"))
        return folder;
    const std::string folder = QZV_SOURCE_DIR "/../shared/corpus";
    char* absolute = realpath(folder.c_str(), nullptr);
    if (!absolute)
        return folder;
    const std::string result = absolute;
    std::free(absolute);
    return result;
}

// The largest corpus files (decompression bombs left out) that our reader opens and whose
// pages mutool info lists.
const GatherBenchFiles& LargestFiles() {
    static const GatherBenchFiles files = [] {
        if (!GrLibraryInit())
            std::abort();
        std::vector<std::pair<off_t, std::string>> sized;
        for (const char* sub : {"pdfjs", "qpdf"}) {
            const std::string dir = GatherBenchCorpusFolder() + "/" + sub;
            DIR* listing = opendir(dir.c_str());
            if (!listing)
                continue;
            while (dirent* entry = readdir(listing)) {
                const std::string name = entry->d_name;
                if (name.size() < 4 || name.compare(name.size() - 4, 4, ".pdf") != 0 ||
                    name.find("bomb") != std::string::npos)
                    continue;
                struct stat status {};
                const std::string path = dir + "/" + name;
                if (::stat(path.c_str(), &status) == 0)
                    sized.emplace_back(status.st_size, path);
            }
            closedir(listing);
        }
        std::sort(sized.rbegin(), sized.rend());
        GatherBenchFiles chosen;
        for (const auto& [size, path] : sized) {
            if (chosen.files.size() == kGatherBenchFiles)
                break;
            try {
                GODocument doc(GatherBenchPathOf(path));
                const int32_t pages = doc.GetPageCount();
                if (pages <= 0 || benchprocess::RunQuietly({"mutool", "info", path}) != 0)
                    continue;
                chosen.files.push_back(path);
                chosen.pages += pages;
            } catch (const GException&) {
            }
        }
        return chosen;
    }();
    return files;
}

void Rates(benchmark::State& state, const GatherBenchFiles& files) {
    state.counters["files/s"] = benchmark::Counter(double(files.files.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages/s"] =
        benchmark::Counter(double(files.pages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GatherColorInfo(benchmark::State& state) {
    const GatherBenchFiles& files = LargestFiles();
    if (files.files.empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    int64_t spaces = 0;
    for (auto _ : state) {
        for (const std::string& file : files.files) {
            GODocument doc(GatherBenchPathOf(file));
            GOColorInfoReport report(GOColorInfoReport::kCollectValues);
            GOVGatherColorInfo visitor(&report, true, true, true, true);
            colorinfotest::WalkDocument(doc, visitor);
            spaces += report.GetColorSpaceCount();
        }
    }
    benchmark::DoNotOptimize(spaces);
    Rates(state, files);
}
BENCHMARK(BM_GatherColorInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same walks with the opening of each file left out of the time: what the gathering itself
// costs beside the reader.
void BM_GatherColorInfoWalkOnly(benchmark::State& state) {
    const GatherBenchFiles& files = LargestFiles();
    if (files.files.empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    int64_t spaces = 0;
    for (auto _ : state) {
        for (const std::string& file : files.files) {
            state.PauseTiming();
            auto doc = std::make_unique<GODocument>(GatherBenchPathOf(file));
            state.ResumeTiming();
            GOColorInfoReport report(GOColorInfoReport::kCollectValues);
            GOVGatherColorInfo visitor(&report, true, true, true, true);
            colorinfotest::WalkDocument(*doc, visitor);
            spaces += report.GetColorSpaceCount();
            state.PauseTiming();
            doc.reset();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(spaces);
    Rates(state, files);
}
BENCHMARK(BM_GatherColorInfoWalkOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MutoolInfo(benchmark::State& state) {
    const GatherBenchFiles& files = LargestFiles();
    if (files.files.empty()) {
        state.SkipWithError("no corpus files");
        return;
    }
    for (auto _ : state) {
        for (const std::string& file : files.files)
            benchprocess::RunQuietly({"mutool", "info", file});
    }
    Rates(state, files);
}
BENCHMARK(BM_MutoolInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
