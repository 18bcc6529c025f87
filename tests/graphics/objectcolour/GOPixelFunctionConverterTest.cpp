// The filters that make a pixel in code of their own keep each distinct pixel once through a
// sample cache over GOPixelFunctionConverter: what they deliver with the cache equals, to the
// bit, what they deliver computing every pixel anew, over images whose pixels repeat, whose
// pixels are all distinct (pairs apart in one component only), and, for the channel remap,
// across a change of the colour settings between two reads.

#include "graphics/objectcolour/GOPixelFunctionConverter.h"
#include "graphics/objectcolour/GOChannelRemapTable.h"
#include "graphics/objectcolour/GODeviceNXYZBlendFilter.h"
#include "graphics/objectcolour/GOVRemapChannelFilter.h"
#include "tests/graphics/objectcolour/ImageFilterTestSupport.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gopixelfunctionconvertertest {

using namespace objectcolourtest;
using namespace imagefiltertest;
using GOColorSupport::Private::GODeviceNXYZBlendFilter;

constexpr int32_t kComponents = 4;
constexpr int32_t kPixels = 3000;

// Pixels of four components: a few colours over and over, or every pixel another one, the pixel
// after an even one apart from it in a single component (the last, then the first, and so on).
std::vector<double> RepeatedPixels() {
    const double colours[3][kComponents] = {{1, 0, 0.25, 0}, {0, 0.5, 1, 0.2}, {0.3, 0.3, 0, 1}};
    std::vector<double> values;
    for (int32_t p = 0; p < kPixels; ++p)
        values.insert(values.end(), colours[p % 3], colours[p % 3] + kComponents);
    return values;
}

std::vector<double> DistinctPixels() {
    std::vector<double> values;
    for (int32_t p = 0; p < kPixels; ++p) {
        const int32_t base = p / 2;
        double pixel[kComponents] = {(base % 11) / 10.0, (base / 11 % 11) / 10.0,
                                     (base / 121 % 13) / 12.0, 0.5};
        if (p % 2 == 1) {
            const int32_t apart = kComponents - 1 - base % kComponents;
            pixel[apart] = pixel[apart] < 0.5 ? pixel[apart] + 0.37 : pixel[apart] - 0.37;
        }
        values.insert(values.end(), pixel, pixel + kComponents);
    }
    return values;
}

class GOPixelFunctionConverterTest : public ObjectColourTest {
protected:
    GOColorSpaceResource* ProcessDeviceN() {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("DeviceN"));
        const GAArray names(mPdf, GAObjectImp::kCreateDirect);
        for (const char* n : {"Cyan", "Magenta", "Yellow", "Black"})
            names.Append(Name(n));
        array.Append(names);
        array.Append(Name("DeviceCMYK"));
        array.Append(
            GOObjectFactory::CreateCalculatorFunction(mPdf, 4, 4, GBuffer("{ }"))->GetPDFObject());
        return Space(array);
    }

    // Orange and Violet, each with its own Lab space, as process colours; A moves onto Black;
    // None is read and dropped.
    std::unique_ptr<GOVRemapChannelFilter> Remap(bool keep, std::vector<double> values) {
        GOColorSpaceResource* orange = LabSpot("Orange", 70, 40, 70);
        GOColorSpaceResource* violet = LabSpot("Violet", 40, 50, -60);
        GOColorSpaceResource* source =
            DeviceN({"Orange", "Violet", "None", "A"}, {{"Orange", orange}, {"Violet", violet}});
        GOColorSpaceResource* process = ProcessDeviceN();
        GOChannelRemapTable remap;
        GOColorantRef all;
        all.mIndex = GOColorantRef::kAllColorants;
        all.mSpace = process;
        remap.Set(GBuffer("Orange"), all);
        remap.Set(GBuffer("Violet"), all);
        GOColorantRef black;
        black.mIndex = 0;
        black.mName = GBuffer("Black");
        remap.Set(GBuffer("A"), black);
        auto filter = std::make_unique<GOVRemapChannelFilter>(*source, remap, *process);
        EXPECT_EQ(filter->GetMode(0), GOVRemapChannelFilter::kTintToProcess);
        filter->SetKeepsPixels(keep);
        filter->SetUpstream(Pixels(source, kComponents, std::move(values)));
        return filter;
    }

    // Two Lab spots and two process inks blended into DeviceCMYK.
    std::unique_ptr<GODeviceNXYZBlendFilter> Blend(bool keep, std::vector<double> values) {
        GOColorSpaceResource* a = LabSpot("SpotA", 60, 50, 20);
        GOColorSpaceResource* b = LabSpot("SpotB", 70, -40, 30);
        GOColorSpaceResource* source =
            DeviceN({"SpotA", "Cyan", "SpotB", "Black"}, {{"SpotA", a}, {"SpotB", b}});
        auto filter = std::make_unique<GODeviceNXYZBlendFilter>(
            Pixels(source, kComponents, std::move(values)), *DeviceSpace("DeviceCMYK"));
        filter->SetKeepsPixels(keep);
        return filter;
    }
};

TEST_F(GOPixelFunctionConverterTest, KeptPixelsEqualPixelsMadeAnew) {
    ManageColours();
    using Make = std::function<std::unique_ptr<GOImageFilter>(bool, std::vector<double>)>;
    const Make remap = [this](bool keep, std::vector<double> values) {
        return std::unique_ptr<GOImageFilter>(Remap(keep, std::move(values)));
    };
    const Make blend = [this](bool keep, std::vector<double> values) {
        return std::unique_ptr<GOImageFilter>(Blend(keep, std::move(values)));
    };
    const struct Case {
        const char* name;
        Make make;
        std::vector<double> values;
        int32_t batch;
    } cases[] = {
        {"remap, repeated pixels", remap, RepeatedPixels(), 100},
        {"remap, distinct pixels", remap, DistinctPixels(), 100},
        {"remap, distinct pixels in one read", remap, DistinctPixels(), kPixels},
        {"blend, repeated pixels", blend, RepeatedPixels(), 100},
        {"blend, distinct pixels", blend, DistinctPixels(), 100},
        {"blend, distinct pixels in one read", blend, DistinctPixels(), kPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOImageFilter> kept = c.make(true, c.values);
        // A copy made before reading keeps pixels of its own.
        const std::unique_ptr<GOImageFilter> copy = kept->Clone();
        const std::unique_ptr<GOImageFilter> anew = c.make(false, c.values);
        const std::vector<double> expected = ReadAll(*anew, c.batch);
        ASSERT_EQ(expected.size(), size_t(kPixels) * 4);
        const auto differing = [&expected](const std::vector<double>& got) {
            EXPECT_EQ(got.size(), expected.size());
            size_t count = 0;
            for (size_t i = 0; i < got.size() && i < expected.size(); ++i)
                count += got[i] == expected[i] ? 0 : 1;
            return count;
        };
        EXPECT_EQ(differing(ReadAll(*kept, c.batch)), 0u);
        EXPECT_EQ(differing(ReadAll(*copy, c.batch)), 0u);
    }
}

// The remap resolves the colour settings for every colour: pixels read after the settings
// changed are those of the new settings, not those kept from before.
TEST_F(GOPixelFunctionConverterTest, TheRemapKeepsNoPixelsAcrossASettingsChange) {
    const std::vector<double> values = RepeatedPixels();
    const auto readTwice = [&](GOImageFilter& filter) {
        Unmanaged();
        GTable<double> part;
        EXPECT_TRUE(filter.ReadPixels(part, kPixels / 2));
        std::vector<double> out = ToVector(part);
        ManageColours();
        const std::vector<double> rest = ReadAll(filter);
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    };
    const std::unique_ptr<GOVRemapChannelFilter> anew = Remap(false, values);
    const std::vector<double> expected = readTwice(*anew);
    ASSERT_EQ(expected.size(), size_t(kPixels) * 4);
    // The settings part the two halves: the first colour differs between them.
    const size_t half = size_t(kPixels / 2) * 4;
    double apart = 0;
    for (size_t k = 0; k < 4; ++k)
        apart = std::max(apart, std::fabs(expected[k] - expected[half + k]));
    EXPECT_GT(apart, 0.01);
    const std::unique_ptr<GOVRemapChannelFilter> kept = Remap(true, values);
    EXPECT_EQ(readTwice(*kept), expected);
}

// The converter itself: its own component counts and no transfer functions, or no path.
TEST_F(GOPixelFunctionConverterTest, TheConverterOffersOnlyItsOwnCounts) {
    GOPixelFunctionConverter sum(
        2, 1, [](const double* pixel, double* out) { out[0] = pixel[0] + pixel[1]; });
    const double input[4] = {0.25, 0.5, 1, 2};
    double output[2] = {-1, -1};
    const GCTransferTable none;
    EXPECT_TRUE(sum.ConvertColors(input, 2, 2, none, output, 1));
    EXPECT_EQ(output[0], 0.75);
    EXPECT_EQ(output[1], 3);
    EXPECT_FALSE(sum.ConvertColors(input, 3, 1, none, output, 1));
    EXPECT_FALSE(sum.ConvertColors(input, 2, 1, none, output, 2));
    GTable<GFunction*> transfer;
    transfer.Append(nullptr);
    EXPECT_FALSE(sum.ConvertColors(input, 2, 1, transfer, output, 1));
    GTable<double> table = {0.25, 0.5, 1, 2};
    sum.Convert(table, none, nullptr, nullptr, table);
    EXPECT_EQ(ToVector(table), (std::vector<double>{0.75, 3}));
    const GTable<double> odd = {1, 2, 3};
    GTable<double> out;
    EXPECT_THROW(sum.Convert(odd, none, nullptr, nullptr, out), GCSimpleException);
}

} // namespace gopixelfunctionconvertertest
