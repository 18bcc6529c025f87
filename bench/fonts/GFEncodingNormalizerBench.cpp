// Re-encoding short text runs for one font: 100,000 runs (words of a WinAnsi string of the font,
// every twentieth run Greek UTF-16 text) through the normalizer, which serves most of them by
// reusing the font's own encoding and the rest from its private simple encoding, against
// ConvertFrom of the same runs with the encodings the normalizer ended with.
#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFEncodingNormalizerPDF.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontLayer.h"
#include "fonts/management/GFParsedStreamManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
constexpr int32_t kRuns = 100000;

// The constructor runs during static initialization, before main, so the font layer is already up
// when a benchmark first opens a font.
struct LayerStart {
    LayerStart() { InitializeFontLayer(); }
} gLayerStart;

// The source is a plain pointer and holds no reference. It points either to the shared Unicode
// encoding or to the winAnsi member of the Setting, so a run may only be used while that Setting
// lives.
struct Run {
    GBuffer bytes;
    GEncoding* source;
};

struct Setting {
    GFFont font;
    GSharedObject<GFEncodingSimple> winAnsi;
    std::vector<Run> runs;
};

// If the font file cannot be opened, the font member stays empty and the runs are built all the
// same. Both benchmarks therefore test the font before they normalize anything.
Setting MakeSetting() {
    Setting setting;
    const GSharedObject<GFFontImp> face =
        GFGetFontLoader().OpenFontFromFile(GPathName(kFontPath), 0);
    if (!face.IsNull())
        setting.font = GFFont(face.Get());
    setting.winAnsi = new GFEncodingSimple;
    setting.winAnsi->SetBaseEncodingName(GBuffer("WinAnsiEncoding"));
    if (!setting.font.IsEmpty())
        setting.winAnsi->SetFont(setting.font);
    static const char* const kWords[] = {"The",   "quick",   "brown",     "fox",
                                         "jumps", "over",    "the",       "lazy",
                                         "dog;",  "caf\xe9", "na\xefve",  "\x93quoted\x94",
                                         "12.50", "\x80",    "d\xe9j\xe0"};
    static const char16_t* const kGreek[] = {u"\u03b1\u03b2\u03b3",
                                             u"\u03bb\u03cc\u03b3\u03bf\u03c2",
                                             u"\u03ba\u03b1\u03b9", u"\u03c0\u03b9"};
    setting.runs.reserve(kRuns);
    for (int32_t i = 0; i < kRuns; ++i) {
        Run run;
        // Runs 19, 39, 59 and so on are Greek, 5,000 of the 100,000. Dividing by 20 first steps
        // through the four words in turn: run 19 takes word 0, run 39 word 1, run 99 word 0 again.
        if (i % 20 == 19) {
            for (const char16_t* unit = kGreek[(i / 20) % 4]; *unit; ++unit)
                run.bytes.AppendUInt16(static_cast<uint16_t>(*unit));
            run.source = GUnicodeEncodingGet();
        } else {
            // 7 and 15 share no factor, so the step of 7 reaches every word while mixing their
            // order: runs 0, 1, 2 and 3 take words 0, 7, 14 and 6. The 15 has to match the length
            // of kWords.
            run.bytes = GBuffer(kWords[(i * 7) % 15]);
            run.source = setting.winAnsi.Get();
        }
        setting.runs.push_back(run);
    }
    return setting;
}

// Built on the first call and then shared, so both benchmarks work on identical runs. Each calls
// it ahead of its timed loop, which keeps the building out of the measurement.
const Setting& TheSetting() {
    static const Setting setting = MakeSetting();
    return setting;
}

// Accepts everything, keeping the bytes' length and, when asked, the encoding of each run.
class Owner : public GFEncodingNormalizerPDF {
public:
    explicit Owner(GFParsedStreamManager* manager) : GFEncodingNormalizerPDF(0, manager) {}

    // Counts the bytes and returns true for every run. The reference pushed to the list keeps an
    // encoding alive for use after the normalizing call has returned.
    bool OnNormalized(const GBuffer& bytes, GSharedObject<GFEncoding> encoding,
                      bool /*changed*/) override {
        units += bytes.Length();
        if (keep)
            kept.push_back(encoding);
        return true;
    }
    void OnFailed() override { ++failures; }

    int64_t units = 0;
    int64_t failures = 0;
    // Off in the timed normalizer benchmark, so that growing the list is not measured there.
    bool keep = false;
    std::vector<GSharedObject<GFEncoding>> kept;
};

void BM_NormalizeShortRuns_Ours(benchmark::State& state) {
    const Setting& setting = TheSetting();
    if (setting.font.IsEmpty()) {
        state.SkipWithError("the fixture font is missing");
        return;
    }
    GFParsedStreamManager manager;
    for (auto _ : state) {
        // A new Owner per round starts with zero counters and carries over nothing that the
        // previous normalizer object held. Only the stream manager outlives the rounds.
        Owner owner(&manager);
        for (const Run& run : setting.runs)
            owner.NormalizeBytes(run.bytes, GSharedObject<GEncoding>(run.source), setting.font,
                                 true, false);
        if (owner.failures != 0)
            state.SkipWithError("a run was not normalized");
        benchmark::DoNotOptimize(owner.units);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRuns);
}

// The normalizer runs once, untimed, to learn which encoding each run ends with. The loop then
// times the bare conversions, which leaves the cost of choosing an encoding as the difference from
// the other benchmark.
void BM_NormalizeShortRuns_ConvertFrom(benchmark::State& state) {
    const Setting& setting = TheSetting();
    if (setting.font.IsEmpty()) {
        state.SkipWithError("the fixture font is missing");
        return;
    }
    GFParsedStreamManager manager;
    Owner owner(&manager);
    owner.keep = true;
    for (const Run& run : setting.runs)
        owner.NormalizeBytes(run.bytes, GSharedObject<GEncoding>(run.source), setting.font, true,
                             false);
    // Encodings and runs are paired by index below, which needs exactly one accepted result per
    // run. Had run 5 failed, entry 5 would hold the encoding of run 6 and the last index would lie
    // past the end of the list.
    if (owner.kept.size() != setting.runs.size()) {
        state.SkipWithError("a run was not normalized");
        return;
    }
    GBuffer out;
    for (auto _ : state) {
        int64_t units = 0;
        for (size_t i = 0; i < setting.runs.size(); ++i) {
            owner.kept[i]->ConvertFrom(setting.runs[i].bytes, setting.runs[i].source, out);
            units += out.Length();
        }
        benchmark::DoNotOptimize(units);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRuns);
}

} // namespace

BENCHMARK(BM_NormalizeShortRuns_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeShortRuns_ConvertFrom)->Unit(benchmark::kMillisecond);
