// The whole corpus opened, every reachable object loaded and every stream decoded, against
// `qpdf --check` over the same files in the same run. Peak memory: ours is this process's peak
// resident size after our pass (it runs first), qpdf's the largest peak of its runs.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GADocNativeFactory.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/DocumentWalker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program; it passes our environment on to qpdf.
extern char** environ;

namespace {

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
    ~LayerStart() { GATerminatePDFLayer(); }
} gLayerStart;

std::string CorpusFolder() {
    // The build names the corpus folder: a compiler cache may make __FILE__ relative, and
    // documents are opened by absolute paths only.
    const std::string folder = QZV_BENCH_CORPUS;
    // With a null second argument realpath allocates the result, which is copied and then freed
    // here. It returns null when the path can't be resolved, and the name is then used as built.
    char* absolute = realpath(folder.c_str(), nullptr);
    if (!absolute)
        return folder;
    const std::string result = absolute;
    std::free(absolute);
    return result;
}

std::vector<std::string> CorpusFiles() {
    return corpusfiles::CorpusPdfFiles(CorpusFolder(), true);
}

// For RUSAGE_CHILDREN the value is the peak of the largest child already waited for, not a sum
// over children.
long PeakRssKiB(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

void BM_OpenLoadDecodeCorpus(benchmark::State& state) {
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    // The default factory may be of another kind; the cast then gives null and the benchmark is
    // skipped.
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    if (!factory) {
        state.SkipWithError("the file-backed layer is not installed");
        return;
    }
    int64_t opened = 0;
    int64_t objects = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        // Reset for each pass, so the counters describe the last pass and not the sum of three.
        opened = objects = bytes = 0;
        for (const std::string& file : files) {
            try {
                const GADoc doc = factory->OpenDocument(GPathName(file.c_str()), GBuffer(), false);
                docwalk::WalkCounts counts;
                docwalk::Walk(doc, true, counts, [](uint32_t, uint16_t, const GAObject&) {});
                // Counted only after the walk, so a file that throws while opening or walking adds
                // nothing to the three totals, and the pass goes on with the next file.
                ++opened;
                objects += counts.objects;
                bytes += counts.decodedBytes;
            } catch (const GException&) {
            }
            // Outside the try block, so it runs for failed files too, and after doc has gone out
            // of scope and dropped its handle.
            factory->ReleaseUnusedDocuments();
        }
    }
    state.counters["files"] = double(files.size());
    state.counters["opened"] = double(opened);
    state.counters["objects"] = double(objects);
    state.counters["decoded_MiB"] = double(bytes) / (1 << 20);
    // KiB to MiB: 204800 becomes 200.
    state.counters["peak_rss_MiB"] = double(PeakRssKiB(RUSAGE_SELF)) / 1024;
}
BENCHMARK(BM_OpenLoadDecodeCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QpdfCheckCorpus(benchmark::State& state) {
    const std::vector<std::string> files = CorpusFiles();
    // The shell's command -v returns non-zero when qpdf is not on PATH.
    if (files.empty() || std::system("command -v qpdf >/dev/null 2>&1") != 0) {
        state.SkipWithError("no corpus or no qpdf");
        return;
    }
    int64_t accepted = 0;
    for (auto _ : state) {
        accepted = 0;
        for (const std::string& file : files) {
            // argv takes pointers to writable characters, hence the copy of the const name and the
            // two arrays. No shell is involved, so spaces or quotes in a file name need no
            // escaping.
            std::string fileArg = file;
            char qpdf[] = "qpdf";
            char check[] = "--check";
            char* argv[] = {qpdf, check, fileArg.data(), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // These actions take effect in the child only: its stdout and stderr go to /dev/null
            // and ours stay as they are.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            if (posix_spawnp(&pid, "qpdf", &actions, nullptr, argv, environ) == 0) {
                int status = 0;
                // Waiting keeps the runs one after another, and only children that were waited for
                // count in RUSAGE_CHILDREN below.
                waitpid(pid, &status, 0);
                // 0 clean, 3 warnings: qpdf read the file.
                if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3))
                    ++accepted;
            }
            // Needed whether or not the spawn succeeded, since the actions are initialised anew
            // for each file.
            posix_spawn_file_actions_destroy(&actions);
        }
    }
    state.counters["files"] = double(files.size());
    state.counters["opened"] = double(accepted);
    state.counters["peak_rss_MiB"] = double(PeakRssKiB(RUSAGE_CHILDREN)) / 1024;
}
BENCHMARK(BM_QpdfCheckCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
