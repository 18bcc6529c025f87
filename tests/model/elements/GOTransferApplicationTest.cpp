// Transfer functions baked into colours, checked against the arithmetic of the functions used:
// exponential functions x^n (FunctionType 2 from 0 to 1), whose values are worked out here by
// hand.
#include "model/elements/GOTransferApplication.h"

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GCombinedTintWithTransfers.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gotransferapplicationtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

std::vector<double> ToVector(const GTable<double>& table) {
    std::vector<double> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

// Each colour test builds a colour from the spaces and functions made here, lets
// ApplyTransfersToColor change it in place and compares the components with values worked out by
// hand. The factory and the document come from the base fixture. The number passed after the
// transfers is the spot behaviour, which CanApplyTransfers takes as well.
class TransferApplicationTest : public specialspaces::SpecialSpaceFixture {
protected:
    // x to the power n over [0 1].
    GSharedObject<GOFunction> Power(double n) {
        // With C0 = 0 and C1 = 1 the exponential function C0 + x^N * (C1 - C0) is x^N itself:
        // Power(2) gives 0.25 for 0.5.
        return GSharedObject<GOFunction>(Factory().GetFunction(Dict({{"FunctionType", Num(2)},
                                                                     {"Domain", Numbers({0, 1})},
                                                                     {"C0", Numbers({0})},
                                                                     {"C1", Numbers({1})},
                                                                     {"N", Num(n)}})));
    }
    GSharedObject<GOFunction> Identity() {
        return GSharedObject<GOFunction>(Factory().GetFunction(N("Identity")));
    }
    GAArray ICCArray(int32_t n, const GAObject& alternate = GAObject()) {
        // The stream holds the word "profile" and no real ICC profile, so what the tests expect of
        // such a space rests on N and, where given, Alternate.
        GADict dict = Dict({{"N", Num(n)}});
        if (!alternate.IsNull())
            dict.Put(GName("Alternate"), alternate);
        return Arr({N("ICCBased"), Stream(dict, "profile")}, GAObjectImp::kCreateIndirect);
    }
    static std::vector<double> Components(const GOColorSpec& color) {
        GTable<double> components;
        // A colour that has lost its value yields no components, which ExpectNear then reports as
        // a wrong size.
        if (!color.GetValue())
            return {};
        color.GetValue()->GetComponents(components);
        return ToVector(components);
    }
    static void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
        // Guards the indexing below. A failure leaves only this helper, so the calling test goes
        // on with its next check or case.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
    }
};

TEST_F(TransferApplicationTest, DeviceColoursTakeTheTransfersAsTheirSpaceAddsOrSubtractsLight) {
    const GOTransferList square = {Power(2)};
    struct Case {
        const char* name;
        std::function<GOColorSpec()> color;
        GOTransferList transfers;
        std::vector<double> expected;
    };
    // Additive spaces take T(x) directly: the gray 0.3 becomes 0.3^2 = 0.09. In subtractive CMYK
    // the function works on the light left over, 1 - T(1 - x): 0.2 becomes 1 - 0.8^2 = 0.36, 0.5
    // becomes 0.75, and 0 stays 0.
    const std::vector<Case> cases = {
        {"CMYK, one transfer",
         [&] {
             return GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                std::make_unique<GOCMYKValue>(0.2, 0, 0, 0.5));
         },
         square,
         {0.36, 0, 0, 0.75}},
        {"gray, one transfer",
         [&] {
             return GOColorSpec(Factory().GetDeviceGraySpace(), std::make_unique<GOTintValue>(0.3));
         },
         square,
         {0.09}},
        {"RGB, one transfer",
         [&] {
             return GOColorSpec(Factory().GetDeviceRGBSpace(),
                                std::make_unique<GORGBValue>(0.5, 0.2, 0.9));
         },
         square,
         {0.25, 0.04, 0.81}},
        // Gray takes the fourth of four transfers.
        {"gray, four transfers",
         [&] {
             // The first three functions are squares, so taking one of them by mistake would give
             // 0.25 instead of 0.125.
             return GOColorSpec(Factory().GetDeviceGraySpace(), std::make_unique<GOTintValue>(0.5));
         },
         {Power(2), Power(2), Power(2), Power(3)},
         {0.125}},
        // A gray of four ICC components' kind is subtractive: 1 - (1 - 0.4)^2.
        {"four-component ICC, one transfer",
         [&] {
             return GOColorSpec(Space(ICCArray(4)), std::make_unique<GOCMYKValue>(0.4, 1, 0, 0.1));
         },
         square,
         {0.64, 1, 0, 0.19}},
        {"RGB, four transfers",
         [&] {
             // Red, green and blue take the first three functions: 0.5^2, 0.5^3 and, for the null
             // third one, the unchanged 0.25. The fourth has no component to act on.
             return GOColorSpec(Factory().GetDeviceRGBSpace(),
                                std::make_unique<GORGBValue>(0.5, 0.5, 0.25));
         },
         {Power(2), Power(3), GSharedObject<GOFunction>(), Power(2)},
         {0.25, 0.125, 0.25}},
        {"no transfers",
         [&] {
             return GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                std::make_unique<GOCMYKValue>(0.2, 0.3, 0.4, 0.5));
         },
         {},
         {0.2, 0.3, 0.4, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpec color = c.color();
        // Kept for the comparison after the call: in these cases the transfers go into the
        // components, and the space object has to stay the same.
        GOColorSpaceResource* space = color.GetColorSpace();
        ApplyTransfersToColor(color, c.transfers, 0, mDoc);
        EXPECT_EQ(color.GetColorSpace(), space);
        ExpectNear(Components(color), c.expected);
    }
}

TEST_F(TransferApplicationTest, SpecialColoursTransferEachColorant) {
    // With four transfers Cyan takes the first, a spot the fourth: 1 - (1 - 0.4)^2 and
    // 1 - (1 - 0.5)^3.
    GOColorSpaceResource* cyanAndSpot = Space(DNArray({"Cyan", "Gold"}));
    GTable<double> tints{0.4, 0.5};
    GOColorSpec color(cyanAndSpot, std::make_unique<GOColorNValue>(tints));
    // Four different exponents show which function each colorant took: a spot given the second one
    // would come out as 1 - 0.5^5 = 0.96875 and not as 0.875.
    ApplyTransfersToColor(color, {Power(2), Power(5), Power(7), Power(3)}, 0, mDoc);
    EXPECT_EQ(color.GetColorSpace(), cyanAndSpot);
    ExpectNear(Components(color), {0.64, 0.875});

    // A Separation outside behaviour 2 keeps its space: 1 - (1 - 0.5)^2.
    GOColorSpaceResource* gold = Space(SepArray("Gold", N("DeviceCMYK")));
    GOColorSpec separation(gold, std::make_unique<GOTintValue>(0.5));
    ApplyTransfersToColor(separation, {Power(2)}, 1, mDoc);
    EXPECT_EQ(separation.GetColorSpace(), gold);
    ExpectNear(Components(separation), {0.75});
}

TEST_F(TransferApplicationTest, UnderBehaviourTwoASeparationGetsATintTransformThatTransfers) {
    // The alternates: RGB is additive, the tint 1 - t in each component, so T(1 - t) = (1 - t)^2;
    // CMYK is subtractive, the tint transform (0, 0, 0, t), so 1 - T(1 - o) per component.
    struct Case {
        const char* alternate;
        std::function<std::vector<double>(double)> expected;
    };
    const Case cases[] = {
        {"DeviceRGB",
         [](double t) {
             // For t = 0.3 the alternate component is 0.7 and the transferred one 0.7^2 = 0.49.
             const double o = (1 - t) * (1 - t);
             return std::vector<double>{o, o, o};
         }},
        {"DeviceCMYK",
         [](double t) {
             // For t = 0.3 black becomes 1 - 0.7^2 = 0.51; the other inks are 0 and stay so, as 1
             // - T(1) = 0.
             return std::vector<double>{0, 0, 0, 1 - (1 - t) * (1 - t)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternate);
        // The transforms run from the first list at tint 0 to the second at tint 1: white to black
        // in RGB, no ink to full black in CMYK. Tint 0 therefore means no colorant in both.
        GAArray array = Arr({N("Separation"), N("Gold"), N(c.alternate),
                             std::string(c.alternate) == "DeviceRGB"
                                 ? Type2({1, 1, 1}, {0, 0, 0})
                                 : Type2({0, 0, 0, 0}, {0, 0, 0, 1})},
                            GAObjectImp::kCreateIndirect);
        GOColorSpaceResource* gold = Space(array);
        auto* special = dynamic_cast<GOSpecialColorSpace*>(gold);
        ASSERT_NE(special, nullptr);
        // The function itself, before any sampling.
        GCombinedTintWithTransfers combined(*special, {Power(2)});
        EXPECT_EQ(combined.GetInputCount(), 1);
        EXPECT_EQ(combined.GetOutputCount(), int32_t(c.expected(0).size()));
        for (double t : {0.0, 0.3, 1.0}) {
            GTable<double> output;
            combined.Evaluate(GTable<double>{t}, output);
            ExpectNear(ToVector(output), c.expected(t));
        }
        // The colour keeps its tint and gets a new space of that tint transform.
        GOColorSpec color(gold, std::make_unique<GOTintValue>(0.3));
        ApplyTransfersToColor(color, {Power(2)}, 2, mDoc);
        ASSERT_NE(color.GetColorSpace(), nullptr);
        EXPECT_NE(color.GetColorSpace(), gold);
        EXPECT_EQ(color.GetColorSpace()->GetType(), GOColorSpaceResource::kSeparation);
        // The tint stays at 0.3 because the transfer now sits in the new space's tint transform;
        // changing the tint as well would apply it twice.
        ExpectNear(Components(color), {0.3});
        auto* made = dynamic_cast<GOSpecialColorSpace*>(color.GetColorSpace());
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->GetTintTransform().Get(), special->GetTintTransform().Get());
        // The tint 0.5 falls between two samples (0.5 * 255 = 127.5) and so tests the
        // interpolation. For a square over steps of 1/255 that is off by about 4e-06 at most, well
        // within the 1e-4 allowed.
        for (double t : {0.0, 0.5, 1.0}) {
            GTable<double> output;
            made->GetTintTransform()->Evaluate(GTable<double>{t}, output);
            // 256 samples, interpolated linearly.
            const std::vector<double> expected = c.expected(t);
            ASSERT_EQ(output.GetCount(), int32_t(expected.size()));
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(output[int32_t(i)], expected[i], 1e-4) << t;
        }
    }
}

TEST_F(TransferApplicationTest, IndexedColoursBecomeTheirBaseColourFirst) {
    // Palette entry 1 is the gray 0x80.
    GOColorSpaceResource* indexed = Space(Arr(
        {N("Indexed"), N("DeviceGray"), Num(1), GAString(mDoc, GBuffer("\x00\x80", 2), 0)}));
    // Index 1 picks the second palette byte, so the base colour is 128 / 255, about 0.502, and its
    // square about 0.252.
    GOColorSpec color(indexed, std::make_unique<GOIndexedValue>(1));
    ASSERT_NE(color.GetValue(), nullptr);
    ApplyTransfersToColor(color, {Power(2)}, 0, mDoc);
    ASSERT_NE(color.GetColorSpace(), nullptr);
    EXPECT_EQ(color.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    const double gray = 128.0 / 255;
    ExpectNear(Components(color), {gray * gray});
}

TEST_F(TransferApplicationTest, OnlyFunctionsThatAreNoNameChangeAnything) {
    EXPECT_FALSE(HasNonIdentityTransfer({}));
    EXPECT_FALSE(HasNonIdentityTransfer({Identity()}));
    // A null entry counts as no transfer, in keeping with EvaluateTransfer, which hands its input
    // back for a null function.
    EXPECT_FALSE(HasNonIdentityTransfer({GSharedObject<GOFunction>()}));
    // One function other than the identity is enough, even in the last place after three
    // identities.
    EXPECT_TRUE(HasNonIdentityTransfer({Identity(), Identity(), Identity(), Power(2)}));
    EXPECT_DOUBLE_EQ(EvaluateTransfer(nullptr, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(EvaluateTransfer(Power(3).Get(), 0.5), 0.125);
}

TEST_F(TransferApplicationTest, WhichSpacesCanTakeTransfersUnderEachSpotBehaviour) {
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        // One answer for each of the behaviours 0, 1 and 2, in that order. The answers are numbers
        // and not flags, since 2 occurs beside 0 and 1, so they are compared exactly.
        int32_t answers[3];
    };
    const Case cases[] = {
        {"DeviceRGB", [&] { return Factory().GetDeviceRGBSpace(); }, {1, 1, 1}},
        {"DeviceCMYK", [&] { return Factory().GetDeviceCMYKSpace(); }, {1, 1, 1}},
        {"DeviceGray", [&] { return Factory().GetDeviceGraySpace(); }, {1, 1, 1}},
        {"Separation Cyan", [&] { return Space(SepArray("Cyan", N("DeviceCMYK"))); }, {1, 1, 1}},
        {"Separation spot over CMYK", [&] { return Space(SepArray("Gold", N("DeviceCMYK"))); },
         {2, 1, 1}},
        {"Separation spot over Lab",
         [&] {
             // The alternate space matters to this spot only under behaviour 2: over DeviceCMYK
             // and over Lab the answers agree for 0 and 1, and differ (1 against 0) for 2.
             return Space(SepArray(
                 "Gold", Arr({N("Lab"), Dict({{"WhitePoint", Numbers({0.95, 1, 1.09})}})})));
         },
         {2, 1, 0}},
        {"Separation None", [&] { return Space(SepArray("None", N("DeviceCMYK"))); }, {2, 0, 1}},
        {"Separation All", [&] { return Space(SepArray("All", N("DeviceCMYK"))); }, {2, 0, 1}},
        {"DeviceN process", [&] { return Space(DNArray({"Cyan", "Black"})); }, {1, 1, 1}},
        {"DeviceN with a spot", [&] { return Space(DNArray({"Cyan", "Gold"})); }, {0, 0, 0}},
        {"ICCBased RGB", [&] { return Space(ICCArray(3)); }, {1, 1, 1}},
        {"ICCBased over Lab",
         [&] {
             // Three components alone are accepted, as the case before shows; the Lab alternate is
             // what turns the answers to 0.
             return Space(ICCArray(
                 3, Arr({N("Lab"), Dict({{"WhitePoint", Numbers({0.95, 1, 1.09})}})})));
         },
         {0, 0, 0}},
        {"Lab",
         [&] { return Space(Arr({N("Lab"), Dict({{"WhitePoint", Numbers({0.95, 1, 1.09})}})})); },
         {0, 0, 0}},
        {"Indexed over RGB",
         [&] {
             // The highest index is 0, so the palette has a single entry: three bytes for RGB
             // here, one byte for the single tint of the separation in the next case.
             return Space(Arr({N("Indexed"), N("DeviceRGB"), Num(0),
                               GAString(mDoc, GBuffer("abc"), 0)}));
         },
         {1, 1, 1}},
        {"Indexed over a spot",
         [&] {
             // An Indexed space answers as its base does: these are the numbers of the Gold
             // separation over DeviceCMYK, just as the case before has those of DeviceRGB.
             return Space(Arr({N("Indexed"), SepArray("Gold", N("DeviceCMYK")), Num(0),
                               GAString(mDoc, GBuffer("a"), 0)}));
         },
         {2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* space = c.space();
        ASSERT_NE(space, nullptr);
        for (int32_t behaviour = 0; behaviour < 3; ++behaviour)
            EXPECT_EQ(CanApplyTransfers(*space, behaviour), c.answers[behaviour]) << behaviour;
    }
}

} // namespace gotransferapplicationtest
