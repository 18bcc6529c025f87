// DeviceN spaces rebuilt from a colorant list with the source's attributes trimmed to the kept
// colorants, read back from the saved file by qpdf.
#include "graphics/objectcolour/GODeviceNRebuild.h"

#include "model/GOException.h"
#include "tests/graphics/objectcolour/ColorantFixtures.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godevicenrebuildtest {

using colorantfixtures::ColorantFixture;
using SpaceHandle = GSharedObject<GOColorSpaceResource>;

class GODeviceNRebuildTest : public ColorantFixture {};

TEST_F(GODeviceNRebuildTest, AttributesTrimmedToTheKeptColorants) {
    const char* const green = "[/Separation /Green /DeviceCMYK fn2]";
    const char* const orange = "[/Separation /Orange /DeviceCMYK fn2]";
    struct Case {
        const char* name;
        const char* source;
        std::initializer_list<std::pair<const char*, int32_t>> list;
        std::string expected;
    };
    const Case cases[] = {
        // Orange and Green of DN3: their Colorants entries; PrintingOrder [Green Orange Violet]
        // loses Violet, Solidities keeps Default, Orange and Green, DotGain Default and Orange.
        {"R1",
         "DN3",
         {{"DN3", 0}, {"DN3", 1}},
         std::string("[/DeviceN [/Orange /Green] /DeviceCMYK fn0([64 64] range [0 1 0 1 0 1 0 1]) "
                     "<</Colorants <</Green ") +
             green + " /Orange " + orange +
             ">> /MixingHints <</DotGain <</Default fn2 /Orange fn2>> /PrintingOrder [/Green "
             "/Orange] /Solidities <</Default 1 /Green 0.8 /Orange 0.6>>>>>>]"},
        // Cyan alone has no colorant space: Colorants goes, and with no name kept the
        // printing order, solidities and dot gains keep nothing but their defaults.
        {"R2",
         "DN3",
         {{"DN3", 2}},
         "[/DeviceN [/Cyan] /DeviceCMYK fn0([256] range [0 1 0 1 0 1 0 1]) <</MixingHints "
         "<</DotGain <</Default fn2>> /PrintingOrder [] /Solidities <</Default 1>>>>>>]"},
        // A kept name (Spot, a Separation's own) missing from the printing order: order and
        // solidities go, dot gains are still trimmed.
        {"R6",
         "DN3",
         {{"DN3", 0}, {"SPOT", 0}},
         std::string("[/DeviceN [/Orange /Spot] /DeviceCMYK fn0([64 64] range [0 1 0 1 0 1 0 1]) "
                     "<</Colorants <</Orange ") +
             orange +
             " /Spot [/Separation /Spot /DeviceCMYK fn2]>> /MixingHints <</DotGain <</Default "
             "fn2 /Orange fn2>>>>>>]"},
        // An NChannel space without Colorants gets a new one for a Separation's colorant.
        {"R3",
         "NCH",
         {{"SPOT", 0}},
         "[/DeviceN [/Spot] /DeviceCMYK fn2 <</Colorants <</Spot [/Separation /Spot "
         "/DeviceCMYK fn2]>> /Process <</ColorSpace /DeviceCMYK /Components [/Cyan /Magenta "
         "/Yellow /Black]>> /Subtype /NChannel>>]"},
        // A kept process colorant removes Process and, with it, PrintingOrder and Solidities.
        {"R4",
         "PROC",
         {{"PROC", 0}},
         "[/DeviceN [/Cyan] /DeviceCMYK fn0([256] range [0 1 0 1 0 1 0 1]) <</Colorants "
         "<</Cyan [/Separation /Cyan /DeviceCMYK fn2]>> /MixingHints <</DotGain <</Cyan fn2>>>> "
         "/Subtype /NChannel>>]"},
        // Without attributes there is nothing to carry over.
        {"R5",
         "PLAIN",
         {{"PLAIN", 1}},
         "[/DeviceN [/Green] /DeviceCMYK fn0([256] range [0 1 0 1 0 1 0 1])]"},
    };
    std::vector<std::pair<std::string, SpaceHandle>> made;
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpaceHandle out;
        MakeDeviceNSpaceWithAttributes(out, mDoc->GetPDFDoc(), *Space(c.source), List(c.list));
        ASSERT_FALSE(out.IsNull());
        made.emplace_back(c.name, out);
        expected += std::string(c.name) + ": " + c.expected + "\n";
    }
    const std::string sources = SavedDescription(made);
    EXPECT_EQ(sources, expected);
}

// The source keeps every attribute it had.
TEST_F(GODeviceNRebuildTest, SourceUnchanged) {
    SpaceHandle out;
    MakeDeviceNSpaceWithAttributes(out, mDoc->GetPDFDoc(), *Space("DN3"), List({{"DN3", 2}}));
    ASSERT_FALSE(out.IsNull());
    EXPECT_EQ(SavedDescription({{"DN3", SpaceHandle(Space("DN3"))}}),
              "DN3: [/DeviceN [/Orange /Green /Cyan] /DeviceCMYK fn4 <</Colorants <</Green "
              "[/Separation /Green /DeviceCMYK fn2] /Orange [/Separation /Orange /DeviceCMYK "
              "fn2]>> /MixingHints <</DotGain <</Default fn2 /Orange fn2 /Violet fn2>> "
              "/PrintingOrder [/Green /Orange /Violet] /Solidities <</Default 1 /Green 0.8 "
              "/Orange 0.6 /Violet 0.3>>>>>>]\n");
}

TEST_F(GODeviceNRebuildTest, SelfReferencingSourceGivesNothing) {
    SpaceHandle out(Space("DN3"));
    MakeDeviceNSpaceWithAttributes(out, mDoc->GetPDFDoc(), *Space("LOOPDN"), List({{"DN3", 0}}));
    EXPECT_TRUE(out.IsNull());
}

TEST_F(GODeviceNRebuildTest, SourceMustBeASpecialSpace) {
    SpaceHandle out;
    try {
        MakeDeviceNSpaceWithAttributes(out, mDoc->GetPDFDoc(), *Space("LABD50"),
                                       List({{"DN3", 0}}));
        ADD_FAILURE() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1112023);
    }
}

} // namespace godevicenrebuildtest
