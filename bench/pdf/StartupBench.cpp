// A process that starts the library and opens a small file, from its start to its end, against
// qpdf checking and mutool describing the same file: each iteration spawns the program and waits
// for it, so start-up (dynamic loading, static initialisation, the layer's start) is what is
// timed. Real time, since the work happens in the child.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// A one-page file of the corpus (the build names it).
std::string SmallFile() {
    return QZV_STARTUP_FILE;
}

// Runs the program to its end with its output discarded; false when it did not succeed.
bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned || waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
