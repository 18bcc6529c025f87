// Gray to CMYK black and the device-link fix over the corpus pages (pages per second), each run as
// an action list runs it (its colour-management level, the remap and the pop), beside
// Ghostscript's pdfwrite converting the same files to CMYK; and the device link's colour path,
// the paint colour of one path converted from DeviceRGB to DeviceCMYK through an RGB-to-CMYK link
// that Argyll's collink made, beside Little CMS converting the same colours one per call through
// one transform of the same link.
#include "bench/graphics/ColourBenchWorld.h"
#include "bench/visitors/document/DocumentBenchCorpus.h"
#include "bench/visitors/support/VisitorCorpusRun.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/objectcolour/GOPaintColorConversion.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/resources/GORGBValue.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/ink/GOVChangeApplyDeviceLink.h"
#include "visitors/ink/GOVChangeGrayToCMYKBlack.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kInkColours = 200000;
// Ghostscript takes a process per file: the corpus is cut to its first files.
constexpr size_t kInkMaxFiles = 40;

const std::string kInkCMYKProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kInkRGBProfile = "/usr/share/color/icc/sRGB.icc";
const std::string kInkGrayProfile = "/usr/share/color/icc/Gray.icc";

colourbench::ColourWorld& InkWorld() {
    static colourbench::ColourWorld world({{GCICCProfile::kKindCMYK, kInkCMYKProfile, true, true},
                                           {GCICCProfile::kKindRGB, kInkRGBProfile, true, true},
                                           {GCICCProfile::kKindGray, kInkGrayProfile, true, true}});
    return world;
}

// The RGB-to-CMYK link, made once per run in a folder of its own that goes with the run.
class InkLinkFile {
public:
    InkLinkFile() {
        char folder[] = "/tmp/qzv-ink-bench-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        mFolder = folder;
        mPath = mFolder + "/rgb-cmyk.icc";
        const std::string command = "collink -qm -D'Bench RGB to CMYK' '" + kInkRGBProfile + "' '" +
                                    kInkCMYKProfile + "' '" + mPath + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
    ~InkLinkFile() {
        ::unlink(mPath.c_str());
        ::rmdir(mFolder.c_str());
    }
    InkLinkFile(const InkLinkFile&) = delete;
    InkLinkFile& operator=(const InkLinkFile&) = delete;
    const std::string& Path() const { return mPath; }

private:
    std::string mFolder;
    std::string mPath;
};

const std::string& InkLinkPath() {
    static const InkLinkFile file;
    return file.Path();
}

GSharedObject<GCICCProfile> InkLink() {
    InkWorld();
    const auto link =
        GCICCProfileCache::Instance()->GetProfile(GPathName(GString(InkLinkPath().c_str())));
    if (link.IsNull() || !link->IsValid())
        std::abort();
    return link;
}

std::string InkGhostscriptCommand(const std::string& file) {
    return "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sColorConversionStrategy=CMYK "
           "-sOutputFile=/dev/null '" +
           file + "' >/dev/null 2>&1";
}

// The first files that Ghostscript converts and our reader opens with pages.
const visitorcorpusrun::Corpus& InkCorpus() {
    static const visitorcorpusrun::Corpus corpus = [] {
        InkWorld();
        return visitorcorpusrun::FirstFilesThePeerReads(kInkMaxFiles, [](const std::string& file) {
            return std::system(InkGhostscriptCommand(file).c_str()) == 0;
        });
    }();
    return corpus;
}

// The action's run list behind a select-all, over the file page by page as a run list runs it:
// every entry begins a page before any walks it, so the colour levels hold for the entries after.
void InkRunOverFile(const std::string& file, const GOVisitorBase& action) {
    GTable<GOVisitorBase*> list;
    list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    action.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        entries.emplace_back(list[i]);
    GODocument document(documentbench::PathOf(file));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    try {
        for (const auto& entry : entries) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
        }
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            try {
                const GSharedObject<GOPage> page = document.GetPage(i);
                for (const auto& entry : entries)
                    entry->BeginPage(page.Get());
                for (const auto& entry : entries)
                    page->Process(*entry);
                for (const auto& entry : entries)
                    entry->FinishPage(page.Get());
                page->CommitContent(true);
            } catch (const GException&) {
            }
        }
        for (const auto& entry : entries) {
            entry->LeaveDocument(&document);
            entry->FinishRun();
        }
    } catch (const GException&) {
    }
    GOContextStack::Pop(token);
}

void BM_GrayToCMYKBlackCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = InkCorpus();
    const GOVChangeGrayToCMYKBlack fix;
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            InkRunOverFile(file, fix);
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_ApplyDeviceLinkCorpusPages(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = InkCorpus();
    GOVChangeApplyDeviceLink fix;
    GCDeviceLinkMapping links;
    links.SetLink(GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK, InkLink());
    fix.SetDeviceLinks(links);
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            InkRunOverFile(file, fix);
    visitorcorpusrun::SetRates(state, corpus);
}

void BM_GhostscriptCMYKCorpusPagesBesideInk(benchmark::State& state) {
    const visitorcorpusrun::Corpus& corpus = InkCorpus();
    for (auto _ : state)
        for (const std::string& file : corpus.files)
            benchmark::DoNotOptimize(std::system(InkGhostscriptCommand(file).c_str()));
    visitorcorpusrun::SetRates(state, corpus);
}

// The link set as the fix's colour level sets it: on its own level, for objects, with the engine
// that applies links.
class InkLinkLevel {
public:
    InkLinkLevel() {
        GCColorManipulation& settings = *GCColorManipulation::Instance();
        settings.PushLayer();
        settings.SetLayerEngineType(3);
        GCDeviceLinkMapping links;
        links.SetLink(GCICCProfile::kKindRGB, GCICCProfile::kKindCMYK, InkLink());
        const int32_t slot = links.Next(0);
        settings.SetDeviceLinkProfile(links.KeyAt(slot), links.ProfileAt(slot), true);
        settings.SetDeviceLinkState(links.KeyAt(slot), GCColorSettingsLayer::kProfile, true);
    }
    ~InkLinkLevel() { GCColorManipulation::Instance()->PopLayer(); }
};

std::vector<cmsUInt16Number> InkWords(const std::vector<double>& values) {
    std::vector<cmsUInt16Number> words(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        words[i] = cmsUInt16Number(values[i] * 65535 + 0.5);
    return words;
}

void BM_DeviceLinkPaintColorRGBToCMYK(benchmark::State& state) {
    InkWorld();
    const std::vector<double> values = colourbench::RandomUnits(size_t(kInkColours) * 3, 23);
    GOColorSpaceResource* rgb = InkWorld().Device("DeviceRGB");
    GOColorSpaceResource& cmyk = *InkWorld().Device("DeviceCMYK");
    const InkLinkLevel level;
    GOPath path;
    path.SetPaintFill(1);
    path.SetPaintStroke(false);
    // The conversions agree with Little CMS's 16-bit transform of the same link that evaluates
    // every colour, the yardstick below (the largest difference of a sample, in 1/255), so that
    // the time measured is that of the link's path.
    cmsHPROFILE link = cmsOpenProfileFromFile(InkLinkPath().c_str(), "r");
    cmsHTRANSFORM transform = cmsCreateTransform(link, TYPE_RGB_16, nullptr, TYPE_CMYK_16,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    const std::vector<cmsUInt16Number> words = InkWords(values);
    double largest = 0;
    for (int32_t i = 0; i < 1000; ++i) {
        const double* v = &values[size_t(i) * 3];
        path.SetFillColor(GOColorSpec(rgb, std::make_unique<GORGBValue>(v[0], v[1], v[2])));
        if (!ConvertPaintColor(path, cmyk, true))
            continue;
        GTable<double> ours;
        path.GetFillColor().GetValue()->GetComponents(ours);
        cmsUInt16Number theirs[cmsMAXCHANNELS];
        cmsDoTransform(transform, &words[size_t(i) * 3], theirs, 1);
        for (int32_t c = 0; c < 4 && c < ours.GetCount(); ++c)
            largest = std::max(largest, std::fabs(ours[c] - theirs[c] / 65535.0) * 255);
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(link);
    for (auto _ : state) {
        for (int32_t i = 0; i < kInkColours; ++i) {
            const double* v = &values[size_t(i) * 3];
            // The value itself, with no colour spec made and copied for it: the time is the
            // conversion's.
            path.TakeFillColor(rgb, std::make_unique<GORGBValue>(v[0], v[1], v[2]));
            benchmark::DoNotOptimize(ConvertPaintColor(path, cmyk, true));
        }
    }
    state.SetItemsProcessed(state.iterations() * kInkColours);
    state.counters["max_diff_255"] = largest;
}

// The same colours held by paths before the conversions, as a run finds them: the time is that of
// the link's conversions alone.
void BM_DeviceLinkPaintColorHeldRGBToCMYK(benchmark::State& state) {
    InkWorld();
    const std::vector<double> values = colourbench::RandomUnits(size_t(kInkColours) * 3, 23);
    GOColorSpaceResource* rgb = InkWorld().Device("DeviceRGB");
    GOColorSpaceResource& cmyk = *InkWorld().Device("DeviceCMYK");
    const InkLinkLevel level;
    GOPath path;
    path.SetPaintFill(1);
    path.SetPaintStroke(false);
    path.SetFillColor(GOColorSpec(rgb, std::make_unique<GORGBValue>(0.5, 0.5, 0.5)));
    benchmark::DoNotOptimize(ConvertPaintColor(path, cmyk, true));
    colourbench::RunPaintedRGBColours(state, rgb, values, kInkColours, [&cmyk](GOPath& painted) {
        return ConvertPaintColor(painted, cmyk, true);
    });
}

// Little CMS's transform of the link, evaluating every colour (as paint colours do) or through
// its precalculated grid (as images and rendering do).
void RunLittleCMSDeviceLink(benchmark::State& state, cmsUInt32Number flags) {
    const std::vector<cmsUInt16Number> words =
        InkWords(colourbench::RandomUnits(size_t(kInkColours) * 3, 23));
    cmsHPROFILE link = cmsOpenProfileFromFile(InkLinkPath().c_str(), "r");
    cmsHTRANSFORM transform = cmsCreateTransform(link, TYPE_RGB_16, nullptr, TYPE_CMYK_16,
                                                 INTENT_RELATIVE_COLORIMETRIC, flags);
    cmsUInt16Number output[cmsMAXCHANNELS];
    for (auto _ : state) {
        for (size_t i = 0; i < size_t(kInkColours); ++i) {
            cmsDoTransform(transform, &words[i * 3], output, 1);
            benchmark::DoNotOptimize(output[0]);
        }
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(link);
    state.SetItemsProcessed(state.iterations() * kInkColours);
}

void BM_LittleCMSDeviceLinkRGBToCMYK(benchmark::State& state) {
    RunLittleCMSDeviceLink(state, cmsFLAGS_NOOPTIMIZE);
}

void BM_LittleCMSDeviceLinkOptimisedRGBToCMYK(benchmark::State& state) {
    RunLittleCMSDeviceLink(state, 0);
}

} // namespace

BENCHMARK(BM_GrayToCMYKBlackCorpusPages)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyDeviceLinkCorpusPages)->Iterations(1)->Unit(benchmark::kMillisecond);
// Ghostscript works in processes of its own: its time is the wall time.
BENCHMARK(BM_GhostscriptCMYKCorpusPagesBesideInk)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceLinkPaintColorRGBToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceLinkPaintColorHeldRGBToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSDeviceLinkRGBToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCMSDeviceLinkOptimisedRGBToCMYK)->Iterations(1)->Unit(benchmark::kMillisecond);
