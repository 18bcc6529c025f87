// Resampling a curve-editor histogram into 512 bars after each of 1,000 source changes (every
// change smooths again), beside the NumPy model of the tests doing the same on the same data
// (curve_histogram_data.py makes the data and times NumPy, best of three; the NumPy benchmark
// reports that time).
#include "core/containers/GTable.h"
#include "visitors/services/GMOvCurveHistogram.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kChanges = 1000;
constexpr int32_t kBars = 512;

struct CurveHistogramData {
    // The file goes before the folder because rmdir removes only an empty directory; an empty name
    // means no folder was created.
    ~CurveHistogramData() {
        if (!folder.empty()) {
            std::remove((folder + "/histograms.bin").c_str());
            ::rmdir(folder.c_str());
        }
    }
    // Stays false on every early return while the data is made, and both benchmarks then skip with
    // an error.
    bool ready = false;
    std::string folder;
    double numpySeconds = 0;
    std::vector<GMOvCurveHistogram::Bins> histograms;
};

// Fills the caller's object in place, so the folder name is already recorded if a later step fails
// and the destructor can still remove it.
void MakeCurveHistogramData(CurveHistogramData& made) {
    char pattern[] = "/tmp/qzv-curve-histogram-bench-XXXXXX";
    if (!::mkdtemp(pattern))
        return;
    made.folder = pattern;
    const std::string command = "/usr/bin/python3 " QZV_SOURCE_DIR
                                "/bench/visitors/services/curve_histogram_data.py " +
                                made.folder;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return;
    const int got = std::fscanf(pipe, "%lf", &made.numpySeconds);
    // pclose stands first in the test so that the pipe is closed and the script waited for even
    // when no number was read.
    if (::pclose(pipe) != 0 || got != 1)
        return;
    std::ifstream in(made.folder + "/histograms.bin", std::ios::binary);
    made.histograms.resize(kChanges);
    for (GMOvCurveHistogram::Bins& bins : made.histograms)
        in.read(reinterpret_cast<char*>(bins.data()), sizeof(double) * bins.size());
    // A short read puts the stream in a failed state and later reads then do nothing, so this one
    // test covers all 1,000 records.
    made.ready = bool(in);
}

CurveHistogramData& Data() {
    static CurveHistogramData data;
    // The initialiser of this second static runs the filling once, however many benchmarks ask for
    // the data.
    static const bool made = [] {
        MakeCurveHistogramData(data);
        return true;
    }();
    (void)made;
    return data;
}

void BM_CurveHistogramResample512After1000Changes(benchmark::State& state) {
    CurveHistogramData& data = Data();
    if (!data.ready) {
        state.SkipWithError("no benchmark data (python3-numpy)");
        return;
    }
    GMOvCurveHistogram histogram;
    GTable<double> bars;
    // Counts on across iterations: the second pass starts at 1001, so no source reuses an earlier
    // version number.
    uint64_t version = 0;
    for (auto _ : state) {
        for (const GMOvCurveHistogram::Bins& bins : data.histograms) {
            histogram.SetSource(bins, ++version);
            histogram.Resample(kBars, bars, false);
            benchmark::DoNotOptimize(bars[kBars - 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kChanges);
}

void BM_NumPyCurveHistogramResample512After1000Changes(benchmark::State& state) {
    CurveHistogramData& data = Data();
    if (!data.ready) {
        state.SkipWithError("no benchmark data (python3-numpy)");
        return;
    }
    // The loop does no work; each iteration reports the seconds the script printed, which count
    // because the benchmark is registered with manual time.
    for (auto _ : state)
        state.SetIterationTime(data.numpySeconds);
    state.SetItemsProcessed(state.iterations() * kChanges);
}

} // namespace

BENCHMARK(BM_CurveHistogramResample512After1000Changes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumPyCurveHistogramResample512After1000Changes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
