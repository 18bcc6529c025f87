// Colours to relative XYZ and back: Little CMS's transicc on the same profiles for managed
// colours, the CIE formulas for device ones.

#include "graphics/objectcolour/GORelativeXYZ.h"

#include "model/GOException.h"
#include "model/content/GOUniformColorSpace.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gorelativexyztest {

using namespace objectcolourtest;

constexpr double kToolTolerance = 0.0005;
constexpr double kWhite[3] = {0.9642, 1.0, 0.82491};

// CIE L*a*b* to XYZ on the white.
std::vector<double> LabToXYZ(double l, double a, double b, const double white[3]) {
    const double fy = (l + 16) / 116;
    const double fx = fy + a / 500;
    const double fz = fy - b / 200;
    auto inverse = [](double f) {
        const double delta = 6.0 / 29;
        return f > delta ? f * f * f : 3 * delta * delta * (f - 4.0 / 29);
    };
    return {white[0] * inverse(fx), white[1] * inverse(fy), white[2] * inverse(fz)};
}

std::vector<double> Relative(const std::vector<double>& xyz) {
    std::vector<double> out;
    for (size_t i = 0; i < 3; ++i)
        out.push_back(std::min(std::max(xyz[i] / kWhite[i], 0.0), 1.999969482421875));
    return out;
}

class GORelativeXYZTest : public ObjectColourTest {
protected:
    GOColorSpec Colour(GOColorSpaceResource* space, const std::vector<double>& values) {
        GTable<double> table;
        for (double v : values)
            table.Append(v);
        return GOColorSpec(space, std::make_unique<GOColorNValue>(table));
    }
    static std::vector<double> Components(const GOColorNValue& value) {
        std::vector<double> out;
        for (int32_t i = 0; i < value.GetComponentTable().GetCount(); ++i)
            out.push_back(value.GetComponentTable()[i]);
        return out;
    }
    static void ExpectNear(const std::vector<double>& expected, const std::vector<double>& actual,
                           double tolerance) {
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], actual[i], tolerance) << "component " << i;
    }
};

// Managed colours reach XYZ through their profiles; the intent is the source profile's own.
TEST_F(GORelativeXYZTest, ManagedColoursAsTransiccGives) {
    ManageColours();
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        std::string profile;
        ToolSpace tool;
        int intent;
        std::vector<std::vector<double>> colours;
        double tolerance;
    } const cases[] = {
        {"CMYK",
         DeviceSpace("DeviceCMYK"),
         kCMYKProfile,
         ToolSpace::kCMYK,
         1,
         {{0, 0, 0, 0}, {0, 0, 0, 0.3}, {0.2, 0.7, 0.1, 0.05}, {1, 1, 1, 1}},
         // Table-based input: the engine samples the tables on Little CMS's 16-bit grid.
         0.001},
        {"RGB",
         DeviceSpace("DeviceRGB"),
         kRGBProfile,
         ToolSpace::kRGB,
         0,
         {{1, 1, 1}, {0.2, 0.6, 0.9}, {0, 0, 0}},
         kToolTolerance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto xyz =
            Transicc(c.profile, c.tool, "*XYZ", ToolSpace::kXYZ, c.intent, false, c.colours);
        ASSERT_EQ(xyz.size(), c.colours.size()) << "transicc";
        for (size_t i = 0; i < c.colours.size(); ++i) {
            SCOPED_TRACE(i);
            GOColorNValue out(3);
            ASSERT_TRUE(ConvertTintToXYZ(Colour(c.space, c.colours[i]), out));
            ExpectNear(Relative(xyz[i]), Components(out), c.tolerance);
        }
    }
    // White paper is the white of relative XYZ.
    GOColorNValue paper(3);
    ASSERT_TRUE(ConvertTintToXYZ(Colour(DeviceSpace("DeviceCMYK"), {0, 0, 0, 0}), paper));
    ExpectNear({1, 1, 1}, Components(paper), kToolTolerance);
}

TEST_F(GORelativeXYZTest, DeviceColoursByTheCIEFormulas) {
    Unmanaged();
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    double white[3];
    lab->GetWhitePoint(white[0], white[1], white[2]);
    struct Case {
        double l, a, b;
    } const cases[] = {{100, 0, 0}, {50, 20, -30}, {20, -60, 70}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << " " << c.a << " " << c.b);
        GOColorNValue out(3);
        ASSERT_TRUE(ConvertTintToXYZ(Colour(lab, {c.l, c.a, c.b}), out));
        ExpectNear(Relative(LabToXYZ(c.l, c.a, c.b, white)), Components(out), 1e-4);
    }
    // Special spaces have no engine space; a colour without value gives nothing either.
    GOColorNValue untouched(GTable<double>{7, 7, 7});
    EXPECT_FALSE(ConvertTintToXYZ(
        GOColorSpec(LabSpot("Spot", 50, 0, 0), std::unique_ptr<GOColorValue>(NValue({1}))),
        untouched));
    EXPECT_FALSE(ConvertTintToXYZ(GOColorSpec(lab), untouched));
    ExpectNear({7, 7, 7}, Components(untouched), 0);
}

// Back from relative XYZ: into Lab by the CIE formulas, as transicc gives them, managed or not.
TEST_F(GORelativeXYZTest, BackIntoLabAsTransiccGives) {
    const std::vector<std::vector<double>> relative = {
        {1, 1, 1}, {0.5, 0.4, 0.3}, {0.05, 0.06, 0.02}, {0.9, 0.2, 0.1}};
    std::vector<std::vector<double>> d50;
    for (const auto& r : relative)
        d50.push_back({r[0] * kWhite[0], r[1] * kWhite[1], r[2] * kWhite[2]});
    const auto expected = Transicc("*XYZ", ToolSpace::kXYZ, "*Lab", ToolSpace::kLab, 1, false, d50);
    ASSERT_EQ(expected.size(), d50.size()) << "transicc";
    // On transicc's D50 white, with room for every colour above.
    const GADict params(mPdf, GAObjectImp::kCreateDirect);
    params.Put("WhitePoint", Numbers({kWhite[0], kWhite[1], kWhite[2]}));
    params.Put("Range", Numbers({-300, 300, -300, 300}));
    const GAArray array(mPdf, GAObjectImp::kCreateDirect);
    array.Append(Name("Lab"));
    array.Append(params);
    GOColorSpaceResource* lab = Space(array);
    for (const bool managed : {true, false}) {
        SCOPED_TRACE(managed ? "managed" : "device");
        Settings().PushLayer();
        if (managed)
            ManageColours();
        else
            Unmanaged();
        for (size_t i = 0; i < relative.size(); ++i) {
            SCOPED_TRACE(i);
            GAutoPtr<GOColorNValue> out;
            ConvertXYZToSpace(
                out, GOColorNValue(GTable<double>{relative[i][0], relative[i][1], relative[i][2]}),
                *lab);
            ASSERT_NE(out.Get(), nullptr);
            ExpectNear(expected[i], Components(*out), 1e-3);
        }
        Settings().PopLayer();
    }
    // Into a space without an engine space: nothing.
    GAutoPtr<GOColorNValue> none;
    ConvertXYZToSpace(none, GOColorNValue(GTable<double>{1, 1, 1}), *LabSpot("Spot", 50, 0, 0));
    EXPECT_EQ(none.Get(), nullptr);
}

// Back from relative XYZ into managed device colours, white included: the working profiles as
// transicc gives them, with the destination profile's own intent.
TEST_F(GORelativeXYZTest, BackIntoDeviceColoursAsTransiccGives) {
    ManageColours();
    const std::vector<std::vector<double>> relative = {
        {1, 1, 1}, {0.95, 0.97, 0.9}, {0.5, 0.4, 0.3}, {0.05, 0.06, 0.02}};
    std::vector<std::vector<double>> d50;
    for (const auto& r : relative)
        d50.push_back({r[0] * kWhite[0], r[1] * kWhite[1], r[2] * kWhite[2]});
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        std::string profile;
        ToolSpace tool;
        int intent;
        double tolerance;
    } const cases[] = {
        {"RGB", DeviceSpace("DeviceRGB"), kRGBProfile, ToolSpace::kRGB, 0, kToolTolerance},
        // Table-based output: the engine interpolates the tables on Little CMS's 16-bit grid.
        {"CMYK", DeviceSpace("DeviceCMYK"), kCMYKProfile, ToolSpace::kCMYK, 1, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected =
            Transicc("*XYZ", ToolSpace::kXYZ, c.profile, c.tool, c.intent, false, d50);
        ASSERT_EQ(expected.size(), d50.size()) << "transicc";
        for (size_t i = 0; i < relative.size(); ++i) {
            SCOPED_TRACE(i);
            GAutoPtr<GOColorNValue> out;
            ConvertXYZToSpace(
                out, GOColorNValue(GTable<double>{relative[i][0], relative[i][1], relative[i][2]}),
                *c.space);
            ASSERT_NE(out.Get(), nullptr);
            ExpectNear(expected[i], Components(*out), c.tolerance);
        }
    }
}

TEST_F(GORelativeXYZTest, MissingProfilesWhereNonImageObjectsAreManaged) {
    ManageColours();
    SetNoWorkingProfile(GCICCProfile::kKindRGB, true);
    SetNoWorkingProfile(GCICCProfile::kKindGray, false);
    GOColorNValue out(3);
    try {
        ConvertTintToXYZ(Colour(DeviceSpace("DeviceRGB"), {1, 0, 0}), out);
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1121012);
    }
    GAutoPtr<GOColorNValue> back;
    try {
        ConvertXYZToSpace(back, GOColorNValue(GTable<double>{1, 1, 1}), *DeviceSpace("DeviceGray"));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1121011);
    }
    // Managing images only leaves these conversions to the device formulas.
    Settings().SetCMMMode(GCColorSettingsLayer::kModeOff, true);
    EXPECT_TRUE(ConvertTintToXYZ(Colour(DeviceSpace("DeviceRGB"), {1, 0, 0}), out));
    ConvertXYZToSpace(back, GOColorNValue(GTable<double>{1, 1, 1}), *DeviceSpace("DeviceGray"));
    ASSERT_NE(back.Get(), nullptr);
}

} // namespace gorelativexyztest

namespace gorelativexyztest {

std::vector<double> ValuesOfTable(const GTable<double>& table) {
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

// A route found once converts every colour as the functions convert it, to the bit, into XYZ and
// out of it, for device, calibrated, Lab and ICC-based spaces, managed and not; a route whose
// settings changed since it was found is no longer usable.
TEST_F(GORelativeXYZTest, RoutesGiveTheColoursOfTheFunctions) {
    GOColorSpaceResource* const spaces[] = {
        DeviceSpace("DeviceGray"),
        DeviceSpace("DeviceRGB"),
        DeviceSpace("DeviceCMYK"),
        GOObjectFactory::CreateCalGraySpace(mPdf),
        GOObjectFactory::CreateCalRGBSpace(mPdf),
        GOObjectFactory::CreateLabSpace(mPdf, true),
        ICCBased(kRGBProfile, 3),
    };
    const std::vector<std::vector<double>> xyzs = {
        {0, 0, 0}, {1, 1, 1}, {0.3, 0.2, 0.7}, {1.5, 0.1, 1.9}};
    for (const bool managed : {true, false}) {
        SCOPED_TRACE(managed ? "managed" : "unmanaged");
        if (managed)
            ManageColours();
        else
            Unmanaged();
        for (GOColorSpaceResource* space : spaces) {
            SCOPED_TRACE(space->GetType());
            GTable<double> ranges;
            const int32_t count =
                static_cast<GOUniformColorSpace&>(*space).GetComponentRanges(ranges);
            // The corners of the space's ranges and a point beyond them.
            std::vector<std::vector<double>> colours(3);
            for (int32_t i = 0; i < count; ++i) {
                colours[0].push_back(ranges[2 * i]);
                colours[1].push_back(ranges[2 * i + 1]);
                colours[2].push_back(1.25 * ranges[2 * i + 1] - 0.1);
            }
            GORelativeXYZRoute into(*space, true);
            GORelativeXYZRoute from(*space, false);
            EXPECT_TRUE(into.IsUsable());
            EXPECT_TRUE(from.IsUsable());
            for (const std::vector<double>& colour : colours) {
                GOColorNValue general(3);
                const bool converted = ConvertTintToXYZ(Colour(space, colour), general);
                double xyz[3] = {-1, -1, -1};
                GTable<double> table;
                for (double v : colour)
                    table.Append(v);
                EXPECT_EQ(converted, into.ToXYZ(table, xyz));
                if (converted) {
                    for (int32_t i = 0; i < 3; ++i)
                        EXPECT_EQ(general.GetComponentTable()[i], xyz[i]) << "component " << i;
                }
            }
            for (const std::vector<double>& xyz : xyzs) {
                GAutoPtr<GOColorNValue> general;
                ConvertXYZToSpace(general, GOColorNValue(GTable<double>{xyz[0], xyz[1], xyz[2]}),
                                  *space);
                GTable<double> routed;
                const double mix[3] = {xyz[0], xyz[1], xyz[2]};
                EXPECT_EQ(general.Get() != nullptr, from.FromXYZ(mix, routed));
                if (general.Get())
                    EXPECT_EQ(Components(*general), ValuesOfTable(routed));
            }
        }
    }
    // Settings changed after the route was found: the functions are to be asked again.
    GORelativeXYZRoute route(*DeviceSpace("DeviceRGB"), true);
    ManageColours();
    EXPECT_FALSE(route.IsUsable());
}

} // namespace gorelativexyztest
