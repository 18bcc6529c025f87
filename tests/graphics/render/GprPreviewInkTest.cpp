#include "graphics/render/GprPreviewInk.h"

#include "graphics/render/GprSingleInputForDeviceNFunction.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "tests/graphics/render/InkTestSupport.h"

namespace gprpreviewinktest {

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using inktestsupport::InkTest;

TEST(GprSingleInputForDeviceNFunctionTest, PutsTheInputOnItsColorant) {
    GprSingleInputForDeviceNFunction function(4, 2);
    EXPECT_EQ(1, function.GetInputCount());
    EXPECT_EQ(4, function.GetOutputCount());
    EXPECT_EQ(2, function.GetDomainSize());
    EXPECT_EQ(8, function.GetRangeSize());
    GTable<double> output;
    function.Evaluate(GTable<double>({0.3}), output);
    EXPECT_EQ(std::vector<double>({0, 0, 0.3, 0}),
              std::vector<double>(output.GetElements(), output.GetElements() + 4));
    // A second evaluation into the same table starts from zeros again.
    function.Evaluate(GTable<double>({0.7}), output);
    EXPECT_EQ(0.7, output[2]);
    EXPECT_EQ(0.0, output[0]);
    const GTable<double> range = function.GetRange();
    EXPECT_EQ(1.0, range[5]);
    EXPECT_EQ(0.0, range[3]);
}

class GprPreviewInkTest : public InkTest {};

// A DeviceN colorant without a Separation of its own is painted by the DeviceN space; its
// preview Separation paints (0, t) through the tint transform, sampled at 256 points.
TEST_F(GprPreviewInkTest, DeviceNColorantsPaintThroughTheirSpace) {
    // Cyan and Orange: (c, o) gives C = c, M = 0.5 o.
    GOColorSpaceResource* deviceN = DeviceNWith({"Cyan", "Orange"}, "{ 0.5 mul 0 0 }");
    GprPreviewInk ink(*deviceN, 1);
    EXPECT_EQ(GBuffer("Orange"), ink.GetName());
    EXPECT_EQ(deviceN, ink.GetSpace());
    EXPECT_EQ(1, ink.GetIndex());
    EXPECT_EQ(deviceN, ink.GetSourceSpace());
    EXPECT_FALSE(ink.GetZeroTintMismatch());
    GSharedObject<GOColorSpaceResource> separation = ink.GetSeparationSpace();
    ASSERT_FALSE(separation.IsNull());
    EXPECT_EQ(GOColorSpaceResource::kSeparation, separation->GetType());
    EXPECT_EQ(separation.Get(), ink.GetSeparationSpace().Get()) << "kept";
    auto& special = dynamic_cast<GOSpecialColorSpace&>(*separation.Get());
    EXPECT_EQ(GOColorSpaceResource::kDeviceCMYK, special.GetAlternateSpace()->GetType());
    GSharedObject<GOFunction> tint = special.GetTintTransform();
    for (const double t : {0.0, 0.2, 0.5, 1.0}) {
        GTable<double> out;
        tint->Evaluate(GTable<double>({t}), out);
        ASSERT_EQ(4, out.GetCount());
        EXPECT_NEAR(0, out[0], 1e-6) << t;
        EXPECT_NEAR(0.5 * t, out[1], 1e-4) << t;
    }
}

// A Separation paints itself; one whose zero tint shows gets a linear ramp from the alternate's
// paper to its full tint.
TEST_F(GprPreviewInkTest, SeparationsPreviewThemselvesUnlessZeroTintShows) {
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GprPreviewInk plain(*orange, 0);
    EXPECT_EQ(orange, plain.GetSeparationSpace().Get());

    GOColorSpaceResource* tinted = RampSpot("Tinted", {0.1, 0, 0, 0}, {0.2, 0.6, 0, 0});
    GprPreviewInk shows(*tinted, 0);
    EXPECT_TRUE(shows.GetZeroTintMismatch());
    GSharedObject<GOColorSpaceResource> separation = shows.GetSeparationSpace();
    ASSERT_NE(tinted, separation.Get());
    GSharedObject<GOFunction> tint =
        dynamic_cast<GOSpecialColorSpace&>(*separation.Get()).GetTintTransform();
    const struct {
        double t;
        double c[4];
    } cases[] = {{0, {0, 0, 0, 0}}, {1, {0.2, 0.6, 0, 0}}, {0.5, {0.1, 0.3, 0, 0}}};
    for (const auto& c : cases) {
        GTable<double> out;
        tint->Evaluate(GTable<double>({c.t}), out);
        ASSERT_EQ(4, out.GetCount());
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_NEAR(c.c[i], out[i], 1e-12) << c.t << " component " << i;
    }
}

// The first rule that tells two occurrences apart decides.
TEST_F(GprPreviewInkTest, PreferenceRulesDecideInOrder) {
    GOColorSpaceResource* separation = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOColorSpaceResource* deviceN = DeviceNWith({"Orange", "Green"}, "{ 0 0 }");
    GOColorSpaceResource* withNone = DeviceNWith({"Orange", "None"}, "{ 0 0 }");
    GOColorSpaceResource* shows = RampSpot("Orange", {0.1, 0, 0, 0}, {0, 0.5, 1, 0});
    GOColorSpaceResource* single = DeviceNWith({"Orange"}, "{ 0 0 0 }");
    // A DeviceN colorant whose Colorants name the Separation is painted by that Separation.
    GOColorSpaceResource* viaColorants =
        DeviceNWith({"Orange", "Green"}, "{ 0 0 }", {{"Orange", separation}});
    GOColorSpaceResource* viaOtherColorants =
        DeviceNWith({"Orange", "Green"}, "{ 0 0 }", {{"Orange", CMYKSpot("Orange", 0, 0.5, 1, 0)}});
    const struct {
        const char* name;
        GprPreviewInk a;
        GprPreviewInk b;
        bool aPreferred;
        bool bPreferred;
    } cases[] = {
        {"same space and index", GprPreviewInk(*separation, 0), GprPreviewInk(*separation, 0),
         false, false},
        {"a None colorant loses", GprPreviewInk(*deviceN, 0), GprPreviewInk(*withNone, 0), true,
         false},
        {"a visible zero tint loses", GprPreviewInk(*separation, 0), GprPreviewInk(*shows, 0), true,
         false},
        {"a Separation wins over a DeviceN", GprPreviewInk(*separation, 0),
         GprPreviewInk(*deviceN, 0), true, false},
        {"several inputs win over one", GprPreviewInk(*deviceN, 0), GprPreviewInk(*single, 0), true,
         false},
        {"the same Separation found twice", GprPreviewInk(*separation, 0),
         GprPreviewInk(*viaColorants, 0), false, false},
        {"found outside a DeviceN wins", GprPreviewInk(*separation, 0),
         GprPreviewInk(*viaOtherColorants, 0), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.aPreferred, c.a.IsPreferredTo(c.b));
        EXPECT_EQ(c.bPreferred, c.b.IsPreferredTo(c.a));
    }
    // The colorant found through Colorants is the Separation itself, source the DeviceN.
    GprPreviewInk found(*viaColorants, 0);
    EXPECT_EQ(separation, found.GetSpace());
    EXPECT_EQ(0, found.GetIndex());
    EXPECT_EQ(viaColorants, found.GetSourceSpace());
}

} // namespace gprpreviewinktest
