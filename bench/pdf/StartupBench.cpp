// A process that starts the library and opens a small file, from its start to its end, against
// qpdf checking and mutool describing the same file: each iteration spawns the program and waits
// for it, so start-up (dynamic loading, static initialisation, the layer's start) is what is
// timed. Real time, since the work happens in the child.
#include "bench/pdf/QuietProcess.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// A one-page file of the corpus (the build names it).
std::string SmallFile() {
    return QZV_STARTUP_FILE;
}

// Runs the program to its end with its output discarded; false when it did not succeed.
bool Run(std::vector<std::string> args) {
    return benchprocess::RunQuietly(std::move(args)) == 0;
}

void TimeProcess(benchmark::State& state, const std::vector<std::string>& args) {
    struct stat info;
    if (stat(SmallFile().c_str(), &info) != 0) {
        state.SkipWithError("the corpus file is missing");
        return;
    }
    if (!Run(args)) {
        state.SkipWithError(("cannot run " + args[0]).c_str());
        return;
    }
    for (auto _ : state) {
        if (!Run(args)) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
    }
}

void BM_StartupOpenOurs(benchmark::State& state) {
    TimeProcess(state, {QZV_STARTUP_OPEN, SmallFile()});
}
void BM_StartupOpenQpdfCheck(benchmark::State& state) {
    TimeProcess(state, {"qpdf", "--check", SmallFile()});
}
void BM_StartupOpenMutoolInfo(benchmark::State& state) {
    TimeProcess(state, {"mutool", "info", SmallFile()});
}

BENCHMARK(BM_StartupOpenOurs)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupOpenQpdfCheck)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupOpenMutoolInfo)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
