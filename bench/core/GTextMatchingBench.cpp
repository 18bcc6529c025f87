// Matching 100,000 spot-colour names of unknown encoding (half ASCII, half Shift-JIS) against
// one pattern, against Python's re.fullmatch over the same names already decoded, in one
// python3 process. The Python figure is its match loop alone ("loop_ms"); its start-up and
// decoding are left out, so the comparison favours it. Each of our matches reads the name in
// up to five encodings and compiles the pattern, as a check of one object does.
#include "core/encodings/GEncodingsLifecycle.h"
#include "core/platform/posix/GIcuPlatformEncodingFactory.h"
#include "core/text/GBuffer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kNames = 100000;
const char* const kPattern = "PANTONE \\d+ C";

void StartEncodings() {
    static const bool started = [] {
        GInstallDefaultPlatformEncodingFactory();
        GEncodingsStart();
        return true;
    }();
    (void)started;
}

// "PANTONE 123 C" and the Shift-JIS bytes of a name meaning "spot cyan 123", alternating.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        out.reserve(kNames);
        for (int i = 0; i < kNames; ++i) {
            const std::string number = std::to_string(i % 1000);
            if (i % 2 == 0)
                out.push_back("PANTONE " + number + " C");
            else
                out.push_back("\x93\xC1\x90\x46\x83\x56\x83\x41\x83\x93" + number);
        }
        return out;
    }();
    return names;
}

void BM_MatchInAnyEncoding_Ours(benchmark::State& state) {
    StartEncodings();
    std::vector<GBuffer> names;
    for (const std::string& name : Names())
        names.emplace_back(name.data(), static_cast<int32_t>(name.size()));
    const GBuffer pattern(kPattern);
    for (auto _ : state) {
        int matched = 0;
        for (const GBuffer& name : names)
            matched += GBuffer::MatchInAnyEncoding(pattern, name, true, false) ? 1 : 0;
        if (matched != kNames / 2)
            state.SkipWithError("wrong number of matches");
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}

constexpr const char* kPythonScript = "import re, sys, time\n"
                                      "raw = open(sys.argv[1], 'rb').read().split(b'\\n')[:-1]\n"
                                      "def decode(b):\n"
                                      "    try:\n"
                                      "        return b.decode('utf-8')\n"
                                      "    except UnicodeDecodeError:\n"
                                      "        return b.decode('cp932')\n"
                                      "names = [decode(b) for b in raw]\n"
                                      "pattern = re.compile(sys.argv[2])\n"
                                      "start = time.perf_counter()\n"
                                      "matched = sum(1 for n in names if pattern.fullmatch(n))\n"
                                      "print((time.perf_counter() - start) * 1000, matched)\n";

void BM_MatchInAnyEncoding_PythonFullmatch(benchmark::State& state) {
    const std::string list = "/tmp/qzv-bench-names-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream file(list, std::ios::binary);
        for (const std::string& name : Names())
            file << name << '\n';
    }
    const std::string scriptPath = list + ".py";
    std::ofstream(scriptPath) << kPythonScript;
    const std::string command =
        "/usr/bin/python3 " + scriptPath + " " + list + " '" + kPattern + "'";
    double loopMs = 0;
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        int matched = 0;
        if (!pipe || std::fscanf(pipe, "%lf %d", &loopMs, &matched) != 2 || matched != kNames / 2) {
            if (pipe)
                ::pclose(pipe);
            state.SkipWithError("python3 failed");
            break;
        }
        ::pclose(pipe);
    }
    std::remove(list.c_str());
    std::remove(scriptPath.c_str());
    state.counters["loop_ms"] = loopMs;
    state.SetItemsProcessed(state.iterations() * kNames);
}

} // namespace

BENCHMARK(BM_MatchInAnyEncoding_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchInAnyEncoding_PythonFullmatch)->UseRealTime()->Unit(benchmark::kMillisecond);
