// A DeviceN image of 8-bit samples, 512 x 256 pixels, as a scanned photograph (smooth fields with
// a step of noise either way: most pixels distinct) and as a poster (blocks of 48 flat colours),
// through the two filters that make each pixel in code of their
// own, colour managed: the XYZ blend of two Lab spots and two process inks into DeviceCMYK, and
// the channel remap of two Lab spots into process colours with a channel moved onto Black. Each
// keeping every distinct pixel once, beside the same filter making every pixel anew.
#include "bench/graphics/ColourBenchWorld.h"
#include "bench/graphics/objectcolour/PhotoSamples.h"
#include "core/containers/GTable.h"
#include "graphics/objectcolour/GOChannelRemapTable.h"
#include "graphics/objectcolour/GODeviceNXYZBlendFilter.h"
#include "graphics/objectcolour/GOVRemapChannelFilter.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOImageFilter.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 512;
constexpr int32_t kHeight = 256;
constexpr int32_t kComponents = 4;
// Pixels asked for per read, not samples. The image has 131,072 pixels, which is two such batches.
constexpr int32_t kBatch = 65536;

const std::string kCMYK = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kLab = QZV_SOURCE_DIR "/Resources/ICC/Generic Ostrivo Lab.icm";
const std::string kXYZ = QZV_SOURCE_DIR "/Resources/ICC/Ostrivo XYZ Profile.icc";

// Made on first use and kept for the whole run, which also lets MemoryPixels hold a bare pointer
// to it.
const std::vector<double>& PhotoPixels() {
    static const std::vector<double> pixels =
        benchsamples::PhotoSamples(kWidth, kHeight, kComponents, 23);
    return pixels;
}

// Blocks of 32 x 32 pixels, each of one of 48 colours.
const std::vector<double>& PosterPixels() {
    static const std::vector<double> pixels = [] {
        std::vector<double> out;
        out.reserve(size_t(kWidth) * kHeight * kComponents);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                // The image is 16 by 8 blocks, and the multipliers 7 and 13 taken modulo 48 spread
                // the colours so that each of the 48 turns up. Pixel (40, 70) lies in block (1, 2)
                // and gets colour 7 + 26 = 33.
                const int32_t colour = (x / 32 * 7 + y / 32 * 13) % 48;
                // Each sample is a whole number of 255ths, as 8-bit data would give. Colour 33
                // becomes 79, 20, 217 and 158 over 255. The first sample alone tells the 48
                // colours apart, since its factor 3 * 37 = 111 is odd and so never repeats a value
                // modulo 256 within them.
                for (int32_t k = 0; k < kComponents; ++k)
                    out.push_back(((colour * (k + 3) * 37) % 256) / 255.0);
            }
        return out;
    }();
    return pixels;
}

// Counts pixels that differ in at least one sample, comparing the doubles exactly. The loop bound
// leaves out an incomplete pixel at the end. The count is slow beside the filters' loop, so
// callers take it after the timing.
int64_t DistinctPixels(const std::vector<double>& pixels) {
    std::set<std::vector<double>> distinct;
    for (size_t p = 0; p + kComponents <= pixels.size(); p += kComponents)
        distinct.insert(std::vector<double>(pixels.begin() + std::ptrdiff_t(p),
                                            pixels.begin() + std::ptrdiff_t(p + kComponents)));
    return int64_t(distinct.size());
}

// The image's pixels from memory, as an image's source hands them out.
class MemoryPixels : public GOImageFilter {
public:
    // Keeps the address of the pixels and not a copy, so the vector must outlive the filter and
    // its clones. The static vectors above do.
    MemoryPixels(GOColorSpaceResource* space, const std::vector<double>& pixels)
        : mSpace(space), mPixels(&pixels) {}
    // The copy takes the read position along: a clone goes on from the pixel its original had
    // reached, unless Rewind is called, and then moves independently.
    std::unique_ptr<GOImageFilter> Clone() override {
        return std::make_unique<MemoryPixels>(*this);
    }
    void GetSize(std::pair<int32_t, int32_t>& size) override { size = {kWidth, kHeight}; }
    int32_t GetComponentCount() override { return kComponents; }
    int32_t GetBitsPerComponent() override { return 8; }
    GOColorSpaceResource* GetColorSpace() override { return mSpace; }
    bool IsStencilMask() override { return false; }
    // The count is in pixels, while the table receives four samples for each. With batches of
    // 65,536, the first two calls hand out 262,144 values each and the third returns false.
    bool ReadPixels(GTable<double>& values, int32_t count) override {
        // Each read replaces what the table held, so at the end of the image the caller gets an
        // empty table together with false.
        values.RemoveAll();
        const std::vector<double>& pixels = *mPixels;
        const int64_t total = int64_t(pixels.size()) / kComponents;
        // Cuts the last batch to the pixels that are left. A count of zero or less gives nothing
        // to take and is answered like the end of the image.
        const int64_t take = std::min<int64_t>(count, total - mNext);
        if (take <= 0)
            return false;
        values.AppendArray(pixels.data() + mNext * kComponents, int32_t(take * kComponents));
        mNext += take;
        return true;
    }
    void Rewind() override { mNext = 0; }
    bool LeavesSamplesUnchanged() override { return true; }

private:
    GOColorSpaceResource* mSpace;
    const std::vector<double>* mPixels;
    int64_t mNext = 0;
};

GOColorSpaceResource* Space(const GAObject& object) {
    return GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
}

GAName Name(const GADoc& pdf, const char* name) {
    return GAName(pdf, GBuffer(name), GAObjectImp::kCreateDirect);
}

// [/DeviceN [names] /DeviceCMYK {first colorant on black} << /Colorants << ... >> >>].
GOColorSpaceResource*
DeviceN(const GADoc& pdf, const std::vector<const char*>& names,
        const std::vector<std::pair<const char*, GOColorSpaceResource*>>& colorants) {
    const GAArray array(pdf, GAObjectImp::kCreateIndirect);
    array.Append(Name(pdf, "DeviceN"));
    const GAArray list(pdf, GAObjectImp::kCreateDirect);
    for (const char* n : names)
        list.Append(Name(pdf, n));
    array.Append(list);
    array.Append(Name(pdf, "DeviceCMYK"));
    // Builds the tint program for the number of names: one pop fewer than there are names, so that
    // only the first colorant stays, then three zeros rolled in front of it. Four names give { pop
    // pop pop 0 0 0 4 -1 roll }, and inks 0.2 0.5 0.7 0.9 become 0 0 0 0.2. At least one name is
    // needed, or the roll would lack its fourth operand.
    std::string program = "{";
    for (size_t i = 1; i < names.size(); ++i)
        program += " pop";
    program += " 0 0 0 4 -1 roll }";
    array.Append(GOObjectFactory::CreateCalculatorFunction(pdf, int32_t(names.size()), 4,
                                                           GBuffer(program.c_str()))
                     ->GetPDFObject());
    const GADict attributes(pdf, GAObjectImp::kCreateDirect);
    const GADict colorantDict(pdf, GAObjectImp::kCreateDirect);
    // An empty list of colorants still puts a Colorants dictionary in the attributes, just without
    // entries, as for the process space in Remap.
    for (const auto& entry : colorants)
        colorantDict.Put(entry.first, entry.second->GetPDFObject());
    attributes.Put("Colorants", colorantDict);
    array.Append(attributes);
    return Space(array);
}

// Pulls the whole image through the filter. The filter's own reading of its source happens inside
// these calls, so this is where its work is timed.
void Drain(GOImageFilter& filter) {
    GTable<double> out;
    while (filter.ReadPixels(out, kBatch))
        benchmark::DoNotOptimize(out.GetCount());
}

// Measures the XYZ blend on one set of pixels, with or without keeping them. The world and the
// spaces are set up once, before the timed loop.
void Blend(benchmark::State& state, const std::vector<double>& pixels, bool keep) {
    colourbench::ColourWorld world(
        {{GCICCProfile::kKindCMYK, kCMYK, true, true}, {GCICCProfile::kKindLab, kLab, true, true}},
        kXYZ);
    const GADoc pdf = world.Pdf();
    GOColorSpaceResource* a =
        GOObjectFactory::CreateLabSeparationSpace(pdf, GBuffer("SpotA"), 60, 50, 20);
    GOColorSpaceResource* b =
        GOObjectFactory::CreateLabSeparationSpace(pdf, GBuffer("SpotB"), 70, -40, 30);
    // The order of the names assigns the samples of a pixel: the first and third go to the Lab
    // spots, the second and fourth to the process inks. Their number has to match kComponents.
    // Cyan and Black get no entry among the colorants.
    GOColorSpaceResource* source =
        DeviceN(pdf, {"SpotA", "Cyan", "SpotB", "Black"}, {{"SpotA", a}, {"SpotB", b}});
    for (auto _ : state) {
        // A new filter and a new source for each iteration: the source starts at the first pixel
        // again, and nothing a filter object gathered in one iteration is there for the next.
        // Their construction is part of the time.
        GOColorSupport::Private::GODeviceNXYZBlendFilter filter(
            std::make_unique<MemoryPixels>(source, pixels), *world.Device("DeviceCMYK"));
        // Chosen before the first read, so that the whole image goes through in one mode.
        filter.SetKeepsPixels(keep);
        Drain(filter);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
    // Reported beside the time because the gain from keeping pixels depends on it: the poster has
    // 48 distinct pixels among 131,072, so each stands for about 2,730 on average.
    state.counters["distinct"] = double(DistinctPixels(pixels));
}

void Remap(benchmark::State& state, const std::vector<double>& pixels, bool keep) {
    colourbench::ColourWorld world(
        {{GCICCProfile::kKindCMYK, kCMYK, true, true}, {GCICCProfile::kKindLab, kLab, true, true}},
        kXYZ);
    const GADoc pdf = world.Pdf();
    GOColorSpaceResource* orange =
        GOObjectFactory::CreateLabSeparationSpace(pdf, GBuffer("Orange"), 70, 40, 70);
    GOColorSpaceResource* violet =
        GOObjectFactory::CreateLabSeparationSpace(pdf, GBuffer("Violet"), 40, 50, -60);
    GOColorSpaceResource* source =
        DeviceN(pdf, {"Orange", "Violet", "None", "A"}, {{"Orange", orange}, {"Violet", violet}});
    // The target of the remapping. It needs no colorant descriptions, as its four names are the
    // process inks of DeviceCMYK.
    GOColorSpaceResource* process = DeviceN(pdf, {"Cyan", "Magenta", "Yellow", "Black"}, {});
    GOChannelRemapTable remap;
    // One reference serves both spots: its index stands for all colorants of the process space, so
    // Orange and Violet are each sent to the space as a whole and not to a single ink.
    GOColorantRef all;
    all.mIndex = GOColorantRef::kAllColorants;
    all.mSpace = process;
    remap.Set(GBuffer("Orange"), all);
    remap.Set(GBuffer("Violet"), all);
    // This reference names a single colorant, Black, and leaves mSpace as the constructor set it,
    // unlike the one above.
    GOColorantRef black;
    black.mIndex = 0;
    black.mName = GBuffer("Black");
    remap.Set(GBuffer("A"), black);
    for (auto _ : state) {
        GOVRemapChannelFilter filter(*source, remap, *process);
        filter.SetKeepsPixels(keep);
        // Unlike the blend filter, which takes its source in the constructor, this one is handed
        // it afterwards. It has to be in place before Drain starts reading. The source passes into
        // the filter's ownership, so each iteration makes another.
        filter.SetUpstream(std::make_unique<MemoryPixels>(source, pixels));
        Drain(filter);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
    state.counters["distinct"] = double(DistinctPixels(pixels));
}

void BM_DeviceNBlendPhotoKeptPixels(benchmark::State& state) {
    Blend(state, PhotoPixels(), true);
}
// Three iterations for each of these benchmarks, so that the kept and the every-pixel variant of a
// pair are averaged over the same number of passes.
BENCHMARK(BM_DeviceNBlendPhotoKeptPixels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeviceNBlendPhotoEveryPixel(benchmark::State& state) {
    Blend(state, PhotoPixels(), false);
}
BENCHMARK(BM_DeviceNBlendPhotoEveryPixel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChannelRemapPhotoKeptPixels(benchmark::State& state) {
    Remap(state, PhotoPixels(), true);
}
BENCHMARK(BM_ChannelRemapPhotoKeptPixels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChannelRemapPhotoEveryPixel(benchmark::State& state) {
    Remap(state, PhotoPixels(), false);
}
BENCHMARK(BM_ChannelRemapPhotoEveryPixel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The poster runs show the favourable case for keeping pixels, with long stretches of equal ones;
// the photo runs show what the keeping costs when few pixels repeat.
void BM_DeviceNBlendPosterKeptPixels(benchmark::State& state) {
    Blend(state, PosterPixels(), true);
}
BENCHMARK(BM_DeviceNBlendPosterKeptPixels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeviceNBlendPosterEveryPixel(benchmark::State& state) {
    Blend(state, PosterPixels(), false);
}
BENCHMARK(BM_DeviceNBlendPosterEveryPixel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChannelRemapPosterKeptPixels(benchmark::State& state) {
    Remap(state, PosterPixels(), true);
}
BENCHMARK(BM_ChannelRemapPosterKeptPixels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChannelRemapPosterEveryPixel(benchmark::State& state) {
    Remap(state, PosterPixels(), false);
}
BENCHMARK(BM_ChannelRemapPosterEveryPixel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
