// Reading every published CMap file (poppler-data) against pdfminer's CMap parser reading the
// same files in one python3 process (its start-up is a small part of it), and the lookups of
// text through a Shift-JIS CMap: cutting 10 MB into codes, and finding the CID of every code.
// Our reading keeps each program Flate-compressed, which is about half of its time.
#include "bench/pdf/QuietProcess.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/formats/GFCMapCIDImp.h"
#include "fonts/formats/GFCMapReader.h"
#include "pdf/GAPDFLayer.h"
#include "tests/fonts/PublishedCMaps.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <string>
#include <vector>

namespace {

using fonttest::kPublishedCMaps;
using fonttest::PublishedCMapFiles;
constexpr const char* kShiftJIS = "/usr/share/poppler/cMap/Adobe-Japan1/90ms-RKSJ-H";
constexpr int32_t kTextBytes = 10 * 1024 * 1024;
// The text is split as the strings of content streams are, a run at a time; one list of codes
// for the whole text would time the page faults of a 150 MB list.
constexpr int32_t kRunBytes = 1024;

// The used CMaps are not loaded, as our reader does not load them either.
constexpr const char* kPdfminerScript = "import sys\n"
                                        "from pdfminer.cmapdb import CMap, CMapDB, CMapParser\n"
                                        "def missing(cls, name):\n"
                                        "    raise CMapDB.CMapNotFound(name)\n"
                                        "CMapDB.get_cmap = classmethod(missing)\n"
                                        "for path in sys.argv[1:]:\n"
                                        "    with open(path, 'rb') as f:\n"
                                        "        CMapParser(CMap(), f).run()\n";

struct LayerStart {
    LayerStart() { GAInitializePDFLayer(); }
} gLayerStart;

void BM_ReadPublishedCMaps_Ours(benchmark::State& state) {
    const std::vector<std::string> files = PublishedCMapFiles();
    if (files.empty()) {
        state.SkipWithError("poppler-data is missing");
        return;
    }
    GFCMapReader reader;
    for (auto _ : state) {
        for (const std::string& file : files)
            benchmark::DoNotOptimize(reader.ReadFile(GPathName(file.c_str())));
    }
    state.counters["files"] = double(files.size());
}

void BM_ReadPublishedCMaps_Pdfminer(benchmark::State& state) {
    const std::vector<std::string> files = PublishedCMapFiles();
    if (files.empty()) {
        state.SkipWithError("poppler-data is missing");
        return;
    }
    std::vector<std::string> args = {"/usr/bin/python3", "-c", kPdfminerScript};
    args.insert(args.end(), files.begin(), files.end());
    for (auto _ : state) {
        if (benchprocess::RunQuietly(args) != 0) {
            state.SkipWithError("python3 with pdfminer failed");
            return;
        }
    }
    state.counters["files"] = double(files.size());
}

// Japanese text as a Shift-JIS file holds it: one- and two-byte codes mixed, about one in four
// bytes ASCII.
GBuffer ShiftJISText() {
    GBuffer text;
    text.Reserve(kTextBytes + 2);
    uint32_t seed = 12345;
    while (text.Length() < kTextBytes) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t pick = seed >> 8;
        if (pick % 8 < 2) {
            text.AppendByte(static_cast<uint8_t>(0x20 + pick % 0x5F));
        } else {
            text.AppendByte(static_cast<uint8_t>(0x88 + (pick >> 3) % 0x10));
            text.AppendByte(static_cast<uint8_t>(0x40 + (pick >> 9) % 0x3F));
        }
    }
    return text;
}

GSharedObject<GFCMapImp> ShiftJISCMap(GFCMapReader& reader) {
    GSharedObject<GFCMapImp> cmap = reader.ReadFile(GPathName(kShiftJIS));
    if (cmap.IsNull() || cmap->GetMapKind() != GFCMapImp::kToCID)
        return GSharedObject<GFCMapImp>();
    return cmap;
}

void BM_SplitCodes10MB(benchmark::State& state) {
    GFCMapReader reader;
    GSharedObject<GFCMapImp> cmap = ShiftJISCMap(reader);
    if (cmap.IsNull()) {
        state.SkipWithError("90ms-RKSJ-H is missing");
        return;
    }
    const GBuffer text = ShiftJISText();
    GTable<GShortString> codes;
    GBuffer run;
    for (auto _ : state) {
        int64_t count = 0;
        for (int32_t start = 0; start < text.Length(); start += kRunBytes) {
            // A run may end inside a two-byte code; that split answers false.
            run.AssignBorrowed(text.Data() + start, std::min(kRunBytes, text.Length() - start));
            cmap->SplitCodes(run, codes);
            count += codes.GetCount();
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.Length());
}

void BM_GetCID10MB(benchmark::State& state) {
    GFCMapReader reader;
    GSharedObject<GFCMapImp> cmap = ShiftJISCMap(reader);
    if (cmap.IsNull()) {
        state.SkipWithError("90ms-RKSJ-H is missing");
        return;
    }
    const GFCMapCIDImp& cids = static_cast<const GFCMapCIDImp&>(*cmap);
    const GBuffer text = ShiftJISText();
    GTable<GShortString> codes;
    cmap->SplitCodes(text, codes);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t i = 0; i < codes.GetCount(); ++i) {
            int32_t cid;
            if (cids.GetCID(codes[i], cid))
                sum += cid;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.Length());
    state.counters["codes"] = double(codes.GetCount());
}

BENCHMARK(BM_ReadPublishedCMaps_Ours)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPublishedCMaps_Pdfminer)
    ->UseRealTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitCodes10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCID10MB)->Unit(benchmark::kMillisecond);

} // namespace
