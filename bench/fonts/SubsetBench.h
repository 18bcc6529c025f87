#pragma once

// What the subsetter benchmarks share: 1,000 glyph ids spread evenly over a font, said as
// two-byte Identity-H codes for us and as a list for the peers, our timed loop, and the peers'
// timed runs.

#include "bench/pdf/QuietProcess.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFReport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace subsetbench {

constexpr const char* kIdentityH = "/usr/share/poppler/cMap/Identity-H";

// 1 + step * k for k below 1,000.
inline std::vector<int32_t> Glyphs(int32_t step) {
    std::vector<int32_t> glyphs;
    for (int32_t k = 0; k < 1000; ++k)
        glyphs.push_back(1 + step * k);
    return glyphs;
}

inline std::string GlyphList(int32_t step) {
    std::string list;
    for (const int32_t g : Glyphs(step))
        list += (list.empty() ? "" : ",") + std::to_string(g);
    return list;
}

// Times subsetting font to the glyphs of Glyphs(step); answers the size of the last subset, or
// -1 after the run was skipped.
template <class Subsetter>
int64_t TimeOurSubsets(benchmark::State& state, const GFFont& font, int32_t step, const char* tag) {
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    encoding->SetCMap(GFCMapCID(GFParsedStream(GPathName(kIdentityH))));
    encoding->SetSystemInfo(GBuffer("Adobe"), GBuffer("Identity"), 0);
    encoding->SetFont(font);
    GBuffer text;
    for (const int32_t g : Glyphs(step)) {
        const uint8_t code[2] = {uint8_t(g >> 8), uint8_t(g)};
        text.Append(code, 2);
    }
    int64_t size = 0;
    for (auto _ : state) {
        GFReport report;
        Subsetter subsetter(font, &report);
        if (report.HasErrors() || !subsetter.AddGlyphs(text, *encoding, &report)) {
            state.SkipWithError("the font did not subset");
            return -1;
        }
        std::unique_ptr<GInStream> out;
        GName kind;
        subsetter.CreateSubset(out, GBuffer(tag), kind, &report);
        if (!out) {
            state.SkipWithError("no subset written");
            return -1;
        }
        GBuffer bytes;
        out->CopyAllTo(bytes);
        size = bytes.Length();
    }
    return size;
}

// Times the peer's command line; a failing run skips the benchmark.
inline void TimePeer(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        if (benchprocess::RunQuietly(args) != 0) {
            state.SkipWithError("the peer failed");
            break;
        }
    }
}

} // namespace subsetbench
