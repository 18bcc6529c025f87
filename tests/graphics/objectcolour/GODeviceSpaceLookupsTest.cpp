// The device space of an ICCBased space by its profile's kind or its component count, a Lab
// space with the profile's media points (exiftool's reading of the profile), and the process
// colorant names.
#include "graphics/objectcolour/GODeviceSpaceLookups.h"

#include "core/text/GBuffer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/graphics/objectcolour/ColorantFixtures.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godevicespacelookupstest {

using colorantfixtures::ColorantFixture;
using SpaceHandle = GSharedObject<GOColorSpaceResource>;

class GODeviceSpaceLookupsTest : public ColorantFixture {};

std::string FamilyOf(const SpaceHandle& space) {
    if (space.IsNull())
        return "none";
    GBuffer family;
    space->GetFamilyName(family);
    return GBuffer::ToStdString(family);
}

TEST_F(GODeviceSpaceLookupsTest, EquivalentsByProfileKindOrComponentCount) {
    const struct {
        const char* space;
        const char* family;
    } cases[] = {
        {"ICC4", "DeviceCMYK"},    {"ICCLAB", "Lab"},
        {"BAD3", "DeviceRGB"},     // unreadable profile, N 3
        {"BADLAB", "DeviceRGB"},   // unreadable profile, N 3: the count decides, not the Alternate
        {"ICCXYZ4", "DeviceCMYK"}, // a profile of no device kind, N 4
        {"ICCXYZ2", "none"},       // the same with N 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space);
        SpaceHandle out;
        GetDeviceSpaceEquivalent(out, *Space(c.space));
        EXPECT_EQ(FamilyOf(out), c.family);
    }
}

TEST_F(GODeviceSpaceLookupsTest, LabProfileGivesItsMediaPoints) {
    SpaceHandle out;
    GetDeviceSpaceEquivalent(out, *Space("ICCLAB"));
    ASSERT_EQ(FamilyOf(out), "Lab");
    EXPECT_TRUE(out->GetPDFObject().GetDoc() == mDoc->GetPDFDoc());
    // exiftool: Media White Point 0.9642 1 0.82491; the profile has no black point tag.
    double x = 0, y = 0, z = 0;
    out->GetWhitePoint(x, y, z);
    EXPECT_NEAR(x, 0.9642, 1e-4);
    EXPECT_NEAR(y, 1, 1e-4);
    EXPECT_NEAR(z, 0.82491, 1e-4);
    out->GetBlackPoint(x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
}

TEST_F(GODeviceSpaceLookupsTest, SpacesOtherThanICCBasedAreWrongObjects) {
    SpaceHandle out;
    EXPECT_THROW(GetDeviceSpaceEquivalent(out, *Space("CALRGB")), GAExWrongObjectType);
}

TEST(GetProcessColorantName, NamesByIndex) {
    const struct {
        int32_t index;
        const char* name;
    } cases[] = {{0, "Cyan"}, {1, "Magenta"}, {2, "Yellow"}, {3, "Black"}, {4, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GBuffer::ToStdString(GetProcessColorantName(c.index)), c.name) << c.index;
}

} // namespace godevicespacelookupstest
