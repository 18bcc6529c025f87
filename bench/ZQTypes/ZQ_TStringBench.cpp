// UTF-8 into a ZQ_TString and back on 10 MB of mixed text, against ICU's u_strFromUTF8 and
// u_strToUTF8 on the same text.

#include "ZQTypes/zq_tstring.h"

#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string& ZQTStringBenchText() {
    static const std::string text = [] {
        // ASCII, Latin-1, Greek, CJK and an emoji: one-, two-, three- and four-byte forms.
        const std::string piece = "Preflight report: caf\xC3\xA9 \xCE\xB1\xCE\xB2\xCE\xB3 "
                                  "\xE6\x96\x87\xE5\xAD\x97 \xE2\x82\xAC 12.50 "
                                  "\xF0\x9F\x98\x80 done.\n";
        std::string all;
        all.reserve(10 * 1024 * 1024 + piece.size());
        while (all.size() < 10 * 1024 * 1024) {
            all += piece;
        }
        return all;
    }();
    return text;
}

void ZQTStringBenchRoundTrip(benchmark::State& state) {
    const std::string& text = ZQTStringBenchText();
    for (auto _ : state) {
        const ZQ_TString s(text.data(), static_cast<ZQ_TInt64>(text.size()));
        const char* back = s.GetUTF8();
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ZQTStringBenchIcuRoundTrip(benchmark::State& state) {
    const std::string& text = ZQTStringBenchText();
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t units = 0;
        u_strFromUTF8(nullptr, 0, &units, text.data(), static_cast<int32_t>(text.size()), &status);
        status = U_ZERO_ERROR;
        std::vector<UChar> buffer(static_cast<size_t>(units) + 1);
        u_strFromUTF8(buffer.data(), units + 1, &units, text.data(),
                      static_cast<int32_t>(text.size()), &status);
        int32_t bytes = 0;
        status = U_ZERO_ERROR;
        u_strToUTF8(nullptr, 0, &bytes, buffer.data(), units, &status);
        status = U_ZERO_ERROR;
        std::vector<char> out(static_cast<size_t>(bytes) + 1);
        u_strToUTF8(out.data(), bytes + 1, &bytes, buffer.data(), units, &status);
        if (U_FAILURE(status) || static_cast<size_t>(bytes) != text.size()) {
            state.SkipWithError("ICU round trip failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(ZQTStringBenchRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(ZQTStringBenchIcuRoundTrip)->Unit(benchmark::kMillisecond);
