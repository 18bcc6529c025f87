// DeviceN colours mixed from their inks in relative XYZ, against a model that multiplies the
// relative XYZ values transicc gives for the inks' alternate colours; the cases that leave the
// colour to the tint transform.

#include "graphics/objectcolour/GODeviceNMixing.h"

#include "core/streams/GException.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/resources/GODeviceNSpace.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godevicenmixingtest {

using namespace objectcolourtest;

constexpr double kWhite[3] = {0.9642, 1.0, 0.82491};
// The model's tolerance: 0.002 of a component's range (L* 0..100).
constexpr double kMixTolerance = 0.2;

struct Spot {
    const char* name;
    double l, a, b;
    // The alternate colour at the tint: the tint transform runs from paper white to (l, a, b).
    std::vector<double> At(double tint) const {
        return {100 + tint * (l - 100), tint * a, tint * this->b};
    }
};

const Spot kSpotA = {"SpotA", 60, 50, 20};
const Spot kSpotB = {"SpotB", 70, -40, 30};

class GODeviceNMixingTest : public ObjectColourTest {
protected:
    void SetUp() override {
        ObjectColourTest::SetUp();
        if (!mDocument)
            return;
        ManageColours();
        mA = LabSpot(kSpotA.name, kSpotA.l, kSpotA.a, kSpotA.b);
        mB = LabSpot(kSpotB.name, kSpotB.l, kSpotB.a, kSpotB.b);
        const GADict params(mPdf, GAObjectImp::kCreateDirect);
        params.Put("WhitePoint", Numbers({kWhite[0], kWhite[1], kWhite[2]}));
        params.Put("Range", Numbers({-200, 200, -200, 200}));
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        array.Append(Name("Lab"));
        array.Append(params);
        mLab = Space(array);
    }

    GOColorSpec Colour(GOColorSpaceResource* space, const std::vector<double>& values) {
        GTable<double> table;
        for (double v : values)
            table.Append(v);
        return GOColorSpec(space, std::make_unique<GOColorNValue>(table));
    }
    static GOTintConversionSettings Settings3() {
        GOTintConversionSettings settings;
        settings.mObjectType = 1;
        settings.mColorManaged = true;
        settings.mIntent = 3;
        return settings;
    }
    // Relative XYZ from the D50 XYZ transicc gives.
    static std::vector<double> Relative(const std::vector<double>& xyz) {
        return {xyz[0] / kWhite[0], xyz[1] / kWhite[1], xyz[2] / kWhite[2]};
    }
    // The model: the inks' relative XYZ multiplied, the process part's too, back to Lab.
    static std::vector<double> Model(const std::vector<std::vector<double>>& spotLabs,
                                     const std::vector<double>& process,
                                     const std::string& target = "*Lab",
                                     ToolSpace targetTool = ToolSpace::kLab, int targetIntent = 1) {
        std::vector<double> mix = {1, 1, 1};
        auto multiply = [&mix](const std::vector<double>& xyz) {
            const std::vector<double> relative = Relative(xyz);
            for (size_t i = 0; i < 3; ++i)
                mix[i] *= relative[i];
        };
        if (!spotLabs.empty()) {
            const auto xyz =
                Transicc("*Lab", ToolSpace::kLab, "*XYZ", ToolSpace::kXYZ, 1, false, spotLabs);
            if (xyz.size() != spotLabs.size())
                return {};
            for (const auto& v : xyz)
                multiply(v);
        }
        if (!process.empty()) {
            const auto xyz = Transicc(kCMYKProfile, ToolSpace::kCMYK, "*XYZ", ToolSpace::kXYZ, 1,
                                      false, {process});
            if (xyz.size() != 1)
                return {};
            multiply(xyz[0]);
        }
        const auto out = Transicc("*XYZ", ToolSpace::kXYZ, target, targetTool, targetIntent, false,
                                  {{mix[0] * kWhite[0], mix[1] * kWhite[1], mix[2] * kWhite[2]}});
        return out.size() == 1 ? out[0] : std::vector<double>();
    }

    GOColorSpaceResource* mA = nullptr;
    GOColorSpaceResource* mB = nullptr;
    GOColorSpaceResource* mLab = nullptr;
};

TEST_F(GODeviceNMixingTest, InksMixInRelativeXYZ) {
    GOColorSpaceResource* twoSpots = DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    GOColorSpaceResource* spotAndBlack = DeviceN({"SpotA", "Black"}, {{"SpotA", mA}});
    GOColorSpaceResource* threeInks =
        DeviceN({"Cyan", "SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        std::vector<double> tints;
        std::vector<std::vector<double>> spotLabs;
        std::vector<double> process;
    } const cases[] = {
        {"two spots", twoSpots, {0.5, 0.8}, {kSpotA.At(0.5), kSpotB.At(0.8)}, {}},
        {"a spot and black", spotAndBlack, {0.5, 0.3}, {kSpotA.At(0.5)}, {0, 0, 0, 0.3}},
        {"cyan and two spots",
         threeInks,
         {0.4, 0.3, 0.6},
         {kSpotA.At(0.3), kSpotB.At(0.6)},
         {0.4, 0, 0, 0}},
        {"a spot alone, the other at 0", twoSpots, {0.5, 0}, {kSpotA.At(0.5)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> expected = Model(c.spotLabs, c.process);
        ASSERT_EQ(expected.size(), 3u) << "transicc";
        GAutoPtr<GOColorSpec> out;
        bool changed = false;
        ConvertDeviceNByMixing(out, changed, Colour(c.space, c.tints), *mLab, Settings3());
        ASSERT_NE(out.Get(), nullptr);
        EXPECT_TRUE(changed);
        EXPECT_EQ(out->GetColorSpace(), mLab);
        const std::vector<double> actual = ComponentsOf(*out);
        ASSERT_EQ(actual.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(expected[i], actual[i], kMixTolerance) << "component " << i;

        // The colour spec conversion takes the same route.
        GAutoPtr<GOColorSpec> converted;
        bool convertedChanged = false;
        ConvertTintValueImp(converted, convertedChanged, Colour(c.space, c.tints), *mLab,
                            Settings3());
        ASSERT_NE(converted.Get(), nullptr);
        EXPECT_TRUE(convertedChanged);
        const std::vector<double> again = ComponentsOf(*converted);
        ASSERT_EQ(again.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], again[i], 1e-9) << "component " << i;
    }
}

// The mix into managed device colours: the model's relative XYZ through the working profile, as
// transicc converts it (the destination profile's own intent).
TEST_F(GODeviceNMixingTest, InksMixIntoDeviceColours) {
    GOColorSpaceResource* twoSpots = DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    GOColorSpaceResource* spotAndBlack = DeviceN({"SpotA", "Black"}, {{"SpotA", mA}});
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        std::vector<double> tints;
        std::vector<std::vector<double>> spotLabs;
        std::vector<double> process;
        GOColorSpaceResource* target;
        std::string profile;
        ToolSpace tool;
        int intent;
    } const cases[] = {
        {"two light spots into RGB",
         twoSpots,
         {0.05, 0.1},
         {kSpotA.At(0.05), kSpotB.At(0.1)},
         {},
         DeviceSpace("DeviceRGB"),
         kRGBProfile,
         ToolSpace::kRGB,
         0},
        {"two spots into RGB",
         twoSpots,
         {0.5, 0.8},
         {kSpotA.At(0.5), kSpotB.At(0.8)},
         {},
         DeviceSpace("DeviceRGB"),
         kRGBProfile,
         ToolSpace::kRGB,
         0},
        {"a spot and black into CMYK",
         spotAndBlack,
         {0.5, 0.3},
         {kSpotA.At(0.5)},
         {0, 0, 0, 0.3},
         DeviceSpace("DeviceCMYK"),
         kCMYKProfile,
         ToolSpace::kCMYK,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> expected =
            Model(c.spotLabs, c.process, c.profile, c.tool, c.intent);
        ASSERT_FALSE(expected.empty()) << "transicc";
        GAutoPtr<GOColorSpec> out;
        bool changed = false;
        ConvertDeviceNByMixing(out, changed, Colour(c.space, c.tints), *c.target, Settings3());
        ASSERT_NE(out.Get(), nullptr);
        EXPECT_TRUE(changed);
        const std::vector<double> actual = ComponentsOf(*out);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(expected[i], actual[i], 0.002) << "component " << i;
    }
}

// One inked colorant converts through its own Separation space: its tint transform's colour.
TEST_F(GODeviceNMixingTest, OneInkThroughItsSeparation) {
    GOColorSpaceResource* twoSpots = DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    GAutoPtr<GOColorSpec> out;
    bool changed = false;
    ConvertDeviceNByMixing(out, changed, Colour(twoSpots, {0, 0.25}), *mLab, Settings3());
    ASSERT_NE(out.Get(), nullptr);
    const std::vector<double> expected = kSpotB.At(0.25);
    const std::vector<double> actual = ComponentsOf(*out);
    ASSERT_EQ(actual.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(expected[i], actual[i], 0.05) << "component " << i;
}

TEST_F(GODeviceNMixingTest, ColoursLeftToTheTintTransform) {
    struct Case {
        const char* name;
        GOColorSpaceResource* space;
        std::vector<double> tints;
    } const cases[] = {
        {"no attributes", DeviceN({"SpotA", "SpotB"}, {}, false), {0.5, 0.5}},
        {"an All colorant", DeviceN({"SpotA", "All"}, {{"SpotA", mA}}), {0.5, 0.5}},
        {"process colorants only", DeviceN({"Cyan", "Black"}, {}), {0.5, 0.5}},
        {"a spot without its Separation", DeviceN({"SpotA", "SpotC"}, {{"SpotA", mA}}), {0.5, 0.5}},
        {"the one inked spot without its Separation",
         DeviceN({"SpotA", "SpotC"}, {{"SpotA", mA}}),
         {0, 0.5}},
        {"no ink", DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}}), {0, 0}},
        {"a Colorants entry that is no Separation",
         DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", DeviceSpace("DeviceGray")}}),
         {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAutoPtr<GOColorSpec> out;
        bool changed = true;
        ConvertDeviceNByMixing(out, changed, Colour(c.space, c.tints), *mLab, Settings3());
        EXPECT_EQ(out.Get(), nullptr);
        EXPECT_FALSE(changed);
    }
    // The colour spec conversion then uses the tint transform (here: the first tint on black).
    Unmanaged();
    GOColorSpaceResource* missing = DeviceN({"SpotA", "SpotC"}, {{"SpotA", mA}});
    GAutoPtr<GOColorSpec> out;
    bool changed = false;
    GOTintConversionSettings device;
    device.mObjectType = 1;
    ConvertTintValueImp(out, changed, Colour(missing, {0.4, 0.5}), *DeviceSpace("DeviceCMYK"),
                        device);
    ASSERT_NE(out.Get(), nullptr);
    EXPECT_TRUE(changed);
    const std::vector<double> cmyk = ComponentsOf(*out);
    ASSERT_EQ(cmyk.size(), 4u);
    EXPECT_NEAR(cmyk[0], 0, 1e-9);
    EXPECT_NEAR(cmyk[3], 0.4, 1e-9);
}

// What a conversion of the colour gives with the plans kept with the spaces or without: the
// components (none when there is no colour) and whether the colour changed.
struct Converted {
    std::vector<double> components;
    bool changed = false;
    // The error the conversion raised, 0 for none.
    int32_t error = 0;
};

// Puts the kept plans and their gated checks back on however a test ends.
struct KeptPlansScope {
    ~KeptPlansScope() {
        SetKeptDeviceNMixingPlans(true);
        SetGatedDeviceNMixingPlanChecks(true);
    }
};

class GODeviceNKeptMixingTest : public GODeviceNMixingTest {
protected:
    // gated: the kept plan checked again only after an edit of its document (the default), else
    // before every colour.
    Converted Convert(GOColorSpaceResource* space, const std::vector<double>& tints,
                      GOColorSpaceResource& target, bool kept, bool gated = true) {
        SetKeptDeviceNMixingPlans(kept);
        SetGatedDeviceNMixingPlanChecks(gated);
        Converted result;
        GAutoPtr<GOColorSpec> out;
        try {
            ConvertTintValueImp(out, result.changed, Colour(space, tints), target, Settings3());
        } catch (const GException& e) {
            result.error = e.GetErrorId();
            return result;
        }
        if (out.Get())
            result.components = ComponentsOf(*out);
        return result;
    }
    // The colour through the kept plan is the general way's, to the bit: with the plan as it was
    // kept (made now or before), checked before the colour, then found current, then used
    // unchecked.
    void ExpectSameWays(GOColorSpaceResource* space, const std::vector<double>& tints,
                        GOColorSpaceResource& target) {
        // The plan as kept meets the changes before the general way runs.
        const Converted asKept = Convert(space, tints, target, true);
        const Converted general = Convert(space, tints, target, false);
        static const char* const kRounds[] = {"plan as kept", "plan checked before the colour",
                                              "plan found current", "plan kept unchecked"};
        for (int32_t round = 0; round < 4; ++round) {
            SCOPED_TRACE(kRounds[round]);
            const Converted kept =
                round == 0 ? asKept : Convert(space, tints, target, true, round != 1);
            EXPECT_EQ(general.error, kept.error);
            EXPECT_EQ(general.changed, kept.changed);
            ASSERT_EQ(general.components.size(), kept.components.size());
            for (size_t i = 0; i < kept.components.size(); ++i)
                EXPECT_EQ(general.components[i], kept.components[i]) << "component " << i;
        }
    }

    KeptPlansScope mPlans;
};

TEST_F(GODeviceNKeptMixingTest, KeptPlansGiveTheColoursOfTheGeneralWay) {
    GOColorSpaceResource* cmykSpot = CMYKSpot("SpotC", 0.1, 0.7, 0.2, 0.05);
    GOColorSpaceResource* twoSpots = DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    GOColorSpaceResource* spotAndBlack = DeviceN({"SpotA", "Black"}, {{"SpotA", mA}});
    GOColorSpaceResource* threeInks =
        DeviceN({"Cyan", "SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    GOColorSpaceResource* labAndCMYKSpots =
        DeviceN({"SpotA", "SpotC", "Yellow"}, {{"SpotA", mA}, {"SpotC", cmykSpot}});
    GOColorSpaceResource* missingSpot = DeviceN({"SpotA", "SpotD"}, {{"SpotA", mA}});
    // Beyond the a* and b* ranges of its Lab space: the engine limits the colour to them.
    GOColorSpaceResource* vivid = LabSpot("SpotE", 50, 160, -150);
    GOColorSpaceResource* vividAndSpot =
        DeviceN({"SpotE", "SpotB"}, {{"SpotE", vivid}, {"SpotB", mB}});
    struct Space {
        const char* name;
        GOColorSpaceResource* space;
        std::vector<std::vector<double>> tints;
    } const spaces[] = {
        {"two spots", twoSpots, {{0.5, 0.8}, {0.05, 0.1}, {1, 1}, {0, 0.25}, {0, 0}}},
        {"a spot and black", spotAndBlack, {{0.5, 0.3}, {0.9, 0}, {0, 0.7}}},
        {"cyan and two spots", threeInks, {{0.4, 0.3, 0.6}, {0.2, 0, 0.9}}},
        {"a Lab spot, a CMYK spot and yellow", labAndCMYKSpots, {{0.3, 0.6, 0.2}, {0, 0.5, 0.5}}},
        {"a spot without its Separation", missingSpot, {{0.5, 0.5}, {0.5, 0}}},
        {"a spot beyond its Lab ranges", vividAndSpot, {{1, 0.2}, {0.9, 0.5}}},
    };
    GOColorSpaceResource* const targets[] = {mLab, DeviceSpace("DeviceRGB"),
                                             DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceGray")};
    for (const bool managed : {true, false}) {
        SCOPED_TRACE(managed ? "managed" : "unmanaged");
        if (managed)
            ManageColours();
        else
            Unmanaged();
        for (GOColorSpaceResource* target : targets) {
            SCOPED_TRACE(target->GetType());
            for (const Space& s : spaces) {
                SCOPED_TRACE(s.name);
                for (const std::vector<double>& tints : s.tints)
                    ExpectSameWays(s.space, tints, *target);
            }
        }
    }
}

// A kept plan answers only for the space as it was made from: changed names, colorant
// definitions and colour settings give the colours the general way gives for the space as it is.
TEST_F(GODeviceNKeptMixingTest, KeptPlansFollowTheSpace) {
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* space = DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    auto& deviceN = static_cast<GOSpecialColorSpace&>(*space);
    GOColorSpaceResource* spotC = LabSpot("SpotC", 40, 10, -50);
    // Another array of the space's document with the names the other way round, made before
    // the plan: the space given it meets no edit.
    const GAArray swapped(mPdf, GAObjectImp::kCreateIndirect);
    swapped.Append(Name("DeviceN"));
    const GAArray swappedNames(mPdf, GAObjectImp::kCreateDirect);
    swappedNames.Append(Name("SpotB"));
    swappedNames.Append(Name("SpotA"));
    swapped.Append(swappedNames);
    swapped.Append(Name("DeviceCMYK"));
    swapped.Append(GAArray(space->GetPDFObject()).Get(3));
    const GADict swappedAttributes(mPdf, GAObjectImp::kCreateDirect);
    const GADict swappedColorants(mPdf, GAObjectImp::kCreateDirect);
    swappedColorants.Put("SpotA", mA->GetPDFObject());
    swappedColorants.Put("SpotB", mB->GetPDFObject());
    swappedAttributes.Put("Colorants", swappedColorants);
    swapped.Append(swappedAttributes);
    const std::vector<double> tints = {0.3, 0.8};
    const Converted before = Convert(space, tints, *rgb, true);
    ASSERT_EQ(before.components.size(), 3u);
    struct Step {
        const char* name;
        std::function<void()> change;
    } const steps[] = {
        {"the space given another array", [&] { space->ReplacePDFObject(swapped); }},
        {"a colorant's tint transform replaced",
         [&] {
             auto& other = static_cast<GOSpecialColorSpace&>(*LabSpot("SpotX", 30, 0, 60));
             static_cast<GOSpecialColorSpace&>(*mA).SetTintTransform(
                 other.GetTintTransform().Get());
         }},
        {"names swapped through the space",
         [&] {
             deviceN.SetColorantNames(GTable<GBuffer>{GBuffer("SpotB"), GBuffer("SpotA")});
         }},
        {"a name changed in the names array",
         [&] { GAArray(space->GetPDFObject()).GetArray(1).Put(1, Name("SpotC")); }},
        {"a colorant definition added to the definitions",
         [&] { GADict(space->GetDeviceNColorants()).Put("SpotC", spotC->GetPDFObject()); }},
        {"a colorant definition replaced under its name",
         [&] {
             GADict(space->GetDeviceNColorants())
                 .Put("SpotC", LabSpot("SpotC", 20, -60, 10)->GetPDFObject());
         }},
        {"the ranges of a colorant's Lab alternate narrowed in place",
         [&] {
             const GOColorSpaceResource* lab =
                 static_cast<GOSpecialColorSpace&>(*deviceN.GetColorantSpace(GBuffer("SpotC")))
                     .GetAlternateSpace()
                     .Get();
             GADict(GAArray(lab->GetPDFObject()).Get(1)).Put("Range", Numbers({-5, 5, -5, 5}));
         }},
        {"a colorant definition removed", [&] { space->RemoveDeviceNColorant(GBuffer("SpotB")); }},
        {"colour management off", [&] { Unmanaged(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // A colour of the first ink alone finds the plan current after the change, not yet the
        // second colorant, which the colour of both inks meets then.
        const Converted first = Convert(space, {tints[0], 0}, *rgb, true);
        ExpectSameWays(space, tints, *rgb);
        const Converted general = Convert(space, {tints[0], 0}, *rgb, false);
        EXPECT_EQ(general.components, first.components);
        EXPECT_EQ(general.error, first.error);
    }
    const Converted after = Convert(space, tints, *rgb, true);
    EXPECT_NE(before.components, after.components);
}

// A document's containers hold the in-memory objects of another document as they are, whose
// edits count in that document alone: a kept plan follows edits of such definitions, and of
// the definitions of a colorant held in them, all the same.
TEST_F(GODeviceNKeptMixingTest, KeptPlansFollowObjectsOfAnotherDocument) {
    GODocument other(true);
    const GADoc pdf = other.GetPDFDoc();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const GAArray made(
        GOObjectFactory::CreateSeparationSpace(pdf, GBuffer("SpotC"), 0.1, 0.7, 0.2, 0.05)
            ->GetPDFObject());
    const GAArray separation(pdf, GAObjectImp::kCreateInline);
    for (int32_t i = 0; i < made.GetCount(); ++i)
        separation.Append(made.Get(i));
    GOColorSpaceResource* space = DeviceN({"SpotA", "SpotC"}, {{"SpotA", mA}});
    auto& deviceN = static_cast<GOSpecialColorSpace&>(*space);
    GADict(space->GetDeviceNColorants()).Put("SpotC", separation);
    const GADict colorants(pdf, GAObjectImp::kCreateInline);
    colorants.Put("SpotA", mA->GetPDFObject());
    colorants.Put("SpotC", separation);
    const std::vector<double> tints = {0.4, 0.7};
    ExpectSameWays(space, tints, *rgb);
    struct Step {
        const char* name;
        std::function<void()> change;
        // Whether the step changes the colour.
        bool recolours;
    } const steps[] = {
        {"the tint transform of a colorant of the other document replaced",
         [&] {
             auto& spot =
                 static_cast<GOSpecialColorSpace&>(*deviceN.GetColorantSpace(GBuffer("SpotC")));
             auto& replacement =
                 static_cast<GOSpecialColorSpace&>(*GOObjectFactory::CreateSeparationSpace(
                     pdf, GBuffer("SpotC"), 0.6, 0.1, 0.9, 0.2));
             spot.SetTintTransform(replacement.GetTintTransform().Get());
         },
         true},
        {"the definitions given as definitions of the other document",
         [&] { GADict(GAArray(space->GetPDFObject()).Get(4)).Put("Colorants", colorants); }, false},
        {"a colorant definition replaced in definitions of the other document",
         [&] { colorants.Put("SpotA", mB->GetPDFObject()); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const Converted before = Convert(space, tints, *rgb, true);
        step.change();
        ExpectSameWays(space, tints, *rgb);
        if (step.recolours)
            EXPECT_NE(before.components, Convert(space, tints, *rgb, true).components);
    }
}

// The parameters of a Lab space (its dictionary, or an array in it) may be objects of another
// document, whose edits count in that document alone: a kept plan follows such parameters of a
// colorant's alternate and of the target edited in place all the same.
TEST_F(GODeviceNKeptMixingTest, KeptPlansFollowLabParametersOfAnotherDocument) {
    GODocument other(true);
    const GADoc pdf = other.GetPDFDoc();
    auto numbers = [&pdf](std::initializer_list<double> values) {
        const GAArray array(pdf, GAObjectImp::kCreateInline);
        for (const double v : values)
            array.Append(GANumber(pdf, v, GAObjectImp::kCreateDirect));
        return array;
    };
    // [/Lab params] of the tests' document over the parameters given.
    auto lab = [this](const GAObject& params) {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("Lab"));
        array.Append(params);
        return Space(array);
    };
    const GADict alternateParams(pdf, GAObjectImp::kCreateInline);
    alternateParams.Put("WhitePoint", numbers({kWhite[0], kWhite[1], kWhite[2]}));
    alternateParams.Put("Range", numbers({-128, 127, -128, 127}));
    const GAArray white = numbers({kWhite[0], kWhite[1], kWhite[2]});
    const GADict ownParams(mPdf, GAObjectImp::kCreateDirect);
    ownParams.Put("WhitePoint", white);
    GOFunction* tint =
        static_cast<GOSpecialColorSpace&>(*LabSpot("SpotT", 40, 10, -50)).GetTintTransform().Get();
    GOColorSpaceResource* spotC = GOObjectFactory::CreateSeparationSpaceWithTint(
        mPdf, GBuffer("SpotC"), *tint, *lab(alternateParams));
    GOColorSpaceResource* spotD = GOObjectFactory::CreateSeparationSpaceWithTint(
        mPdf, GBuffer("SpotD"), *tint, *lab(ownParams));
    GOColorSpaceResource* space = DeviceN({"SpotA", "SpotC"}, {{"SpotA", mA}, {"SpotC", spotC}});
    GOColorSpaceResource* withOwn = DeviceN({"SpotD", "SpotB"}, {{"SpotD", spotD}, {"SpotB", mB}});
    const GADict targetParams(pdf, GAObjectImp::kCreateInline);
    targetParams.Put("WhitePoint", numbers({kWhite[0], kWhite[1], kWhite[2]}));
    GOColorSpaceResource* target = lab(targetParams);
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const std::vector<double> tints = {0.4, 0.7};
    struct Step {
        const char* name;
        GOColorSpaceResource* space;
        GOColorSpaceResource* target;
        std::function<void()> change;
    } const steps[] = {
        {"the white point of a colorant's alternate edited in place", space, rgb,
         [&] {
             alternateParams.Put("WhitePoint", numbers({0.9505, 1.0, 1.089}));
         }},
        {"the ranges of a colorant's alternate narrowed in place", space, rgb,
         [&] {
             alternateParams.Put("Range", numbers({-5, 5, -5, 5}));
         }},
        {"a white point array of the other document edited in place", withOwn, rgb,
         [&] {
             white.Put(0, GANumber(pdf, 0.9505, GAObjectImp::kCreateDirect));
             white.Put(2, GANumber(pdf, 1.089, GAObjectImp::kCreateDirect));
         }},
        {"the white point of the target edited in place", space, target,
         [&] {
             targetParams.Put("WhitePoint", numbers({0.9505, 1.0, 1.089}));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ExpectSameWays(step.space, tints, *step.target);
        const Converted before = Convert(step.space, tints, *step.target, true);
        ASSERT_EQ(before.components.size(), 3u);
        step.change();
        ExpectSameWays(step.space, tints, *step.target);
        EXPECT_NE(before.components, Convert(step.space, tints, *step.target, true).components);
    }
}

// A kept plan follows the target space too: a Lab target given another white point in place
// gets the colours the general way gives for it.
TEST_F(GODeviceNKeptMixingTest, KeptPlansFollowTheTarget) {
    GOColorSpaceResource* space = DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    const std::vector<double> tints = {0.6, 0.4};
    const Converted before = Convert(space, tints, *mLab, true);
    ASSERT_EQ(before.components.size(), 3u);
    mLab->SetWhitePoint(0.9505, 1.0, 1.089);
    ExpectSameWays(space, tints, *mLab);
    EXPECT_NE(before.components, Convert(space, tints, *mLab, true).components);
}

// A plan keeps the target of another document it converted into past that document's end:
// the colours that follow, into another target, and the end of the space's own document free
// it without touching what the other document freed.
TEST_F(GODeviceNKeptMixingTest, PlansOutliveTheDocumentOfTheirTarget) {
    GOColorSpaceResource* space = DeviceN({"SpotA", "SpotB"}, {{"SpotA", mA}, {"SpotB", mB}});
    const std::vector<double> tints = {0.6, 0.4};
    {
        GODocument other(true);
        const GADoc pdf = other.GetPDFDoc();
        const GADict params(pdf, GAObjectImp::kCreateDirect);
        const GAArray white(pdf, GAObjectImp::kCreateDirect);
        for (const double v : kWhite)
            white.Append(GANumber(pdf, v, GAObjectImp::kCreateDirect));
        params.Put("WhitePoint", white);
        const GAArray array(pdf, GAObjectImp::kCreateIndirect);
        array.Append(GAName(pdf, GBuffer("Lab"), GAObjectImp::kCreateDirect));
        array.Append(params);
        GOColorSpaceResource* target =
            GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
        EXPECT_EQ(Convert(space, tints, *target, true).components.size(), 3u);
    }
    ExpectSameWays(space, tints, *mLab);
    ExpectSameWays(space, tints, *DeviceSpace("DeviceRGB"));
}

// The plan made for the first colour serves the colours that follow, also when the names, the
// attributes and the colorant definitions are indirect objects of the document.
TEST_F(GODeviceNKeptMixingTest, OnePlanServesTheColoursThatFollow) {
    const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
    array.Append(Name("DeviceN"));
    const GAArray names(mPdf, GAObjectImp::kCreateIndirect);
    names.Append(Name("SpotA"));
    names.Append(Name("SpotB"));
    array.Append(names);
    array.Append(Name("DeviceCMYK"));
    array.Append(
        GOObjectFactory::CreateCalculatorFunction(mPdf, 2, 4, GBuffer("{ pop 0 0 0 4 -1 roll }"))
            ->GetPDFObject());
    const GADict attributes(mPdf, GAObjectImp::kCreateIndirect);
    const GADict colorants(mPdf, GAObjectImp::kCreateIndirect);
    colorants.Put("SpotA", mA->GetPDFObject());
    colorants.Put("SpotB", mB->GetPDFObject());
    attributes.Put("Colorants", colorants);
    array.Append(attributes);
    GOColorSpaceResource* space = Space(array);
    auto& deviceN = dynamic_cast<GODeviceNSpace&>(*space);
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    ExpectSameWays(space, {0.3, 0.8}, *rgb);
    const GODeviceNSpace::Derived* plan = deviceN.GetDerived();
    ASSERT_NE(plan, nullptr);
    for (const double tint : {0.1, 0.5, 0.9}) {
        ExpectSameWays(space, {tint, 1 - tint}, *rgb);
        EXPECT_EQ(deviceN.GetDerived(), plan);
    }
}

} // namespace godevicenmixingtest
