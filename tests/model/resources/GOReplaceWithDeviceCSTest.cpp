// Replacing the default spaces of a page's resources by device spaces: paths, Separation spaces
// over the default, image XObjects converted once for all their elements, families left out,
// and patterns left alone.
#include "model/resources/GOReplaceWithDeviceCS.h"

#include "core/text/GBuffer.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAName.h"
#include "tests/model/resources/DefaultSpaceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goreplacewithdevicecstest {

namespace {

using GOReplaceWithDeviceCSTest = defaultspacefixture::DefaultSpaceTest;

TEST_F(GOReplaceWithDeviceCSTest, DefaultSpacesBecomeDeviceSpacesOfTheFamiliesAsked) {
    GOColorSpaceResource* rgb = mResources->GetDefaultRGB();
    GOColorSpaceResource* gray = mResources->GetDefaultGray();
    GOColorSpaceResource* cmyk = mResources->GetDefaultCMYK();
    struct Case {
        const char* name;
        bool replaceCMYK, replaceRGB, replaceGray;
        GOColorSpaceResource *fill, *stroke;
        int32_t fillType, strokeType;
    };
    const Case cases[] = {
        {"every family", true, true, true, rgb, gray, GOColorSpaceResource::kDeviceRGB,
         GOColorSpaceResource::kDeviceGray},
        {"RGB left out", true, false, true, rgb, cmyk, GOColorSpaceResource::kCalRGB,
         GOColorSpaceResource::kDeviceCMYK},
        {"device spaces stay", true, true, true, Device("DeviceRGB"), Device("DeviceCMYK"),
         GOColorSpaceResource::kDeviceRGB, GOColorSpaceResource::kDeviceCMYK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPath& path = Path(c.fill, c.fill->CreateDefaultValue(), c.stroke);
        GOReplaceWithDeviceCS visitor(*mResources, c.replaceCMYK, c.replaceRGB, c.replaceGray);
        EXPECT_EQ(visitor.GetDocument(), mDoc);
        visitor.VisitPath(&path);
        EXPECT_EQ(path.GetFillColor().GetColorSpace()->GetType(), c.fillType);
        EXPECT_EQ(path.GetStrokeColor().GetColorSpace()->GetType(), c.strokeType);
    }
}

TEST_F(GOReplaceWithDeviceCSTest, ValuesAndSeparationNamesAreKept) {
    GOPath& path =
        Path(mResources->GetDefaultRGB(), std::make_unique<GORGBValue>(0.1, 0.2, 0.3), nullptr);
    GOColorSpaceResource* separation = Space("Sep1");
    GOPath& spot = Path(separation, std::make_unique<GOTintValue>(0.4));
    GOReplaceWithDeviceCS visitor(*mResources, true, true, true);
    visitor.VisitPath(&path);
    visitor.VisitPath(&spot);
    EXPECT_TRUE(path.GetFillColor().GetValue()->IsEqual(GORGBValue(0.1, 0.2, 0.3)));
    GOColorSpaceResource* rebuilt = spot.GetFillColor().GetColorSpace();
    ASSERT_NE(rebuilt, separation);
    GBuffer name;
    rebuilt->GetSeparationName(name);
    EXPECT_EQ(GBuffer::ToStdString(name), "Silver");
    auto* special = dynamic_cast<GOSpecialColorSpace*>(rebuilt);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->GetAlternateSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
    EXPECT_TRUE(spot.GetFillColor().GetValue()->IsEqual(GOTintValue(0.4)));
    const std::vector<std::string> saved = SavedSpaces("Rebuilt", rebuilt, {"Rebuilt", "Sep1"});
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].find("[\"/Separation\", \"/Silver\", \"/DeviceCMYK\", "), 0u) << saved[0];
}

TEST_F(GOReplaceWithDeviceCSTest, AnImageXObjectIsConvertedOnceForAllItsElements) {
    GOImage& first = Image("Im1");
    GOImage& second = Image("Im1");
    GOImageResource* shared = first.GetImageResource();
    ASSERT_EQ(shared, second.GetImageResource());
    ASSERT_EQ(shared->GetColorSpace()->GetType(), GOColorSpaceResource::kCalRGB);
    GOReplaceWithDeviceCS visitor(*mResources, true, true, true);
    visitor.VisitImage(&first);
    visitor.VisitImage(&second);
    GOImageResource* converted = first.GetImageResource();
    ASSERT_NE(converted, shared);
    EXPECT_EQ(second.GetImageResource(), converted);
    EXPECT_EQ(converted->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    EXPECT_EQ(first.GetDefaultColorSpace(), nullptr);
    EXPECT_EQ(second.GetDefaultColorSpace(), nullptr);
    // The XObject of the resources keeps its space.
    EXPECT_EQ(shared->GetColorSpace()->GetType(), GOColorSpaceResource::kCalRGB);
    EXPECT_EQ(GAArray(shared->GetStream().GetDict().Get(GName("ColorSpace"))).GetName(0).GetValue(),
              GBuffer("CalRGB"));
}

TEST_F(GOReplaceWithDeviceCSTest, ColouredTilingPatternsAreLeftAlone) {
    // Its base is a space the visitor replaces everywhere else.
    GSharedObject<GOColorSpaceResource> held(
        new defaultspacefixture::ColoredTilingStandIn(mDoc, mResources->GetDefaultRGB()));
    GOColorSpaceResource* pattern = held.Get();
    GOPath& path = Path(pattern, nullptr);
    GOReplaceWithDeviceCS visitor(*mResources, true, true, true);
    EXPECT_FALSE(visitor.RegisterReplacement(pattern));
    visitor.VisitPath(&path);
    EXPECT_EQ(path.GetFillColor().GetColorSpace(), pattern);
}

} // namespace

} // namespace goreplacewithdevicecstest
