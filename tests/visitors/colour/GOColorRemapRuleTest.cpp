// The colour-remap rule as a value: its defaults, the colour-type codes both ways, the colours
// copied in and out, the Separation queries and the merge of its colours into a document.
#include "visitors/colour/GOColorRemapRule.h"

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace gocolorremapruletest {

// Makes a Separation space named by the caller in the scratch document, so a rule under test
// starts with a space that belongs to a different document than the merge target below. The
// returned handle holds the resource for as long as the test compares pointers with it.
GSharedObject<GOColorSpaceResource> Spot(const char* name) {
    return GSharedObject<GOColorSpaceResource>(GOObjectFactory::CreateSeparationSpace(
        GODocument::ScratchDocument()->GetPDFDoc(), GBuffer(name), 0, 0.5, 1, 0));
}

// Pins every default, because code that builds a rule and sets just a few fields relies on the
// rest. Kind 2000 with channel 1 needs no target colour, so a fresh rule is complete although it
// carries neither a source nor a target colour.
TEST(GOColorRemapRuleTest, AFreshRuleKeepsDeviceRGBColours) {
    const GOColorRemapRule rule;
    EXPECT_EQ(rule.GetSourceKind(), 1000);
    EXPECT_EQ(rule.GetSourceChannel(), 0);
    EXPECT_EQ(rule.GetRangeColorType(), 3);
    // Four pairs of lower and upper bound: even indexes hold 0 and odd ones 100, so each channel
    // starts with its full range.
    double ranges[8];
    rule.GetRanges(ranges);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(ranges[i], i % 2 == 0 ? 0.0 : 100.0) << i;
    EXPECT_EQ(rule.GetSpecialRange(), 3001);
    EXPECT_EQ(rule.GetSourceColorType(), 2);
    EXPECT_TRUE(rule.GetIncludeSeparationNone());
    EXPECT_TRUE(rule.GetIncludeSeparationAll());
    EXPECT_TRUE(rule.GetIncludeProcessSeparations());
    EXPECT_EQ(rule.GetTargetKind(), 2000);
    EXPECT_EQ(rule.GetTargetChannel(), 1);
    EXPECT_EQ(rule.GetTargetColorType(), 3);
    EXPECT_EQ(rule.GetOverprint(), 1);
    EXPECT_TRUE(rule.GetIncludeICCBased());
    EXPECT_FALSE(rule.GetGrayToBlack());
    EXPECT_FALSE(rule.HasSourceColor());
    EXPECT_FALSE(rule.HasTargetColor());
    EXPECT_FALSE(rule.NeedsTargetColor());
}

// The codes and space types are separate numberings, joined by this table alone. The pair 0/0
// makes 0 the "no type" value in both directions.
TEST(GOColorRemapRuleTest, ColourTypeCodesMapOntoSpaceTypesBothWays) {
    const struct {
        int32_t code;
        int32_t spaceType;
    } pairs[] = {{1, 520},  {2, 513}, {3, 514}, {4, 1032}, {5, 1025},  {6, 1028},
                 {7, 1152}, {8, 32},  {9, 64},  {10, 16},  {11, 2048}, {0, 0}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.code);
        EXPECT_EQ(GOColorRemapRule::ColorTypeToSpaceType(p.code), p.spaceType);
        EXPECT_EQ(GOColorRemapRule::SpaceTypeToColorType(p.spaceType), p.code);
    }
    // The other pattern kinds count as the pattern family; anything else is code 0.
    for (int32_t type : {4096, 8192, 32768})
        EXPECT_EQ(GOColorRemapRule::SpaceTypeToColorType(type), 11) << type;
    // 0x4000 is 16384 and lies between the accepted 8192 and 32768, so the pattern family can't be
    // recognised by a range check. The family is also lossy: 4096 gives code 11, and code 11 gives
    // back 2048.
    for (int32_t type : {0x4000, 1, 12345, -1})
        EXPECT_EQ(GOColorRemapRule::SpaceTypeToColorType(type), 0) << type;
    // 12 is the first code past the table. Codes outside it give 0 instead of failing.
    for (int32_t code : {12, -1, 1000})
        EXPECT_EQ(GOColorRemapRule::ColorTypeToSpaceType(code), 0) << code;
}

TEST(GOColorRemapRuleTest, ColoursAreCopiesAndSeparationsAreFoundOnlyInSeparationSpaces) {
    const GSharedObject<GOColorSpaceResource> gold = Spot("Gold");
    GOColorRemapRule rule;
    EXPECT_TRUE(rule.GetTargetSeparation().IsNull());
    // A target colour in DeviceCMYK counts as a colour but has no separation, so HasTargetColor
    // and GetTargetSeparation have to be asked separately.
    rule.SetTargetColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                    std::make_unique<GOCMYKValue>(0, 0, 0, 1)));
    EXPECT_TRUE(rule.HasTargetColor());
    EXPECT_TRUE(rule.GetTargetSeparation().IsNull());

    // Setting just a space still makes a complete colour: the rule supplies one tint component of
    // 1.0, the full colorant. The space itself is shared, as the pointer comparison shows.
    rule.SetSourceColorSpace(gold.Get());
    ASSERT_TRUE(rule.HasSourceColor());
    EXPECT_EQ(rule.GetSourceSeparation().Get(), gold.Get());
    GOColorSpec source;
    rule.GetSourceColor(source);
    ASSERT_NE(source.GetValue(), nullptr);
    GTable<double> tint;
    source.GetValue()->GetComponents(tint);
    ASSERT_EQ(tint.GetCount(), 1);
    EXPECT_EQ(tint[0], 1.0);

    // A copy's colours are its own.
    GOColorRemapRule copy(rule);
    copy.SetTargetColorSpace(gold.Get());
    EXPECT_EQ(copy.GetTargetSeparation().Get(), gold.Get());
    EXPECT_TRUE(rule.GetTargetSeparation().IsNull());
    GOColorSpec target;
    rule.GetTargetColor(target);
    EXPECT_EQ(target.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);

    // Assignment is tested apart from copy construction. Clearing the target of the copy
    // afterwards shows that the assigned rule kept its own.
    GOColorRemapRule assigned;
    assigned = copy;
    // A null space removes the target colour altogether; it doesn't leave a colour without a
    // space.
    copy.SetTargetColorSpace(nullptr);
    EXPECT_FALSE(copy.HasTargetColor());
    EXPECT_TRUE(copy.GetTargetSeparation().IsNull());
    EXPECT_EQ(assigned.GetTargetSeparation().Get(), gold.Get());
    EXPECT_EQ(assigned.GetSourceSeparation().Get(), gold.Get());
}

// Kind and channel decide together. Channel 4 needs a colour under kind 2003 but not under 2000 or
// 2002, and kind 2003 needs none for channels 5 and 0.
TEST(GOColorRemapRuleTest, ReplacementsAndSpotChannelsNeedATargetColour) {
    const struct {
        int32_t kind;
        int32_t channel;
        bool needs;
    } cases[] = {{2000, 4, false}, {2001, 1, true},  {2002, 4, false},
                 {2003, 4, true},  {2003, 5, false}, {2003, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.channel));
        GOColorRemapRule rule;
        rule.SetTargetKind(c.kind);
        rule.SetTargetChannel(c.channel);
        EXPECT_EQ(rule.NeedsTargetColor(), c.needs);
    }
}

TEST(GOColorRemapRuleTest, MergingPutsTheColourSpacesIntoTheDocument) {
    const GSharedObject<GOColorSpaceResource> gold = Spot("Gold");
    GOColorRemapRule rule;
    rule.SetSourceColorSpace(gold.Get());
    // The same space as the source but with a tint of 0.25, so that the merge is seen to handle
    // two uses of one resource and to leave the tint alone.
    rule.SetTargetColor(GOColorSpec(gold.Get(), std::make_unique<GOTintValue>(0.25)));
    GADoc target;
    target.CreateNew();
    rule.MergeColorsInto(target);
    // Fetched after the merge, since the rule now refers to the target document's resource and no
    // longer to the one in gold.
    const GSharedObject<GOColorSpaceResource> source = rule.GetSourceSeparation();
    const GSharedObject<GOColorSpaceResource> merged = rule.GetTargetSeparation();
    ASSERT_FALSE(source.IsNull());
    ASSERT_FALSE(merged.IsNull());
    // GADoc values are handles, so the underlying document implementations are compared.
    EXPECT_EQ(source->GetPDFObject().GetDoc().GetDocImp(), target.GetDocImp());
    // Equal resources are one resource of the document.
    EXPECT_EQ(source.Get(), merged.Get());
    GBuffer name;
    merged->GetSeparationName(name);
    EXPECT_TRUE(name == GBuffer("Gold"));
    GOColorSpec colour;
    rule.GetTargetColor(colour);
    GTable<double> tint;
    colour.GetValue()->GetComponents(tint);
    ASSERT_EQ(tint.GetCount(), 1);
    EXPECT_EQ(tint[0], 0.25);
    // A rule without colours merges nothing.
    GOColorRemapRule plain;
    plain.MergeColorsInto(target);
    EXPECT_FALSE(plain.HasSourceColor());
    target.Close();
}

} // namespace gocolorremapruletest
