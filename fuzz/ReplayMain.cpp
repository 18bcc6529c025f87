// Replays fuzz inputs through a target without libFuzzer, so that every committed corpus file
// (seeds and former crashes) runs as an ordinary test under the sanitizers.
//
//     qzv_fuzz_replay <target> <file or folder>...
//     qzv_fuzz_replay --each <corpus folder> <target>...
//     qzv_fuzz_replay --list
//
// --each replays every named target over <corpus folder>/<target>, each in a child process of
// its own forked from this one: as a start of the driver per target would, but for the start
// (the dynamic linking and the sanitizers' set-up of a binary holding every library), which cost
// more than most targets' inputs. A target that fails is named with how it ended; the driver
// then fails too, after the others have run.
#include "fuzz/ReplayTargets.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The files named and those under the folders named, sorted.
std::vector<std::filesystem::path> CollectInputs(const std::vector<std::filesystem::path>& args) {
    std::vector<std::filesystem::path> inputs;
    for (const std::filesystem::path& arg : args) {
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            }
        } else {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

const ReplayTarget* FindTarget(const char* name) {
    for (size_t i = 0; i < kReplayTargetCount; ++i) {
        if (std::strcmp(kReplayTargets[i].name, name) == 0)
            return &kReplayTargets[i];
    }
    return nullptr;
}

// Replays the inputs through the target; the driver's exit status.
int Replay(const ReplayTarget& target, const std::vector<std::filesystem::path>& inputs) {
    if (inputs.empty()) {
        std::fprintf(stderr, "no corpus inputs found\n");
        return 1;
    }
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        target.run(bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs through %s\n", inputs.size(), target.name);
    return 0;
}

// --each: every named target in a forked child; 0 when every child ended with 0.
int ReplayEach(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s --each <corpus folder> <target>...\n", argv[0]);
        return 2;
    }
    int failed = 0;
    for (int i = 3; i < argc; ++i) {
        const ReplayTarget* target = FindTarget(argv[i]);
        if (target == nullptr) {
            std::fprintf(stderr, "no fuzz target named %s (--list names them)\n", argv[i]);
            ++failed;
            continue;
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            const int status =
                Replay(*target, CollectInputs({std::filesystem::path(argv[2]) / target->name}));
            std::fflush(nullptr);
            // exit, not _exit: the leak check runs at the end of the child as of a driver.
            std::exit(status);
        }
        int status = 0;
        pid_t ended;
        while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        if (ended != child) {
            std::fprintf(stderr, "FAILED: %s: its end is unknown\n", target->name);
            ++failed;
        } else if (WIFSIGNALED(status)) {
            std::fprintf(stderr, "FAILED: %s: killed by signal %d\n", target->name,
                         WTERMSIG(status));
            ++failed;
        } else if (WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "FAILED: %s: exit status %d\n", target->name, WEXITSTATUS(status));
            ++failed;
        }
    }
    std::printf("%d of %d targets failed\n", failed, argc - 3);
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--each") == 0)
        return ReplayEach(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (size_t i = 0; i < kReplayTargetCount; ++i)
            std::printf("%s\n", kReplayTargets[i].name);
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\n       %s --list\n", argv[0],
                     argv[0]);
        return 2;
    }
    const ReplayTarget* target = FindTarget(argv[1]);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s (--list names them)\n", argv[1]);
        return 2;
    }
    return Replay(*target,
                  CollectInputs(std::vector<std::filesystem::path>(argv + 2, argv + argc)));
}
