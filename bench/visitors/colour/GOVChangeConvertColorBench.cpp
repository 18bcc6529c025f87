// The convert-colour fix into DeviceCMYK over the corpus pages (pages per second), beside
// Ghostscript's pdfwrite converting the same files to CMYK; and the fix's colour path, the paint
// colour of one path converted from DeviceRGB into DeviceCMYK through the sRGB and CMYK working
// profiles, beside Little CMS converting the same colours one per call through one transform.
#include "bench/graphics/ColourBenchWorld.h"
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/streams/GException.h"
#include "graphics/objectcolour/GOPaintColorConversion.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/resources/GORGBValue.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/colour/GOVChangeConvertColor.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kColours = 200000;
// Ghostscript takes a process per file: the corpus is cut to its first files.
constexpr size_t kMaxFiles = 40;

const std::string kCMYKProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kRGBProfile = "/usr/share/color/icc/sRGB.icc";

colourbench::ColourWorld& World() {
    static colourbench::ColourWorld world({{GCICCProfile::kKindCMYK, kCMYKProfile, true, true},
                                           {GCICCProfile::kKindRGB, kRGBProfile, true, true}});
    return world;
}

std::string GhostscriptCommand(const std::string& file) {
    return "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sColorConversionStrategy=CMYK "
           "-sOutputFile=/dev/null '" +
           file + "' >/dev/null 2>&1";
}

// The first files that Ghostscript converts and our reader opens with pages.
const visitorcorpusrun::Corpus& Corpus() {
    static const visitorcorpusrun::Corpus corpus = [] {
        World();
        return visitorcorpusrun::FirstFilesThePeerReads(kMaxFiles, [](const std::string& file) {
            return std::system(GhostscriptCommand(file).c_str()) == 0;
        });
    }();
    return corpus;
}

void ConvertFile(const std::string& file) {
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GOVChangeConvertColor fix(GOColorSpaceResource::kDeviceCMYK,
                              GOVChangeConvertColor::kFillAndStroke);
    fix.PrepareRun();
    try {
        document.Process(fix);
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            const GSharedObject<GOPage> page = document.GetPage(i);
            try {
                page->Process(fix);
                page->CommitContent(true);
            } catch (const GException&) {
            }
        }
        fix.LeaveDocument(&document);
    } catch (const GException&) {
    }
    fix.FinishRun();
    GOContextStack::Pop(token);
}

void BM_ConvertColorFixCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            ConvertFile(file);
    state.SetItemsProcessed(state.iterations() * corpus.pages);
    state.counters["files"] = double(corpus.files.size());
}

void BM_GhostscriptCMYKCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = Corpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(std::system(GhostscriptCommand(file).c_str()));
    state.SetItemsProcessed(state.iterations() * corpus.pages);
}

void BM_ConvertPaintColorRGBToCMYK(benchmark::State& state) {
    World();
    const std::vector<double> values = colourbench::RandomUnits(size_t(kColours) * 3, 17);
    GOColorSpaceResource* rgb = World().Device("DeviceRGB");
    GOColorSpaceResource& cmyk = *World().Device("DeviceCMYK");
    GOPath path;
    path.SetPaintFill(1);
    path.SetPaintStroke(false);
    // One colour first: the converter is made before the colours are timed, as the yardstick's
    // transform is made before its loop.
    path.SetFillColor(GOColorSpec(rgb, std::make_unique<GORGBValue>(0.5, 0.5, 0.5)));
    benchmark::DoNotOptimize(ConvertPaintColor(path, cmyk, true));
    for (auto _ : state) {
        for (int32_t i = 0; i < kColours; ++i) {
            const double* v = &values[size_t(i) * 3];
            // The value itself, with no colour spec made and copied for it: the time is the
            // conversion's.
            path.TakeFillColor(rgb, std::make_unique<GORGBValue>(v[0], v[1], v[2]));
            benchmark::DoNotOptimize(ConvertPaintColor(path, cmyk, true));
        }
    }
    state.SetItemsProcessed(state.iterations() * kColours);
}

// The same colours held by paths before the conversions, as a run finds them: the time is that of
// the conversions alone.
void BM_ConvertPaintColorHeldRGBToCMYK(benchmark::State& state) {
    World();
    const std::vector<double> values = colourbench::RandomUnits(size_t(kColours) * 3, 17);
    GOColorSpaceResource* rgb = World().Device("DeviceRGB");
    GOColorSpaceResource& cmyk = *World().Device("DeviceCMYK");
    GOPath path;
    path.SetPaintFill(1);
    path.SetPaintStroke(false);
    path.SetFillColor(GOColorSpec(rgb, std::make_unique<GORGBValue>(0.5, 0.5, 0.5)));
    benchmark::DoNotOptimize(ConvertPaintColor(path, cmyk, true));
    colourbench::RunPaintedRGBColours(state, rgb, values, kColours, [&cmyk](GOPath& painted) {
        return ConvertPaintColor(painted, cmyk, true);
    });
}

// Little CMS as paint colours use it: the transform evaluates every colour.
void BM_LittleCMSSharedTransformRGBToCMYK(benchmark::State& state) {
    const std::vector<double> values = colourbench::RandomUnits(size_t(kColours) * 3, 17);
    std::vector<cmsUInt16Number> words(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        words[i] = cmsUInt16Number(values[i] * 65535 + 0.5);
    colourbench::RunSharedLittleCMSTransform(state, kRGBProfile, kCMYKProfile, TYPE_RGB_16,
                                             TYPE_CMYK_16, words, 3, kColours, cmsFLAGS_NOOPTIMIZE);
}

// The same through Little CMS's precalculated grid, as images and rendering convert.
void BM_LittleCMSSharedTransformOptimisedRGBToCMYK(benchmark::State& state) {
    const std::vector<double> values = colourbench::RandomUnits(size_t(kColours) * 3, 17);
    std::vector<cmsUInt16Number> words(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        words[i] = cmsUInt16Number(values[i] * 65535 + 0.5);
    colourbench::RunSharedLittleCMSTransform(state, kRGBProfile, kCMYKProfile, TYPE_RGB_16,
                                             TYPE_CMYK_16, words, 3, kColours);
}

} // namespace

BENCHMARK(BM_ConvertColorFixCorpusPages)->Iterations(1)->Unit(benchmark::kMillisecond);
// Ghostscript works in processes of its own: its time is the wall time.
BENCHMARK(BM_GhostscriptCMYKCorpusPages)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPaintColorRGBToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPaintColorHeldRGBToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSSharedTransformRGBToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSSharedTransformOptimisedRGBToCMYK)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
