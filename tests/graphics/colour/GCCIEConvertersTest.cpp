#include "graphics/colour/GCCIEConverters.h"
#include "graphics/colour/GCChromaticAdaptation.h"
#include "graphics/colour/GCDeviceConverters.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr GCXYZValue kBlack = {0, 0, 0};

GTable<double> RunConverter(GCConverter& converter, std::initializer_list<double> input) {
    GTable<double> output;
    converter.Convert(GTable<double>(input), GCTransferTable(), nullptr, nullptr, output);
    return output;
}

void ExpectNear(const GTable<double>& actual, const std::vector<double>& expected,
                double tolerance) {
    ASSERT_EQ(actual.GetCount(), int32_t(expected.size()));
    for (int32_t i = 0; i < actual.GetCount(); ++i)
        EXPECT_NEAR(actual[i], expected[size_t(i)], tolerance) << "value " << i;
}

GCLab LabOn(const GCXYZValue& white) {
    return GCLab(white, kBlack, GTable<double>{0, 100, -100, 100, -100, 100});
}

} // namespace

TEST(GCCIEConverters, LabAndXYZAgreeWithLittleCMS) {
    const GCLab lab = LabOn(kGCWhiteD50);
    const cmsCIEXYZ white = {kGCWhiteD50.mX, kGCWhiteD50.mY, kGCWhiteD50.mZ};
    GCLabToXYZ toXYZ(lab);
    GCXYZToLab toLab(lab);
    const cmsCIELab samples[] = {
        {100, 0, 0},  {50, 0, 0},   {0, 0, 0},    {75, 20, -30}, {30, -40, 20}, {5, 2, -3},
        {60, 80, 40}, {90, -5, 90}, {20, 30, 30}, {1, 0, 0},     {99, 1, 1},    {45, -60, -50},
    };
    for (const cmsCIELab& sample : samples) {
        SCOPED_TRACE(testing::Message() << sample.L << " " << sample.a << " " << sample.b);
        cmsCIEXYZ xyz;
        cmsLab2XYZ(&white, &xyz, &sample);
        const GTable<double> ours = RunConverter(toXYZ, {sample.L, sample.a, sample.b});
        ExpectNear(ours, {xyz.X, xyz.Y, xyz.Z}, 1e-9);

        cmsCIELab back;
        cmsXYZ2Lab(&white, &back, &xyz);
        ExpectNear(RunConverter(toLab, {xyz.X, xyz.Y, xyz.Z}), {back.L, back.a, back.b}, 1e-7);
    }
}

TEST(GCCIEConverters, KnownValues) {
    const GCLab labD50 = LabOn(kGCWhiteD50);
    GCLabToXYZ labToXYZ(labD50);
    ExpectNear(RunConverter(labToXYZ, {100, 0, 0}), {0.9642, 1.0, 0.82491}, 1e-12);
    ExpectNear(RunConverter(labToXYZ, {50, 0, 0}), {0.17759, 0.18419, 0.15194}, 5e-6);

    GCXYZToLab xyzToLab(labD50);
    ExpectNear(RunConverter(xyzToLab, {0.9642, 1.0, 0.82491}), {100, 0, 0}, 1e-9);
    // An a* of about 130 is clamped to the range.
    const GTable<double> clipped = RunConverter(xyzToLab, {0.9, 0.3, 0.2});
    EXPECT_EQ(clipped[1], 100);

    GCLabToGray labToGray(labD50);
    ExpectNear(RunConverter(labToGray, {100, 0, 0, 0, 0, 0}), {1, 0}, 1e-4);

    // Gamma 1 on the D65 white: gray 1 is the D65 white, taken exactly onto D50.
    GCCalGrayToXYZ d65Gray(GCCalGray(kGCWhiteD65, kBlack, 1));
    ExpectNear(RunConverter(d65Gray, {1}), {0.9642, 1.0, 0.82491}, 1e-5);

    GCXYZToCalGray toGray(GCCalGray(kGCWhiteD50, kBlack, 2));
    ExpectNear(RunConverter(toGray, {0.5, 0, 0.5, 0.5, -0.2, 0.5, 0.5, 1.5, 0.5, 0.5, 0.25, 0.5}),
               {0, 0, 1, 0.5}, 1e-12);
}

TEST(GCCIEConverters, WhitesNearD50AreNotAdapted) {
    // Every coordinate within 0.0005 of D50: no adaptation, so no clamp either.
    const GCXYZValue nearD50 = {0.9644, 1.0, 0.8251};
    GCCalGrayToXYZ gray(GCCalGray(nearD50, kBlack, 1));
    ExpectNear(RunConverter(gray, {3}), {3 * 0.9644, 3, 3 * 0.8251}, 1e-12);

    // A white of (1, 1, 1) is scaled towards D50 coordinate by coordinate, then clamped.
    GCCalGrayToXYZ unit(GCCalGray({1, 1, 1}, kBlack, 1));
    ExpectNear(RunConverter(unit, {0.5, 3}),
               {0.4821, 0.5, 0.412455, 1.999969482421875, 1.999969482421875, 1.999969482421875},
               1e-12);
    GCXYZToCalRGB rgb(GCCalRGB({1, 1, 1}, kBlack, GTable<double>{1, 1, 1},
                               GTable<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    ExpectNear(RunConverter(rgb, {0.4821, 0.5, 0.412455}), {0.5, 0.5, 0.5}, 1e-12);
}

TEST(GCCIEConverters, AdaptationRecords) {
    struct Case {
        const char* name;
        GCXYZValue white;
        bool adapt;
        bool fromD65;
        GCXYZValue toScale;
    };
    const Case cases[] = {
        {"D50", kGCWhiteD50, false, false, {1, 1, 1}},
        {"D65", kGCWhiteD65, true, true, {1, 1, 1}},
        {"near D65", {0.9503, 1.0002, 1.0888}, true, true, {1, 1, 1}},
        {"zero Z", {0.5, 1.0, 0}, true, false, {0.9642 / 0.5, 1, 0.82491 / 0.001}},
        {"zero everywhere", {0, 0, 0}, true, false, {964.2, 1000, 824.91}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GCChromaticAdaptation toD50 = GCChromaticAdaptation::ToD50(c.white);
        EXPECT_EQ(toD50.Adapts(), c.adapt);
        EXPECT_EQ(toD50.IsFromD65(), c.fromD65);
        EXPECT_NEAR(toD50.GetScale().mX, c.toScale.mX, 1e-9);
        EXPECT_NEAR(toD50.GetScale().mY, c.toScale.mY, 1e-9);
        EXPECT_NEAR(toD50.GetScale().mZ, c.toScale.mZ, 1e-9);
    }
    // The two fixed matrices undo each other on the D50 white.
    const GCChromaticAdaptation from = GCChromaticAdaptation::FromD50(kGCWhiteD65);
    const GCChromaticAdaptation to = GCChromaticAdaptation::ToD50(kGCWhiteD65);
    double x = 0.9642, y = 1.0, z = 0.82491;
    from.ApplyFromD50(x, y, z);
    EXPECT_NEAR(x, 0.9505, 1e-5);
    EXPECT_NEAR(y, 1.0, 1e-5);
    EXPECT_NEAR(z, 1.089, 1e-5);
    to.ApplyToD50(x, y, z);
    EXPECT_NEAR(x, 0.9642, 1e-5);
    EXPECT_NEAR(z, 0.82491, 1e-5);
}

TEST(GCCIEConverters, InputCounts) {
    const GCLab lab;
    std::unique_ptr<GCConverter> needThree[] = {
        std::make_unique<GCLabToXYZ>(lab),
        std::make_unique<GCLabToGray>(lab),
        std::make_unique<GCXYZToLab>(lab),
        std::make_unique<GCXYZToCalGray>(GetBuiltInCalGrayD50()),
        std::make_unique<GCXYZToCalRGB>(GetBuiltInCalRGBD50()),
        std::make_unique<GCCalRGBToXYZ>(GetBuiltInCalRGBD50()),
    };
    for (const auto& converter : needThree) {
        GTable<double> output{5.0};
        try {
            converter->Convert(GTable<double>{1, 2, 3, 4}, GCTransferTable(), nullptr, nullptr,
                               output);
            ADD_FAILURE() << "no exception";
        } catch (const GCSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1200006);
        }
        ASSERT_EQ(output.GetCount(), 1);
        EXPECT_EQ(output[0], 5.0);
        EXPECT_TRUE(converter->HasEffect(GCTransferTable()));
    }
    GCCalGrayToXYZ gray(GetBuiltInCalGrayD50());
    EXPECT_EQ(RunConverter(gray, {0.1, 0.2, 0.3, 0.4}).GetCount(), 12);
}

TEST(GCCIEConverters, NoNonFiniteOutput) {
    const double huge = 1e300;
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const GTable<double> gammas[] = {GTable<double>{0, 0, 0}, GTable<double>{-2, -2, -2},
                                     GTable<double>{nan, inf, 1e-300}};
    std::vector<std::unique_ptr<GCConverter>> converters;
    for (double gamma : {0.0, -1.0, nan, 1e-300, 50.0}) {
        converters.push_back(
            std::make_unique<GCCalGrayToXYZ>(GCCalGray({0.3, 0, 0}, kBlack, gamma)));
        converters.push_back(std::make_unique<GCXYZToCalGray>(GCCalGray({0, 0, 0}, kBlack, gamma)));
    }
    for (const GTable<double>& gamma : gammas) {
        const GCCalRGB space({0, 0, 0}, kBlack, gamma, GTable<double>{1, 2, 3, 4, 5, 6, 7, 8, 9});
        converters.push_back(std::make_unique<GCCalRGBToXYZ>(space));
        converters.push_back(std::make_unique<GCXYZToCalRGB>(space));
    }
    const GCLab zeroWhite({0, 0, 0}, kBlack, GTable<double>{0, 100, -100, 100, -100, 100});
    converters.push_back(std::make_unique<GCLabToXYZ>(zeroWhite));
    converters.push_back(std::make_unique<GCXYZToLab>(zeroWhite));
    converters.push_back(std::make_unique<GCLabToGray>(zeroWhite));
    const GTable<double> inputs{0, 1e-300, huge, -huge, nan, inf, -inf, 0.5, 2};
    for (size_t i = 0; i < converters.size(); ++i) {
        SCOPED_TRACE(i);
        GTable<double> output;
        converters[i]->Convert(inputs, GCTransferTable(), nullptr, nullptr, output);
        for (int32_t k = 0; k < output.GetCount(); ++k)
            EXPECT_TRUE(std::isfinite(output[k])) << "value " << k << " is " << output[k];
    }
}

TEST(GCCIEConverters, StepsFromXYZ) {
    const GSharedObject<GCICCProfile> none;
    struct Case {
        const char* name;
        std::shared_ptr<GCColorSpace> target;
        int32_t count;
    };
    const Case cases[] = {
        {"gray", std::make_shared<GCDeviceGray>(), 1},
        {"icc gray", std::make_shared<GCICCBasedGray>(none), 1},
        {"rgb", std::make_shared<GCDeviceRGB>(), 1},
        {"cmyk", std::make_shared<GCDeviceCMYK>(), 2},
        {"icc cmyk", std::make_shared<GCICCBasedCMYK>(none), 2},
        {"lab", std::make_shared<GCLab>(), 1},
        {"icc lab", std::make_shared<GCICCBasedLab>(none), 1},
        {"xyz", std::make_shared<GCXYZ>(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCConverterSteps steps;
        steps.Append(GSmartPtr<GCConverter>(new GCGrayToGray));
        AppendStepsFromXYZ(*c.target, steps);
        EXPECT_EQ(steps.GetCount(), 1 + c.count);
    }
    // XYZ white through the CMYK steps is paper white.
    GCConverterSteps steps;
    AppendStepsFromXYZ(GCDeviceCMYK(), steps);
    GCMultiStepConverter chain(steps);
    ExpectNear(RunConverter(chain, {0.9642, 1.0, 0.82491}), {0, 0, 0, 0}, 1e-5);
}

namespace {

// The built-in D65 RGB space as an ICC profile: its white, the primaries of its matrix columns
// and its gamma on every channel.
cmsHPROFILE MakeRGBProfile(const GCCalRGB& space) {
    const GTable<double>& m = space.GetMatrix();
    cmsCIExyYTRIPLE primaries;
    cmsCIExyY* targets[3] = {&primaries.Red, &primaries.Green, &primaries.Blue};
    for (int32_t c = 0; c < 3; ++c) {
        const cmsCIEXYZ xyz = {m[3 * c], m[3 * c + 1], m[3 * c + 2]};
        cmsXYZ2xyY(targets[c], &xyz);
    }
    const GCXYZValue w = space.GetWhitePoint();
    const cmsCIEXYZ whiteXYZ = {w.mX, w.mY, w.mZ};
    cmsCIExyY white;
    cmsXYZ2xyY(&white, &whiteXYZ);
    cmsToneCurve* curve = cmsBuildGamma(nullptr, space.GetGamma()[0]);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profile;
}

} // namespace

TEST(GCCIEConverters, LabToD65RGBAgreesWithLittleCMS) {
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE rgb = MakeRGBProfile(GetBuiltInCalRGBD65());
    cmsHTRANSFORM transform = cmsCreateTransform(lab, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    ASSERT_NE(transform, nullptr);
    GCConverterSteps steps;
    steps.Append(GSmartPtr<GCConverter>(new GCLabToXYZ(LabOn(kGCWhiteD50))));
    AppendStepsFromXYZ(GCDeviceRGB(), steps);
    GCMultiStepConverter chain(steps);
    const double samples[][3] = {{50, 0, 0},    {75, 10, -20}, {40, 30, 20},
                                 {60, -20, 30}, {90, 2, 5},    {20, 5, -10}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(testing::Message() << sample[0] << " " << sample[1] << " " << sample[2]);
        double expected[3];
        cmsDoTransform(transform, sample, expected, 1);
        ExpectNear(RunConverter(chain, {sample[0], sample[1], sample[2]}),
                   {expected[0], expected[1], expected[2]}, 2e-4);
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(rgb);
    cmsCloseProfile(lab);
}
