// Replays fuzz inputs through a target without libFuzzer, so that every committed corpus file
// (seeds and former crashes) runs as an ordinary test under the sanitizers.
//
//     qzv_fuzz_replay <target> <file or folder>...
//     qzv_fuzz_replay --list
#include "fuzz/ReplayTargets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> CollectInputs(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path arg(argv[i]);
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

} // namespace

int main(int argc, char** argv) {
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
    const std::vector<std::filesystem::path> inputs = CollectInputs(argc, argv);
    if (inputs.empty()) {
        std::fprintf(stderr, "no corpus inputs found\n");
        return 1;
    }
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        target->run(bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs through %s\n", inputs.size(), target->name);
    return 0;
}
