// Text of PDF strings to Unicode through font encodings against ICU's converters on the same
// bytes: 10 MB of Shift-JIS through a composite encoding (90ms-RKSJ-H with the collection's
// Adobe-Japan1-UCS2) against ICU's Shift_JIS, and 10 MB of WinAnsi through a simple encoding
// against ICU's windows-1252. The text is converted a run at a time, as the strings of content
// streams are; runs end on code boundaries.
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStream.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kShiftJISCMap = "/usr/share/poppler/cMap/Adobe-Japan1/90ms-RKSJ-H";
constexpr const char* kJapanUnicode = "/usr/share/poppler/cMap/Adobe-Japan1/Adobe-Japan1-UCS2";
constexpr int32_t kTextBytes = 10 * 1024 * 1024;
constexpr int32_t kRunBytes = 1024;

struct LayerStart {
    LayerStart() { InitializeFontLayer(); }
} gLayerStart;

struct Text {
    GBuffer bytes;
    // Start of each run, and the end of the text last.
    std::vector<int32_t> runs;
};

// Japanese text as a Shift-JIS file holds it: one- and two-byte codes mixed, about one in four
// bytes ASCII.
Text ShiftJISText() {
    Text text;
    text.bytes.Reserve(kTextBytes + 2);
    text.runs.push_back(0);
    uint32_t seed = 12345;
    while (text.bytes.Length() < kTextBytes) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t pick = seed >> 8;
        if (text.bytes.Length() - text.runs.back() >= kRunBytes - 1)
            text.runs.push_back(text.bytes.Length());
        if (pick % 8 < 2) {
            text.bytes.AppendByte(static_cast<uint8_t>(0x20 + pick % 0x5F));
        } else {
            text.bytes.AppendByte(static_cast<uint8_t>(0x88 + (pick >> 3) % 0x10));
            text.bytes.AppendByte(static_cast<uint8_t>(0x40 + (pick >> 9) % 0x3F));
        }
    }
    text.runs.push_back(text.bytes.Length());
    return text;
}

// Western text: letters, spaces and punctuation with some accented letters and typographic
// quotes.
Text WinAnsiText() {
    static const char kSample[] = "The quick brown fox jumps over the lazy dog; \x93"
                                  "d\xe9j\xe0 vu\x94 \x96 na\xefve caf\xe9s, \x80 12.50. ";
    Text text;
    text.bytes.Reserve(kTextBytes);
    while (text.bytes.Length() < kTextBytes)
        text.bytes.Append(kSample, sizeof kSample - 1);
    for (int32_t start = 0; start < text.bytes.Length(); start += kRunBytes)
        text.runs.push_back(start);
    text.runs.push_back(text.bytes.Length());
    return text;
}

template <typename Convert>
void ConvertRuns(benchmark::State& state, const Text& text, Convert convert) {
    for (auto _ : state) {
        int64_t units = 0;
        for (size_t i = 0; i + 1 < text.runs.size(); ++i)
            units += convert(text.bytes.Data() + text.runs[i], text.runs[i + 1] - text.runs[i]);
        benchmark::DoNotOptimize(units);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.bytes.Length());
}

void OursToUnicode(benchmark::State& state, GFEncoding& encoding, const Text& text) {
    GBuffer run;
    GBuffer out;
    ConvertRuns(state, text, [&](const char* bytes, int32_t n) {
        run.AssignBorrowed(bytes, n);
        encoding.ToUnicode(run, GUnicodeEncodingGet(), out);
        return out.Length() / 2;
    });
}

void IcuToUnicode(benchmark::State& state, const char* converterName, const Text& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &status);
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU has no such converter");
        return;
    }
    std::vector<UChar> out(2 * kRunBytes + 16);
    ConvertRuns(state, text, [&](const char* bytes, int32_t n) {
        UErrorCode error = U_ZERO_ERROR;
        return ucnv_toUChars(converter, out.data(), int32_t(out.size()), bytes, n, &error);
    });
    ucnv_close(converter);
}

void BM_ShiftJISToUnicode_Ours(benchmark::State& state) {
    GSharedObject<GFEncodingComposite> encoding(new GFEncodingComposite);
    encoding->SetCMap(GFCMapCID(GFParsedStream(GPathName(kShiftJISCMap))));
    encoding->SetSystemInfo(GFCMapUnicode(GFParsedStream(GPathName(kJapanUnicode))), GFCMapCID(),
                            GBuffer("Adobe"), GBuffer("Japan1"), 6);
    OursToUnicode(state, *encoding, ShiftJISText());
}

void BM_ShiftJISToUnicode_ICU(benchmark::State& state) {
    IcuToUnicode(state, "Shift_JIS", ShiftJISText());
}

void BM_WinAnsiToUnicode_Ours(benchmark::State& state) {
    GSharedObject<GFEncodingSimple> encoding(new GFEncodingSimple);
    OursToUnicode(state, *encoding, WinAnsiText());
}

void BM_WinAnsiToUnicode_ICU(benchmark::State& state) {
    IcuToUnicode(state, "windows-1252", WinAnsiText());
}

} // namespace

BENCHMARK(BM_ShiftJISToUnicode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftJISToUnicode_ICU)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinAnsiToUnicode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinAnsiToUnicode_ICU)->Unit(benchmark::kMillisecond);
