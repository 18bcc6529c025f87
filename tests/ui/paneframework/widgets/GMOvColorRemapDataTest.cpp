// The editing model of colour-remap rules: kind switches that keep source and target
// consistent, the colours and ranges remembered per colour space, picked spots. Every check
// reads the rule through its own getters.
#include "ui/paneframework/widgets/GMOvColorRemapData.h"

#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAScratchDoc.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "visitors/colour/GOColorRemapRule.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovcolorremapdatatest {

class GMOvColorRemapDataTest : public panetest::PaneModuleTest {};

std::vector<double> Components(const GOColorSpec& colour) {
    GTable<double> table;
    if (colour.GetValue())
        colour.GetValue()->GetComponents(table);
    std::vector<double> values;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        values.push_back(table[i]);
    return values;
}

int32_t SpaceType(const GOColorSpec& colour) {
    return colour.HasColorSpace() ? colour.GetColorSpace()->GetType() : 0;
}

std::string ColorantName(const GOColorSpec& colour) {
    if (SpaceType(colour) != GOColorSpaceResource::kSeparation)
        return "<no separation>";
    GBuffer name;
    colour.GetColorSpace()->GetSeparationName(name);
    return std::string(name.Data(), name.Length());
}

GOColorSpec SourceColor(const GOColorRemapRule& rule) {
    GOColorSpec colour;
    rule.GetSourceColor(colour);
    return colour;
}

GOColorSpec TargetColor(const GOColorRemapRule& rule) {
    GOColorSpec colour;
    rule.GetTargetColor(colour);
    return colour;
}

GOColorSpec Spot(const char* name, double tint) {
    return GOColorSpec(GOObjectFactory::CreateSeparationSpace(GetSharedScratchDoc(), GBuffer(name),
                                                              0.1, 0.2, 0.3, 0),
                       std::make_unique<GOTintValue>(tint));
}

// What one row leaves in the rule.
struct RuleState {
    int32_t sourceKind;
    int32_t sourceColorType;
    int32_t targetKind;
    int32_t sourceSpaceType;         // 0: no source colour
    std::vector<double> sourceValue; // ignored when the colour is absent
};

// Kind switches, each from a rule set up as the case says, checked against the data model's
// rules for the new kind.
TEST_F(GMOvColorRemapDataTest, KindSwitchesFollowTheirRules) {
    using Setup = std::function<void(GOColorRemapRule&)>;
    using Steps = std::function<void(GMOvColorRemapData&)>;
    const struct {
        const char* name;
        Setup setup;
        Steps steps;
        RuleState expected;
    } cases[] = {
        {"new rule to one colour takes the remembered DeviceRGB black",
         [](GOColorRemapRule&) {},
         [](GMOvColorRemapData& d) { d.SetSourceType(1001); },
         {1001, 2, 2000, GOColorSpaceResource::kDeviceRGB, {0, 0, 0}}},
        {"ICC tagged space to one colour falls back to the user swatch, Black at tint 0",
         [](GOColorRemapRule& r) { r.SetSourceColorType(7); },
         [](GMOvColorRemapData& d) { d.SetSourceType(1001); },
         {1001, 0, 2000, GOColorSpaceResource::kSeparation, {0}}},
        {"CMYK range to colour space keeps device CMYK",
         [](GOColorRemapRule& r) {
             const double ranges[8] = {0, 100, 0, 100, 0, 100, 0, 100};
             r.SetSourceKind(1002);
             r.SetRanges(3, ranges);
         },
         [](GMOvColorRemapData& d) { d.SetSourceType(1000); },
         {1000, 3, 2000, 0, {}}},
        {"CMYK range to one colour takes the remembered CMYK colour",
         [](GOColorRemapRule& r) {
             const double ranges[8] = {0, 100, 0, 100, 0, 100, 0, 100};
             r.SetSourceKind(1002);
             r.SetRanges(3, ranges);
         },
         [](GMOvColorRemapData& d) { d.SetSourceType(1001); },
         {1001, 3, 2000, GOColorSpaceResource::kDeviceCMYK, {0, 0, 0, 0}}},
        {"channel to one colour resets the target to keep",
         [](GOColorRemapRule& r) {
             r.SetSourceKind(1008);
             r.SetTargetKind(2003);
         },
         [](GMOvColorRemapData& d) { d.SetSourceType(1001); },
         {1001, 0, 2000, GOColorSpaceResource::kSeparation, {0}}},
        {"one colour to channel moves the target to a channel",
         [](GOColorRemapRule&) {},
         [](GMOvColorRemapData& d) {
             d.SetSourceType(1001);
             d.SetSourceType(1008);
         },
         {1008, 2, 2003, GOColorSpaceResource::kDeviceRGB, {0, 0, 0}}},
        {"one colour with a colour target to a range keeps the colour target",
         [](GOColorRemapRule&) {},
         [](GMOvColorRemapData& d) {
             d.SetSourceType(1001);
             d.SetTargetType(2001);
             d.SetSourceType(1002);
         },
         {1002, 2, 2001, GOColorSpaceResource::kDeviceRGB, {0, 0, 0}}},
        {"every other colour resets a colour target to keep",
         [](GOColorRemapRule& r) { r.SetTargetKind(2001); },
         [](GMOvColorRemapData& d) { d.SetSourceType(1004); },
         {1004, 2, 2000, 0, {}}},
        {"the same kind again changes nothing",
         [](GOColorRemapRule& r) { r.SetSourceColorType(7); },
         [](GMOvColorRemapData& d) { d.SetSourceType(1000); },
         {1000, 7, 2000, 0, {}}},
        {"a range source starts from device gray when it came from a colour space of no range",
         [](GOColorRemapRule& r) { r.SetSourceColorType(6); },
         [](GMOvColorRemapData& d) { d.SetSourceType(1002); },
         {1002, 6, 2000, 0, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorRemapRule rule;
        c.setup(rule);
        GMOvColorRemapData data(&rule);
        c.steps(data);
        EXPECT_EQ(rule.GetSourceKind(), c.expected.sourceKind);
        EXPECT_EQ(rule.GetSourceColorType(), c.expected.sourceColorType);
        EXPECT_EQ(rule.GetTargetKind(), c.expected.targetKind);
        const GOColorSpec source = SourceColor(rule);
        EXPECT_EQ(SpaceType(source), c.expected.sourceSpaceType);
        if (c.expected.sourceSpaceType != 0) {
            EXPECT_EQ(Components(source), c.expected.sourceValue);
        }
        if (c.expected.sourceSpaceType == GOColorSpaceResource::kSeparation) {
            EXPECT_EQ(ColorantName(source), "Black");
        }
    }
}

// A range source of a space other than the ranges' one starts at device gray, whose remembered
// ranges are 0..100 and three times 0..0.
TEST_F(GMOvColorRemapDataTest, ARangeSourceFromAnotherKindStartsAtDeviceGray) {
    GOColorRemapRule rule;
    rule.SetSourceColorType(6);
    GMOvColorRemapData data(&rule);
    data.SetSourceType(1002);
    EXPECT_EQ(rule.GetRangeColorType(), 1);
    double ranges[8];
    rule.GetRanges(ranges);
    EXPECT_EQ(std::vector<double>(ranges, ranges + 8),
              (std::vector<double>{0, 100, 0, 0, 0, 0, 0, 0}));
}

// Ranges are remembered per range space: the rule's own ranges are not, so leaving and coming
// back gives the remembered ones.
TEST_F(GMOvColorRemapDataTest, RangesAreRememberedPerRangeSpace) {
    GOColorRemapRule rule;
    const double own[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    rule.SetSourceKind(1002);
    rule.SetRanges(3, own);
    GMOvColorRemapData data(&rule);
    const double gray[8] = {10, 20, 0, 0, 0, 0, 0, 0};
    const double calGray[8] = {50, 80, 0, 0, 0, 0, 0, 0};
    data.SetRanges(1, gray);
    data.SetRanges(4, calGray);
    const struct {
        int32_t space;
        std::vector<double> ranges;
    } visits[] = {
        {1, {10, 20, 0, 0, 0, 0, 0, 0}},     {3, {0, 100, 0, 100, 0, 100, 0, 100}},
        {2, {0, 100, 0, 100, 0, 100, 0, 0}}, {5, {0, 100, 0, 100, 0, 100, 0, 0}},
        {4, {50, 80, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.space);
        data.SetRangeColorSpace(visit.space);
        EXPECT_EQ(rule.GetRangeColorType(), visit.space);
        double ranges[8];
        rule.GetRanges(ranges);
        EXPECT_EQ(std::vector<double>(ranges, ranges + 8), visit.ranges);
    }
}

// Target switches: a separation target moved to a colour target falls back to the user swatch;
// a user-swatch colour target moved to a colour-space target starts at device gray.
TEST_F(GMOvColorRemapDataTest, TargetSwitchesFallBackToTheFirstEntries) {
    GOColorRemapRule rule;
    rule.SetTargetKind(2002);
    rule.SetTargetColorType(8);
    GMOvColorRemapData data(&rule);
    data.SetTargetType(2001);
    EXPECT_EQ(rule.GetTargetColorType(), 0);
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Black");
    EXPECT_EQ(Components(TargetColor(rule)), std::vector<double>{0});
    data.SetTargetType(2002);
    EXPECT_EQ(rule.GetTargetKind(), 2002);
    EXPECT_EQ(rule.GetTargetColorType(), 1);
    // A colour-space target remembers its choice through a colour target of that space.
    data.SetTargetColorSpace(5);
    data.SetTargetType(2001);
    EXPECT_EQ(rule.GetTargetColorType(), 5);
    EXPECT_EQ(SpaceType(TargetColor(rule)), GOColorSpaceResource::kCalRGB);
    data.SetTargetType(2000);
    EXPECT_EQ(rule.GetTargetKind(), 2000);
    EXPECT_EQ(rule.GetTargetColorType(), 5);
}

// The separation choice of a colour-space target brings the remembered separation: full tint
// of "Black" at first, a grabbed or picked separation once there is one.
TEST_F(GMOvColorRemapDataTest, TheSeparationTargetUsesTheRememberedSeparation) {
    GOColorRemapRule rule;
    GMOvColorRemapData data(&rule);
    data.SetTargetType(2002);
    data.SetTargetColorSpace(8);
    EXPECT_EQ(rule.GetTargetColorType(), 8);
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Black");
    EXPECT_EQ(Components(TargetColor(rule)), std::vector<double>{1});
    data.SetTargetSeparationColor(Spot("Gold", 1.0));
    EXPECT_EQ(rule.GetTargetColorType(), 8);
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Gold");
    data.SetTargetColorSpace(3);
    data.SetTargetColorSpace(8);
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Gold");
    // A separation colour without space is the default one.
    data.SetTargetSeparationColor(GOColorSpec());
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Black");
    EXPECT_EQ(Components(TargetColor(rule)), std::vector<double>{1});
}

// Colours arriving with the rule are remembered under their keys: a CalRGB colour comes back
// when the user leaves its key and returns; so does a separation target.
TEST_F(GMOvColorRemapDataTest, ARulesOwnColoursComeBack) {
    GOColorRemapRule rule;
    rule.SetSourceKind(1001);
    rule.SetSourceColorType(5);
    GODocument model(true);
    rule.SetSourceColor(GOColorSpec(GOObjectFactory::CreateCalRGBSpace(model.GetPDFDoc()),
                                    std::make_unique<GORGBValue>(0.25, 0.5, 0.75)));
    rule.SetTargetKind(2002);
    rule.SetTargetColorType(8);
    rule.SetTargetColor(Spot("Teal", 1.0));
    GMOvColorRemapData data(&rule);
    data.SelectSourceColorSpace(2);
    EXPECT_EQ(SpaceType(SourceColor(rule)), GOColorSpaceResource::kDeviceRGB);
    data.SelectSourceColorSpace(5);
    EXPECT_EQ(rule.GetSourceColorType(), 5);
    EXPECT_EQ(SpaceType(SourceColor(rule)), GOColorSpaceResource::kCalRGB);
    EXPECT_EQ(Components(SourceColor(rule)), (std::vector<double>{0.25, 0.5, 0.75}));
    data.SetTargetColorSpace(2);
    data.SetTargetColorSpace(8);
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Teal");
}

// Setting a colour stores it under its key: an ICCBased colour under the user swatch, a colour
// without space becomes full "Black", and a changed colour is what its key brings back.
TEST_F(GMOvColorRemapDataTest, ColoursAreStoredUnderTheirKeys) {
    GODocument model(true);
    const GBuffer noProfile("not a profile");
    GMemoryInStream profile(noProfile);
    const GTable<GOObjectFactory::Range> ranges{{0, 1}, {0, 1}, {0, 1}};
    GOColorSpaceResource* icc =
        GOObjectFactory::CreateICCBasedSpace(model.GetPDFDoc(), profile, 3, ranges);
    GOColorRemapRule rule;
    rule.SetSourceKind(1001);
    GMOvColorRemapData data(&rule);
    data.SetSourceColor(
        GOColorSpec(icc, std::make_unique<GOColorNValue>(GTable<double>{0.1, 0.2, 0.3})));
    EXPECT_EQ(rule.GetSourceColorType(), 0);
    EXPECT_EQ(SpaceType(SourceColor(rule)), GOColorSpaceResource::kICCBased);
    data.SelectSourceColorSpace(3);
    data.SelectSourceColorSpace(0);
    EXPECT_EQ(SpaceType(SourceColor(rule)), GOColorSpaceResource::kICCBased);
    EXPECT_EQ(Components(SourceColor(rule)), (std::vector<double>{0.1, 0.2, 0.3}));

    data.SetSourceColor(GOColorSpec());
    EXPECT_EQ(rule.GetSourceColorType(), 0);
    EXPECT_EQ(ColorantName(SourceColor(rule)), "Black");
    EXPECT_EQ(Components(SourceColor(rule)), std::vector<double>{1});

    data.SetSourceColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                    std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)));
    EXPECT_EQ(rule.GetSourceColorType(), 3);
    data.SelectSourceColorSpace(1);
    EXPECT_EQ(SpaceType(SourceColor(rule)), GOColorSpaceResource::kDeviceGray);
    EXPECT_EQ(Components(SourceColor(rule)), std::vector<double>{0});
    data.SelectSourceColorSpace(3);
    EXPECT_EQ(Components(SourceColor(rule)), (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    // The remembered colour is a copy: the rule's colour changing later does not reach it.
    rule.SetSourceColor(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                    std::make_unique<GOCMYKValue>(1, 1, 1, 1)));
    data.SelectSourceColorSpace(1);
    data.SelectSourceColorSpace(3);
    EXPECT_EQ(Components(SourceColor(rule)), (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
}

// The remembered Lab colour of a fresh editor is the lower end of each range of its space:
// L 0, a -128, b -128; the space's white point is 0.95, 1, 1.089.
TEST_F(GMOvColorRemapDataTest, TheInitialLabColourIsTheLowerEndOfItsRanges) {
    GOColorRemapRule rule;
    GMOvColorRemapData data(&rule);
    data.SelectSourceColorSpace(6);
    const GOColorSpec lab = SourceColor(rule);
    ASSERT_EQ(SpaceType(lab), GOColorSpaceResource::kLab);
    EXPECT_EQ(Components(lab), (std::vector<double>{0, -128, -128}));
    double x = 0;
    double y = 0;
    double z = 0;
    lab.GetColorSpace()->GetWhitePoint(x, y, z);
    EXPECT_NEAR(x, 0.95, 1e-6);
    EXPECT_NEAR(y, 1.0, 1e-6);
    EXPECT_NEAR(z, 1.089, 1e-6);
}

// Spots come only from Separations, also under an Indexed space; the colour-space fields and the
// remembered colours stay as they were.
TEST_F(GMOvColorRemapDataTest, SpotsAreTakenOnlyFromSeparations) {
    GOColorRemapRule rule;
    rule.SetSourceKind(1008);
    rule.SetTargetKind(2003);
    GMOvColorRemapData data(&rule);
    data.SetSourceSpotFrom(GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                                       std::make_unique<GOCMYKValue>(0, 0, 0, 1)));
    EXPECT_FALSE(rule.HasSourceColor());
    data.SetSourceSpotFrom(GOColorSpec());
    EXPECT_FALSE(rule.HasSourceColor());

    const GOColorSpec gold = Spot("Gold", 0.3);
    const GBuffer lookup("\x00\x80\xff", 3);
    GOColorSpaceResource* indexed = GOObjectFactory::CreateIndexedSpace(
        GetSharedScratchDoc(), *gold.GetColorSpace(), 2, lookup);
    data.SetSourceSpotFrom(GOColorSpec(indexed, nullptr));
    EXPECT_EQ(ColorantName(SourceColor(rule)), "Gold");
    EXPECT_EQ(Components(SourceColor(rule)), std::vector<double>{1});
    EXPECT_EQ(rule.GetSourceColorType(), 2);

    data.SetTargetSpotFrom(Spot("Teal", 0.5));
    EXPECT_EQ(ColorantName(TargetColor(rule)), "Teal");
    EXPECT_EQ(Components(TargetColor(rule)), std::vector<double>{1});
    EXPECT_EQ(rule.GetTargetColorType(), 3);
    // The spot is a copy in the scratch document, not the picked space itself.
    EXPECT_NE(TargetColor(rule).GetColorSpace(), gold.GetColorSpace());
    // The remembered user swatch is untouched.
    data.SelectSourceColorSpace(0);
    EXPECT_EQ(ColorantName(SourceColor(rule)), "Black");
}

TEST_F(GMOvColorRemapDataTest, KeysOfColourSpaces) {
    GODocument model(true);
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GOColorSpec gold = Spot("Gold", 1);
    const struct {
        GOColorSpaceResource* space;
        int32_t key;
    } cases[] = {
        {nullptr, 0},
        {factory.GetDeviceGraySpace(), 1},
        {factory.GetDeviceRGBSpace(), 2},
        {factory.GetDeviceCMYKSpace(), 3},
        {GOObjectFactory::CreateCalGraySpace(model.GetPDFDoc()), 4},
        {GOObjectFactory::CreateCalRGBSpace(model.GetPDFDoc()), 5},
        {GOObjectFactory::CreateLabSpace(model.GetPDFDoc(), true), 6},
        {gold.GetColorSpace(), 0},
        {GOObjectFactory::CreateProcessDeviceNSpace(model.GetPDFDoc()), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GMOvColorRemapData::ColorSpaceKeyOf(GOColorSpec(c.space)), c.key);
    }
}

} // namespace gmovcolorremapdatatest
