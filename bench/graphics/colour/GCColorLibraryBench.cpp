// Loading a binary colour library of 5,000 colours (CMYK and Lab values, names like
// "Guide 1234 C"), header and every colour record, against a Python reader of the same file with
// struct and the utf-16-le codec, in one python3 process. The Python figure is its read loop
// alone per load ("load_ms"); its start-up is left out, so the comparison favours it.
#include "core/files/GPathName.h"
#include "core/platform/GFoundationStart.h"
#include "graphics/colour/GCColorLibraryImp.h"
#include "tests/graphics/colour/ColorLibraryFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The first benchmark to run has Python write one library file, which both then load by its path
// and which is deleted when the process exits. Ours opens the file in the timed loop through
// OpenColorLibrary and counts its colours. The other starts python3 on a script that times its own
// loads and prints the average, so its figure is the load_ms counter and not the benchmark's time.
// Both compare the number of colours read with kColours, so an incomplete load is not reported as
// a fast one.
constexpr int kColours = 5000;
// Passed to the script as its second argument, which is also the divisor of its average.
constexpr int kPythonLoads = 50;

// Held at namespace scope because an atexit handler takes no arguments. It is constructed before
// the handler is registered, so it is still alive when the handler runs.
std::string gWrittenFile;

void RemoveLibraryFile() {
    std::remove(gWrittenFile.c_str());
}

// The static's initialiser runs once, so a failed write is remembered as an empty path and both
// benchmarks skip without trying again.
const std::string& LibraryFile() {
    static const std::string path = [] {
        FoundationStart();
        const std::string file = "/tmp/qzv-bench-colours-" + std::to_string(::getpid()) + ".oclbin";
        // The remainders keep CMYK within 0 to 100 and vary the colours: i = 1234 gives "Guide
        // 1234 C", CMYK (22, 66, 53, 40) and Lab (34.25, -66.5, -41.75).
        const bool written = colourlibtest::WriteWithPython(
            file, "library('Guide Coated', [('Guide %d C' % i, (i % 101, (i * 3) % 101, "
                  "(i * 7) % 101, (i * 11) % 101), (i % 100 + 0.25, (i % 200) - 100.5, "
                  "(i % 150) - 75.75)) for i in range(" +
                      std::to_string(kColours) + ")])");
        if (!written)
            return std::string();
        gWrittenFile = file;
        std::atexit(RemoveLibraryFile);
        return file;
    }();
    return path;
}

void BM_LoadColorLibrary_Ours(benchmark::State& state) {
    const std::string& file = LibraryFile();
    if (file.empty()) {
        state.SkipWithError("python3 could not write the library");
        return;
    }
    const GPathName path(file.c_str());
    for (auto _ : state) {
        GCColorLibraryHandle library = OpenColorLibrary(path);
        const int32_t count = library->GetColors().GetCount();
        if (count != kColours) {
            state.SkipWithError("wrong number of colours");
            break;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kColours);
}

// Each colour becomes a tuple of its values and name, as our reader makes one record per colour.
constexpr const char* kPythonReader = R"PY(import struct, sys, time
def load(path):
    data = open(path, 'rb').read()
    if data[:8] != b'OSVCLBIN':
        raise ValueError('magic')
    version, count = struct.unpack_from('>BH', data, 8)
    n = data[11]
    name = data[12:12 + n].decode('utf-16-le')
    pos = 12 + n
    colours = []
    for _ in range(count):
        r, g, b, flags = struct.unpack_from('4B', data, pos)
        pos += 4
        cmyk = None
        lab = None
        if flags & 1:
            cmyk = struct.unpack_from('4B', data, pos)
            pos += 4
        if version == 2 and flags & 2:
            l0, l1, a0, a1, b0, b1 = struct.unpack_from('6B', data, pos)
            lab = (l0 + l1 / 100, a0 - 128 + a1 / 100, b0 - 128 + b1 / 100)
            pos += 6
        m = data[pos]
        colour = data[pos + 1:pos + 1 + m].decode('utf-16-le')
        pos += 1 + m
        colours.append((colour, r, g, b, cmyk, lab))
    return name, colours
loads = int(sys.argv[2])
start = time.perf_counter()
for _ in range(loads):
    name, colours = load(sys.argv[1])
print((time.perf_counter() - start) * 1000 / loads, len(colours))
)PY";

void BM_LoadColorLibrary_PythonStruct(benchmark::State& state) {
    const std::string& file = LibraryFile();
    if (file.empty()) {
        state.SkipWithError("python3 could not write the library");
        return;
    }
    const std::string script = file + ".py";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // python3 opens it.
    std::ofstream(script) << kPythonReader;
    const std::string command = std::string(colourlibtest::kPython) + " " + script + " " + file +
                                " " + std::to_string(kPythonLoads);
    // Overwritten by each run, so the counter shows the last process's average, not one over all
    // iterations.
    double loadMs = 0;
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        int colours = 0;
        // The pipe is tested before it is read, and both numbers of the printed line must parse.
        if (!pipe || std::fscanf(pipe, "%lf %d", &loadMs, &colours) != 2 || colours != kColours) {
            if (pipe)
                ::pclose(pipe);
            state.SkipWithError("python3 failed");
            break;
        }
        ::pclose(pipe);
    }
    std::remove(script.c_str());
    state.counters["load_ms"] = loadMs;
}

} // namespace

BENCHMARK(BM_LoadColorLibrary_Ours)->Unit(benchmark::kMicrosecond);
// The work happens in a child process, so wall time is measured; this process's own CPU time would
// hardly show it. Three iterations of 50 loads make 150 loads.
BENCHMARK(BM_LoadColorLibrary_PythonStruct)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
