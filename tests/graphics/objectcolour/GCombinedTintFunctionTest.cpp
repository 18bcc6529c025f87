// The tint transform of spaces made of picked colorants: groups by space identity, the colour of
// no ink per destination, one inked group over the destination unconverted, several multiplied
// in relative XYZ (the expected Lab values by the CIE formulas), the sample counts and the
// bound on the grid.
#include "graphics/objectcolour/GCombinedTintFunction.h"

#include "graphics/objectcolour/GOColorantSpaces.h"
#include "model/GOException.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType0.h"
#include "tests/graphics/objectcolour/ColorantFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gcombinedtintfunctiontest {

using colorantfixtures::ColorantFixture;
using SpaceHandle = GSharedObject<GOColorSpaceResource>;

// CIE L*a*b* and relative XYZ (white 1 1 1) of a colour of a D50 Lab space.
struct Lab {
    double L, a, b;
};

double LabFInverse(double t) {
    const double d = 6.0 / 29.0;
    return t > d ? t * t * t : 3 * d * d * (t - 4.0 / 29.0);
}

double LabF(double t) {
    const double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

// Two overprinting colours: the product of their relative XYZ, as Lab again.
Lab Overprint(const Lab& first, const Lab& second) {
    double mixed[3] = {1, 1, 1};
    for (const Lab& c : {first, second}) {
        const double fy = (c.L + 16) / 116;
        mixed[0] *= LabFInverse(fy + c.a / 500);
        mixed[1] *= LabFInverse(fy);
        mixed[2] *= LabFInverse(fy - c.b / 200);
    }
    const double fx = LabF(mixed[0]), fy = LabF(mixed[1]), fz = LabF(mixed[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

std::vector<double> Evaluate(GFunction& function, std::initializer_list<double> input) {
    GTable<double> output{9.0};
    function.Evaluate(GTable<double>(input), output);
    return std::vector<double>(output.GetElements(), output.GetElements() + output.GetCount());
}

class GCombinedTintFunctionTest : public ColorantFixture {};

TEST(SampleCountForInputs, GridSizesByInputCount) {
    const struct {
        int32_t inputs;
        uint32_t samples;
    } cases[] = {{-1, 2}, {0, 2}, {1, 256}, {2, 64}, {3, 16}, {4, 8},
                 {5, 5},  {6, 4}, {7, 2},   {8, 2},  {32, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(SampleCountForInputs(c.inputs), c.samples) << c.inputs;
}

TEST_F(GCombinedTintFunctionTest, NoInkOutputByDestination) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const struct {
        const char* name;
        GOColorSpaceResource* destination;
        std::vector<double> noInk;
    } cases[] = {
        {"DeviceCMYK", factory->GetDeviceCMYKSpace(), {0, 0, 0, 0}},
        {"DeviceRGB", factory->GetDeviceRGBSpace(), {1, 1, 1}},
        {"DeviceGray", factory->GetDeviceGraySpace(), {1}},
        {"Lab", Space("LABD50"), {100, 0, 0}},
        {"ICCBased CMYK: minima", Space("ICC4"), {0, 0, 0, 0}},
        {"ICCBased Lab profile", Space("ICCLAB"), {100, 0, 0}},
        {"unreadable ICCBased over a Lab alternate", Space("BADLAB"), {100, 0, 0}},
        {"unreadable ICCBased of 3 components: maxima", Space("BAD3"), {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GCombinedTintFunction function(List({{"SEP", 0}}), *c.destination);
        EXPECT_EQ(Evaluate(function, {0.0}), c.noInk);
        EXPECT_EQ(function.GetOutputCount(), static_cast<int32_t>(c.noInk.size()));
    }
}

TEST_F(GCombinedTintFunctionTest, GroupsOverTheDestinationStayUnconverted) {
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    // DN3's tint transform (o g c) -> (c, o/2, g, 0) over DeviceCMYK, the destination.
    GCombinedTintFunction first(List({{"DN3", 0}}), cmyk);
    EXPECT_EQ(first.GetInputCount(), 1);
    EXPECT_EQ(Evaluate(first, {0.5}), (std::vector<double>{0, 0.25, 0, 0}));
    EXPECT_EQ(Evaluate(first, {0.0}), (std::vector<double>{0, 0, 0, 0}));
    // Two picks of one space object: one group whose tint transform gets both at their places.
    GCombinedTintFunction both(List({{"DN3", 2}, {"DN3", 0}}), cmyk);
    EXPECT_EQ(both.GetGroupCount(), 1);
    EXPECT_EQ(Evaluate(both, {0.6, 0.4}), (std::vector<double>{0.6, 0.2, 0, 0}));
    // A NaN is no zero: the group counts as inked.
    const std::vector<double> nan = Evaluate(first, {std::nan("")});
    EXPECT_EQ(nan.size(), 4u);
    // The domain is [0 1] per input, the range the destination's.
    ASSERT_EQ(both.GetDomainSize(), 4);
    EXPECT_EQ(both.GetRange().GetCount(), 8);
}

TEST_F(GCombinedTintFunctionTest, SeveralInkedSpacesMultiplyInRelativeXYZ) {
    GOColorSpaceResource& lab = *Space("LABD50");
    GCombinedTintFunction function(List({{"SEPA", 0}, {"SEPB", 0}}), lab);
    EXPECT_EQ(function.GetGroupCount(), 2);
    const struct {
        double a, b;
        Lab expected;
    } cases[] = {
        // One inked space whose alternate is the destination object: its colour unconverted.
        {1, 0, {60, 40, 20}},
        {0.5, 0, {80, 20, 10}},
        {0, 1, {70, -30, 10}},
        // Both inked: overprinted.
        {1, 1, Overprint({60, 40, 20}, {70, -30, 10})},
        {0.5, 0.5, Overprint({80, 20, 10}, {85, -15, 5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        const std::vector<double> out = Evaluate(function, {c.a, c.b});
        ASSERT_EQ(out.size(), 3u);
        EXPECT_NEAR(out[0], c.expected.L, 0.01);
        EXPECT_NEAR(out[1], c.expected.a, 0.01);
        EXPECT_NEAR(out[2], c.expected.b, 0.01);
    }
    // Two picks of a DeviceN whose alternate is the destination: one group, unconverted.
    GCombinedTintFunction deviceN(List({{"DNAB", 0}, {"DNAB", 1}}), lab);
    const std::vector<double> out = Evaluate(deviceN, {0.5, 1});
    EXPECT_EQ(out, (std::vector<double>{80, 20, 20}));
}

// Written out, the 64 x 64 samples of two Lab spots over the destination, read back by qpdf:
// within one 8-bit step of the model of each spot alone and of the two overprinted.
TEST_F(GCombinedTintFunctionTest, SampledMixtureMatchesTheModel) {
    SpaceHandle made;
    MakeColorantSpace(made, mDoc->GetPDFDoc(), List({{"SEPA", 0}, {"SEPB", 0}}),
                      SpaceHandle(Space("LABD50")), false);
    ASSERT_FALSE(made.IsNull());
    const std::vector<int> samples = SavedSamples("MIX", made);
    ASSERT_EQ(samples.size(), 64u * 64u * 3u);
    // The destination's ranges: L 0..100, a and b the Lab defaults -100..100.
    const double low[3] = {0, -100, -100};
    const double width[3] = {100, 200, 200};
    for (int j = 0; j < 64; j += 9) {
        for (int i = 0; i < 64; i += 7) {
            SCOPED_TRACE(testing::Message() << "sample " << i << " " << j);
            const double a = i / 63.0, b = j / 63.0;
            const Lab spotA{100 - 40 * a, 40 * a, 20 * a};
            const Lab spotB{100 - 30 * b, -30 * b, 10 * b};
            const Lab expected = i == 0 && j == 0 ? Lab{100, 0, 0}
                                 : j == 0         ? spotA
                                 : i == 0         ? spotB
                                                  : Overprint(spotA, spotB);
            const double values[3] = {expected.L, expected.a, expected.b};
            for (int c = 0; c < 3; ++c) {
                const double byte = (values[c] - low[c]) / width[c] * 255;
                EXPECT_NEAR(samples[3 * (i + 64 * j) + c], byte, 1.0) << "component " << c;
            }
        }
    }
}

TEST_F(GCombinedTintFunctionTest, SampledGridsAndTheirBound) {
    SpaceHandle cmyk(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    GSharedObject<GOFunction> sampled;
    // Seven inputs: two samples each.
    BuildCombinedTintFunction(sampled, mDoc->GetPDFDoc(),
                              List({{"DN3", 0},
                                    {"DN3", 1},
                                    {"DN3", 2},
                                    {"SEP", 0},
                                    {"SPOT", 0},
                                    {"PLAIN", 0},
                                    {"PLAIN", 1}}),
                              *cmyk);
    ASSERT_FALSE(sampled.IsNull());
    auto* type0 = dynamic_cast<GOFunctionType0*>(sampled.Get());
    ASSERT_NE(type0, nullptr);
    const GTable<int32_t>& sizes = type0->GetSize();
    ASSERT_EQ(sizes.GetCount(), 7);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(sizes[i], 2);
    // A source space that is its own alternate: nothing to sample.
    BuildCombinedTintFunction(sampled, mDoc->GetPDFDoc(), List({{"SEP", 0}, {"LOOPDN", 1}}), *cmyk);
    EXPECT_TRUE(sampled.IsNull());
    // No colorants: nothing.
    BuildCombinedTintFunction(sampled, mDoc->GetPDFDoc(), GOColorantList(), *cmyk);
    EXPECT_TRUE(sampled.IsNull());
    // Seventeen colorants would take 2^17 grid points of colour conversions: refused.
    GOColorantList many;
    for (int32_t i = 0; i < 17; ++i)
        many.Append(Colorant("DN3", i % 3));
    try {
        BuildCombinedTintFunction(sampled, mDoc->GetPDFDoc(), many, *cmyk);
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1112023);
    }
}

TEST_F(GCombinedTintFunctionTest, RefusedColorants) {
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    const struct {
        const char* name;
        GOColorantList list;
    } cases[] = {
        {"a process space", List({{"LABD50", 0}})},
        {"an index beyond the tint transform's inputs", List({{"SEP", 1}})},
        {"a negative index", List({{"DN3", -1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            GCombinedTintFunction function(c.list, cmyk);
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1112023);
        }
    }
    // A destination without components.
    try {
        GCombinedTintFunction function(List({{"SEP", 0}}),
                                       *GOObjectFactory::Instance()->GetPatternSpace());
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1112023);
    }
}

} // namespace gcombinedtintfunctiontest
