// The walk of a visitor over one page of a million path operators (333,334 paths of "m l S"),
// built (mode 0) and read once (mode 1), against mutool tracing the same page. Each run is a
// process of its own, so that its peak memory is its own: one run each, real time, with the
// peak resident memory as a counter. A page of a tenth of the size shows whether the streamed
// walk's memory grows with the page.
#include "bench/pdf/QuietProcess.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Counts the paths it is handed.
class PathCounter : public GOVDefault {
public:
    explicit PathCounter(uint8_t mode) {
        mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
        mStrategy.SetMode(mode);
    }
    void VisitPath(GOPath*) override { ++mPaths; }
    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    long long mPaths = 0;
};

// A one-page file whose content has paths of three operators each, written once per size.
std::string PageWithPaths(int64_t operators) {
    const std::string path = "/tmp/qzv-page-walk-bench-" + std::to_string(operators) + ".pdf";
    if (FILE* existing = std::fopen(path.c_str(), "rb")) {
        std::fclose(existing);
        return path;
    }
    std::string content;
    const int64_t paths = (operators + 2) / 3;
    for (int64_t i = 0; i < paths; ++i) {
        const int x = static_cast<int>(i % 500);
        const int y = static_cast<int>((i / 500) % 700);
        content += std::to_string(x) + " " + std::to_string(y) + " m " + std::to_string(x + 3) +
                   " " + std::to_string(y + 2) + " l S\n";
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources << >> "
           "/Contents 4 0 R >>");
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
           "\nendstream");
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(pdf.data(), 1, pdf.size(), out);
        std::fclose(out);
    }
    return path;
}

struct RunResult {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
    long long paths = 0;
};

// Opens the file and walks its page in a child; the child's own time and the peak of its
// memory (library start included).
RunResult WalkInChild(const std::string& file, uint8_t mode) {
    int fds[2];
    RunResult result;
    if (pipe(fds) != 0)
        return result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long long paths = -1;
        if (GOLibraryStartup()) {
            {
                GODocument doc{GPathName(file.c_str())};
                const GSharedObject<GOPage> page = doc.GetPage(0);
                PathCounter visitor(mode);
                page->Process(visitor);
                paths = visitor.mPaths;
            }
            GOLibraryShutdown();
        }
        const ssize_t written = write(fds[1], &paths, sizeof paths);
        _exit(written == ssize_t(sizeof paths) ? 0 : 1);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    long long paths = -1;
    const ssize_t got = read(fds[0], &paths, sizeof paths);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKiB = usage.ru_maxrss;
    result.paths = paths;
    result.ok = got == ssize_t(sizeof paths) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void Report(benchmark::State& state, double seconds, long peakKiB) {
    state.SetIterationTime(seconds);
    state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
}

void BM_PageWalk(benchmark::State& state) {
    const int64_t operators = state.range(0);
    const auto mode = static_cast<uint8_t>(state.range(1));
    const std::string file = PageWithPaths(operators);
    for (auto _ : state) {
        const RunResult run = WalkInChild(file, mode);
        if (!run.ok || run.paths != (operators + 2) / 3) {
            state.SkipWithError("the walk failed or missed paths");
            return;
        }
        Report(state, run.seconds, run.peakKiB);
    }
}

void BM_PageWalkMutoolTrace(benchmark::State& state) {
    const std::string file = PageWithPaths(state.range(0));
    for (auto _ : state) {
        long peakKiB = 0;
        const auto start = std::chrono::steady_clock::now();
        if (benchprocess::RunQuietly({"mutool", "trace", file}, &peakKiB) != 0) {
            state.SkipWithError("cannot run mutool trace");
            return;
        }
        Report(state,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
               peakKiB);
    }
}

BENCHMARK(BM_PageWalk)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({100000, 1})
    ->ArgNames({"operators", "mode"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWalkMutoolTrace)
    ->Arg(1000000)
    ->Arg(100000)
    ->ArgName("operators")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
