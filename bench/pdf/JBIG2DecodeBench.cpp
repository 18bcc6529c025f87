// Decode time per page of real JBIG2 pages from the shared corpus, ours against jbig2dec's
// library in the same run. The pages are taken out of the corpus files with qpdf by
// tests/pdf/filters/jbig2_extract.py; without the corpus the benchmarks report an error.
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/filters/GJBIG2Decode.h"

#include <benchmark/benchmark.h>
#include <jbig2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// The repository root, from the corpus folder the build names beside it (a compiler cache may
// make __FILE__ relative).
std::string Root() {
    const std::string corpus = QZV_BENCH_CORPUS;
    return corpus.substr(0, corpus.rfind("/../shared/corpus"));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The embedded data of one image stream of a corpus file ("" when unavailable).
const std::string& Page(const std::string& file, const std::string& object) {
    static std::map<std::string, std::string> pages;
    const std::string key = file + "#" + object;
    auto found = pages.find(key);
    if (found != pages.end())
        return found->second;
    char dir[] = "/tmp/qzv-jbig2-bench-XXXXXX";
    std::string data;
    if (mkdtemp(dir) != nullptr) {
        const std::string command =
            "python3 '" + Root() + "/tests/pdf/filters/jbig2_extract.py' '" + Root() +
            "/../shared/corpus/pdfjs/" + file + "' '" + dir + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            data = ReadFile(std::string(dir) + "/" + object + ".jb2");
        std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    }
    return pages[key] = data;
}

void Ours(benchmark::State& state, const char* file, const char* object) {
    const std::string& page = Page(file, object);
    if (page.empty()) {
        state.SkipWithError("corpus page not available");
        return;
    }
    const GBuffer data(page.data(), static_cast<int32_t>(page.size()));
    GBuffer chunk;
    int64_t bytes = 0;
    for (auto _ : state) {
        GMemoryInStream source(data);
        GJBIG2Decode decoder(source);
        while (decoder.Read(chunk, 1 << 20) > 0)
            bytes += chunk.Length();
    }
    state.SetBytesProcessed(bytes);
    state.SetLabel("per page");
}

void Quiet(void*, const char*, Jbig2Severity, uint32_t) {}

void Jbig2dec(benchmark::State& state, const char* file, const char* object) {
    const std::string& page = Page(file, object);
    if (page.empty()) {
        state.SkipWithError("corpus page not available");
        return;
    }
    int64_t bytes = 0;
    for (auto _ : state) {
        Jbig2Ctx* ctx = jbig2_ctx_new(nullptr, JBIG2_OPTIONS_EMBEDDED, nullptr, Quiet, nullptr);
        jbig2_data_in(ctx, reinterpret_cast<const unsigned char*>(page.data()), page.size());
        jbig2_complete_page(ctx);
        if (Jbig2Image* image = jbig2_page_out(ctx)) {
            bytes += int64_t(image->stride) * image->height;
            jbig2_release_page(ctx, image);
        }
        jbig2_ctx_free(ctx);
    }
    state.SetBytesProcessed(bytes);
    state.SetLabel("per page");
}

// A 2480 x 3506 scanned text page (symbol dictionaries and text regions), and 399 x 400 pages
// of one picture coded as a generic region (arithmetic, template 0 with TPGDON), MMR, a halftone
// and symbols with refinement.
#define JBIG2_PAGE(name, file, object)                                                             \
    BENCHMARK_CAPTURE(Ours, name, file, object)->Unit(benchmark::kMillisecond);                    \
    BENCHMARK_CAPTURE(Jbig2dec, name, file, object)->Unit(benchmark::kMillisecond);

JBIG2_PAGE(text_page_2480x3506, "issue12963.pdf", "103")
JBIG2_PAGE(generic_tpgdon_399x400, "bitmap-tpgdon.pdf", "5")
JBIG2_PAGE(generic_mmr_399x400, "bitmap-mmr.pdf", "5")
JBIG2_PAGE(halftone_399x400, "bitmap-halftone.pdf", "5")
JBIG2_PAGE(symbols_refined_399x400, "bitmap-symbol-textrefine.pdf", "5")

} // namespace
