// Process spaces: the component count, the device spaces' by their type, against the count the
// space itself gives through its uniform-space interface.
#include "graphics/render/GprProcessSpace.h"

#include "model/content/GOUniformColorSpace.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprprocessspacetest {

using objectcolourtest::kCMYKProfile;
using objectcolourtest::kGrayProfile;
using objectcolourtest::kRGBProfile;

class GprProcessSpaceTest : public objectcolourtest::ObjectColourTest {};

TEST_F(GprProcessSpaceTest, ComponentCountsAreThoseOfTheSpaces) {
    struct Case {
        std::string name;
        GOColorSpaceResource* space;
        int32_t count;
        bool grayOrCMYK;
    };
    const Case cases[] = {
        {"DeviceGray", DeviceSpace("DeviceGray"), 1, true},
        {"DeviceRGB", DeviceSpace("DeviceRGB"), 3, false},
        {"DeviceCMYK", DeviceSpace("DeviceCMYK"), 4, true},
        {"ICCBased gray", ICCBased(kGrayProfile, 1), 1, true},
        {"ICCBased RGB", ICCBased(kRGBProfile, 3), 3, false},
        {"ICCBased CMYK", ICCBased(kCMYKProfile, 4), 4, true},
        {"Separation", CMYKSpot("Spot", 0.1, 0.2, 0.3, 0.4), 1, false},
        {"Pattern", DeviceSpace("Pattern"), 0, false},
        {"none", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GprProcessSpace space(c.space);
        EXPECT_EQ(space.GetComponentCount(), c.count);
        EXPECT_EQ(space.IsGrayOrCMYK(), c.grayOrCMYK);
        EXPECT_EQ(space.IsCMYK(), c.count == 4);
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(c.space);
        EXPECT_EQ(space.GetComponentCount(), uniform ? uniform->GetComponentCount() : 0);
    }
}

} // namespace gprprocessspacetest
