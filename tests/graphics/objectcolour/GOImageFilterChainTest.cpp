// The filter chain, the channel remap filter, the palette lookup and None-removing functions,
// the special-to-alternate filter and the DeviceN-to-spot filter, by the worked cases of their
// rules.

#include "graphics/objectcolour/GOImageFilterChain.h"
#include "graphics/objectcolour/GODeviceNToSpotFilter.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOIndexedSpaceLookupFunction.h"
#include "graphics/objectcolour/GONoneComponentRemover.h"
#include "graphics/objectcolour/GOSpecialCSToAltCSFilter.h"
#include "graphics/objectcolour/GOVRemapChannelFilter.h"
#include "model/GOException.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/objects/GAString.h"
#include "tests/graphics/objectcolour/ImageFilterTestSupport.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagefilterchaintest {

using namespace objectcolourtest;
using namespace imagefiltertest;
using GOColorSupport::Private::GODeviceNToSpotFilter;
using imagefilterstandins::InvertFilter;

// The tests build colour spaces as PDF arrays, feed literal samples to a filter through Pixels,
// drain it with ReadAll and compare the flat list of components that comes out. Samples are
// interleaved, one pixel after another, so a result holds pixels times output components. Filters
// settle their channel mapping from the spaces, so several tests check modes and indices before
// any sample is read. Palette lookup and None removal are functions rather than filters and are
// evaluated one input table at a time.
class GOImageFilterChainTest : public ObjectColourTest {
protected:
    // [/DeviceN [names] /DeviceCMYK {tint}] without attributes; the tint program is given.
    GOColorSpaceResource* PlainDeviceN(std::initializer_list<const char*> names,
                                       const char* program) {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("DeviceN"));
        const GAArray list(mPdf, GAObjectImp::kCreateDirect);
        for (const char* n : names)
            list.Append(Name(n));
        array.Append(list);
        array.Append(Name("DeviceCMYK"));
        // The function takes one input per name and gives four outputs, so the program must use up
        // one operand per name and leave C, M, Y and K. With three names, "pop pop 0 0 0 4 -1
        // roll" discards the last two tints and rolls the first to the top, giving (0, 0, 0,
        // first). With four names, "{ }" passes the tints through as CMYK.
        array.Append(GOObjectFactory::CreateCalculatorFunction(mPdf, int32_t(names.size()), 4,
                                                               GBuffer(program))
                         ->GetPDFObject());
        return Space(array);
    }
    // Builds the value side of a remap entry. A non-negative index names a target channel; the
    // tests pair kAllColorants with a space, whose colorants then receive the ink, and leave the
    // space null otherwise.
    GOColorantRef Ref(int32_t index, const char* name, GOColorSpaceResource* space = nullptr) {
        GOColorantRef ref;
        ref.mIndex = index;
        ref.mName = GBuffer(name);
        ref.mSpace = space;
        return ref;
    }
};

TEST_F(GOImageFilterChainTest, AChainDeliversItsLastFilterAndFeedsItsFirst) {
    auto first = std::make_unique<InvertFilter>();
    auto second = std::make_unique<InvertFilter>();
    // The second filter passes samples through but reports another space. The values therefore
    // show that the first filter ran, 0.25 to 0.75 and 1 to 0, while the space shows that the last
    // one answers for the chain.
    second->mInvert = false;
    second->mSpace = DeviceSpace("DeviceCMYK");
    GOImageFilterChain chain(std::move(first));
    chain.Append(std::move(second));
    chain.SetUpstream(Pixels(DeviceSpace("DeviceGray"), 1, {0.25, 1}));
    EXPECT_EQ(chain.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    EXPECT_TRUE(chain.CanFilterPalette());
    // Cloned before the first read, so draining the original would show up as missing pixels in
    // the copy if the two shared an upstream.
    const std::unique_ptr<GOImageFilter> copy = chain.Clone();
    EXPECT_EQ(ReadAll(chain), (std::vector<double>{0.75, 0}));
    // The copy holds every filter and reads from its own copy of the upstream.
    EXPECT_EQ(copy->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    EXPECT_EQ(ReadAll(*copy), (std::vector<double>{0.75, 0}));
    // With no filter in it the chain has nothing to ask for a component count, and it throws
    // instead of answering zero.
    GOImageFilterChain empty(nullptr);
    EXPECT_THROW(empty.GetComponentCount(), GOSimpleException);
}

TEST_F(GOImageFilterChainTest, RemapMovesDropsAndCombinesChannels) {
    GOColorSpaceResource* source =
        PlainDeviceN({"A", "B", "C", "D"}, "{ pop pop pop 0 0 0 4 -1 roll }");
    GOColorSpaceResource* target = PlainDeviceN({"X", "A", "Y"}, "{ pop pop 0 0 0 4 -1 roll }");
    GOChannelRemapTable remap;
    remap.Set(GBuffer("B"), Ref(0, "X"));
    remap.Set(GBuffer("C"), Ref(0, "X"));
    // D is dropped on purpose by kNoColorant. A has no entry at all and is matched by its name in
    // the target.
    remap.Set(GBuffer("D"), Ref(GOColorantRef::kNoColorant, ""));
    GOVRemapChannelFilter filter(*source, remap, *target);
    EXPECT_EQ(filter.GetMode(0), GOVRemapChannelFilter::kMove);
    // A moves from source channel 0 to target channel 1, so a match by position would fail here.
    EXPECT_EQ(filter.GetTargetIndex(0), 1);
    EXPECT_EQ(filter.GetTargetIndex(1), 0);
    EXPECT_EQ(filter.GetMode(3), GOVRemapChannelFilter::kDrop);
    // The second pixel is A and D at full ink with B and C at 0, which gives X = 0, A = 1, Y = 0.
    // D's 0.9 and 1 appear nowhere in the output.
    filter.SetUpstream(Pixels(source, 4, {0.2, 0.5, 0.5, 0.9, 1, 0, 0, 1}));
    EXPECT_EQ(filter.GetComponentCount(), 3);
    const std::vector<double> got = ReadAll(filter);
    // B and C both land on X: 1 - 0.5 x 0.5; Y is fed by nothing.
    const std::vector<double> expected = {0.75, 0.2, 0, 0, 1, 0};
    // A fatal check, since the loop indexes expected by the size of got and would run past its end
    // if more came out.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
}

TEST_F(GOImageFilterChainTest,
       RemapWithoutTargetDropsTheChannelAndProcessTargetsComeFromTheFirstEntry) {
    GOColorSpaceResource* source = PlainDeviceN({"Lost", "P", "Q"}, "{ pop pop 0 0 0 4 -1 roll }");
    GOColorSpaceResource* target = PlainDeviceN({"Cyan", "Magenta", "Yellow", "Black"}, "{ }");
    GOColorSpaceResource* first = PlainDeviceN({"Cyan", "Magenta", "Yellow", "Black"}, "{ }");
    GOColorSpaceResource* second = PlainDeviceN({"Black", "Yellow", "Magenta", "Cyan"}, "{ }");
    GOChannelRemapTable remap;
    remap.Set(GBuffer("P"), Ref(GOColorantRef::kAllColorants, "", first));
    // Q's space lists the same colorants in reverse. Had the process targets been taken from it,
    // they would be 3, 2, 1, 0.
    remap.Set(GBuffer("Q"), Ref(GOColorantRef::kAllColorants, "", second));
    GOVRemapChannelFilter filter(*source, remap, *target);
    // Lost has neither an entry nor a namesake in the target, so its index is -1 and its 0.7 below
    // reaches no output channel.
    EXPECT_EQ(filter.GetTargetIndex(0), -1);
    EXPECT_EQ(filter.GetMode(1), GOVRemapChannelFilter::kColorToProcess);
    EXPECT_EQ(ToVector(filter.GetProcessTargets()), (std::vector<int32_t>{0, 1, 2, 3}));
    // Only P inked: the tint transform puts the first colorant on black, so P gives nothing.
    filter.SetUpstream(Pixels(source, 3, {0.7, 0, 0}));
    const std::vector<double> got = ReadAll(filter);
    ASSERT_EQ(got.size(), 4u);
    for (double v : got)
        EXPECT_NEAR(v, 0, 1e-9);
}

TEST_F(GOImageFilterChainTest, RemapTurnsASpotWithItsOwnSpaceIntoProcessColours) {
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    // The colorant dictionary gives Orange a space of its own, so its tint can be converted alone.
    // That is what makes the mode kTintToProcess instead of the kColorToProcess of a colorant
    // without one.
    GOColorSpaceResource* source = DeviceN({"Orange", "None"}, {{"Orange", orange}});
    GOColorSpaceResource* process = PlainDeviceN({"Cyan", "Magenta", "Yellow", "Black"}, "{ }");
    // The target lists the process colorants in another order.
    GOColorSpaceResource* target = PlainDeviceN({"Black", "Cyan", "Magenta", "Yellow"}, "{ }");
    GOChannelRemapTable remap;
    remap.Set(GBuffer("Orange"), Ref(GOColorantRef::kAllColorants, "", process));
    GOVRemapChannelFilter filter(*source, remap, *target);
    EXPECT_EQ(filter.GetMode(0), GOVRemapChannelFilter::kTintToProcess);
    // Entry i is the target channel of process colorant i: Cyan goes to 1, Magenta to 2, Yellow to
    // 3 and Black to 0.
    EXPECT_EQ(ToVector(filter.GetProcessTargets()), (std::vector<int32_t>{1, 2, 3, 0}));
    // Each pixel is an Orange tint followed by a None tint. The None values 0.3 and 1 leave no
    // trace in the result.
    filter.SetUpstream(Pixels(source, 2, {1, 0.3, 0.5, 1}));
    const std::vector<double> got = ReadAll(filter);
    // Orange at 1 is CMYK (0, 0.5, 1, 0), at 0.5 (0, 0.25, 0.5, 0), in Black, Cyan, Magenta,
    // Yellow.
    const std::vector<double> expected = {0, 0, 0.5, 1, 0, 0, 0.25, 0.5};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
}

TEST_F(GOImageFilterChainTest, ScreenCombineAddsLikeInks) {
    GTable<double> pixel;
    // Writing past the end of an empty table grows it to index + 1 entries, with zeros in the gap.
    ScreenCombine(pixel, 0.5, 2);
    EXPECT_EQ(ToVector(pixel), (std::vector<double>{0, 0, 0.5}));
    // Combining gives 1 - (1 - 0.5) x (1 - 0.5) = 0.75, so repeated ink nears 1 without passing
    // it. These values are exact in binary, which allows the comparison without a tolerance.
    ScreenCombine(pixel, 0.5, 2);
    EXPECT_EQ(ToVector(pixel), (std::vector<double>{0, 0, 0.75}));
    // A negative index, as a channel without a target has, is ignored and does not grow the table.
    ScreenCombine(pixel, 0.3, -1);
    EXPECT_EQ(pixel.GetCount(), 3);
}

TEST_F(GOImageFilterChainTest, PaletteLookupTruncatesAndClamps) {
    const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
    array.Append(Name("Indexed"));
    array.Append(Name("DeviceRGB"));
    // This is the highest index, not the number of entries: indices 0 to 3 at three RGB bytes each
    // need the 12 bytes below.
    array.Append(Number(3));
    const uint8_t palette[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    array.Append(GAString(mPdf, GBuffer(palette, 12), GAObjectImp::kCreateDirect));
    auto* indexed = dynamic_cast<GOIndexedSpace*>(Space(array));
    ASSERT_NE(indexed, nullptr);
    GOIndexedSpaceLookupFunction lookup(*indexed);
    EXPECT_EQ(ToVector(lookup.GetDomain()), (std::vector<double>{0, 3}));
    EXPECT_EQ(lookup.GetOutputCount(), 3);
    struct Case {
        double input;
        std::vector<double> expected;
    };
    // 2.9 must give entry 2; rounding would reach entry 3, the result expected for 7. Inputs
    // outside the domain go to the nearest end, -0.5 to 0 and 7 to 3.
    const Case cases[] = {{2.9, {0, 1, 0}}, {-0.5, {0, 0, 0}}, {1, {1, 0, 0}}, {7, {0, 0, 1}}};
    for (const Case& c : cases) {
        GTable<double> out;
        lookup.Evaluate(GTable<double>{c.input}, out);
        ASSERT_EQ(out.GetCount(), 3) << c.input;
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], c.expected[size_t(i)], 1e-12) << c.input;
    }
    const GAArray bad(mPdf, GAObjectImp::kCreateIndirect);
    bad.Append(Name("Indexed"));
    bad.Append(Name("DeviceRGB"));
    bad.Append(Name("NotANumber"));
    bad.Append(GAString(mPdf, GBuffer(palette, 12), GAObjectImp::kCreateDirect));
    // The space object is still created with a name where the highest index belongs; only building
    // the lookup from it fails.
    auto* broken = dynamic_cast<GOIndexedSpace*>(Space(bad));
    ASSERT_NE(broken, nullptr);
    // The braces matter: with parentheses the statement would declare a pointer called broken and
    // construct no lookup.
    EXPECT_THROW(GOIndexedSpaceLookupFunction{*broken}, GOSimpleException);
}

TEST_F(GOImageFilterChainTest, NoneRemoverDropsNoneComponents) {
    GONoneComponentRemover remover(
        *PlainDeviceN({"Cyan", "None", "Spot"}, "{ pop pop 0 0 0 4 -1 roll }"));
    EXPECT_EQ(remover.GetInputCount(), 3);
    EXPECT_EQ(remover.GetOutputCount(), 2);
    // An empty domain table, unlike the palette lookup's {0, 3}: the remover states no input
    // range.
    EXPECT_EQ(remover.GetDomain().GetCount(), 0);
    GTable<double> out;
    // The remaining components keep their order and exact values; just the middle one, at None's
    // position, goes.
    remover.Evaluate(GTable<double>{0.2, 0.7, 0.4}, out);
    EXPECT_EQ(ToVector(out), (std::vector<double>{0.2, 0.4}));
}

TEST_F(GOImageFilterChainTest, SpecialToAlternateEvaluatesOncePerRunOfEqualPixels) {
    GOColorSpaceResource* spot = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GOSpecialCSToAltCSFilter run(Pixels(spot, 1, {0.5, 0.5, 0.5, 0.5}));
    const std::vector<double> got = ReadAll(run);
    // Conversion happens while reading, so the count means something only after ReadAll. Four
    // equal pixels share one evaluation and still deliver 4 x 4 components.
    EXPECT_EQ(run.GetEvaluationCount(), 1);
    ASSERT_EQ(got.size(), 16u);
    EXPECT_NEAR(got[1], 0.25, 1e-6);
    EXPECT_NEAR(got[2], 0.5, 1e-6);
    // Only the previous pixel's result is reused. The third pixel repeats the first, but 1 came
    // between, so it is evaluated again.
    GOSpecialCSToAltCSFilter alternating(Pixels(spot, 1, {0.5, 1, 0.5, 1}));
    ReadAll(alternating);
    EXPECT_EQ(alternating.GetEvaluationCount(), 4);
    // Three colorants over DeviceCMYK become four components.
    GOSpecialCSToAltCSFilter three(
        Pixels(PlainDeviceN({"A", "B", "C"}, "{ pop pop 0 0 0 4 -1 roll }"), 3, {1, 0, 0}));
    EXPECT_EQ(three.GetComponentCount(), 4);
    EXPECT_EQ(ReadAll(three), (std::vector<double>{0, 0, 0, 1}));
    // A device space has no alternate to convert to, and the constructor already refuses it.
    EXPECT_THROW(GOSpecialCSToAltCSFilter(Pixels(DeviceSpace("DeviceRGB"), 3, {0, 0, 0})),
                 GOSimpleException);
}

TEST_F(GOImageFilterChainTest, DeviceNToSpotKeepsTheSpotChannel) {
    GOColorSpaceResource* spotA = CMYKSpot("SpotA", 0, 1, 0, 0);
    GOColorSpaceResource* space = DeviceN({"Magenta", "SpotA"}, {{"SpotA", spotA}});
    GODeviceNToSpotFilter filter(Pixels(space, 2, {0.1, 0.6, 0.2, 0.9}));
    // SpotA is chosen because it has a space in the colorant dictionary; Magenta has none. From
    // each pair of samples the second is kept.
    EXPECT_EQ(filter.GetSpotChannel(), 1);
    EXPECT_EQ(filter.GetComponentCount(), 1);
    EXPECT_EQ(filter.GetColorSpace(), spotA);
    EXPECT_FALSE(filter.LeavesSamplesUnchanged());
    EXPECT_EQ(ReadAll(filter), (std::vector<double>{0.6, 0.9}));
    // A new upstream of another space settles the channel again.
    GOColorSpaceResource* other = DeviceN({"SpotA", "None"}, {{"SpotA", spotA}});
    filter.SetUpstream(Pixels(other, 2, {0.3, 0, 0.4, 1}));
    EXPECT_EQ(filter.GetSpotChannel(), 0);
    EXPECT_EQ(ReadAll(filter), (std::vector<double>{0.3, 0.4}));
}

TEST_F(GOImageFilterChainTest, DeviceNToSpotWithoutASpotSpaceDeliversNothing) {
    GOColorSpaceResource* space = DeviceN({"None", "Orange"}, {}, false);
    GODeviceNToSpotFilter filter(Pixels(space, 2, {0.1, 0.6}));
    // An index of -1 is the sign to look for before reading, since the component count still
    // answers 2 while no pixel is delivered.
    EXPECT_EQ(filter.GetSpotChannel(), -1);
    // It leaves the image as it is: same space, samples unchanged, no pixel.
    EXPECT_EQ(filter.GetColorSpace(), space);
    EXPECT_EQ(filter.GetComponentCount(), 2);
    EXPECT_TRUE(filter.LeavesSamplesUnchanged());
    EXPECT_TRUE(ReadAll(filter).empty());
}

} // namespace goimagefilterchaintest
