#include "graphics/render/GprColorContext.h"

#include "core/geometry/GPointBase.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/render/GprPaintMask.h"
#include "tests/graphics/render/InkTestSupport.h"

namespace gprcolorcontexttest {

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using inktestsupport::InkTest;
using objectcolourtest::kCMYKProfile;
using objectcolourtest::kOtherRGBProfile;
using objectcolourtest::kRGBProfile;
using objectcolourtest::ProfileAt;

class GprColorContextTest : public InkTest {
protected:
    static bool SameProfile(const GSharedObject<GCICCProfile>& profile, const std::string& path) {
        return !profile.IsNull() && profile->IsSameProfile(*ProfileAt(path).Get());
    }
};

// The raster's own space object always; other spaces of its component count when their profile
// is the raster's; never another Lab, Indexed or special space.
TEST_F(GprColorContextTest, RasterSpacesShareTheProfile) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    const GprColorContext onRGB(nullptr, false, rgb, InkMap({}), nullptr);
    const GprColorContext onLab(nullptr, false, lab, InkMap({}), nullptr);
    const struct {
        const char* name;
        const GprColorContext* context;
        GOColorSpaceResource* space;
        bool raster;
    } cases[] = {
        {"the very space", &onRGB, rgb, true},
        {"another DeviceRGB object", &onRGB, DeviceSpace("DeviceRGB"), true},
        {"ICCBased over the working RGB profile", &onRGB, ICCBased(kRGBProfile, 3), true},
        {"ICCBased over another RGB profile", &onRGB, ICCBased(kOtherRGBProfile, 3), false},
        {"another component count", &onRGB, DeviceSpace("DeviceGray"), false},
        {"the very Lab space", &onLab, lab, true},
        {"another Lab space", &onLab, GOObjectFactory::CreateLabSpace(mPdf, false), false},
        {"no space", &onRGB, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.raster, c.context->IsRasterSpace(c.space)) << c.name;
}

// A DeviceRGB fill in a group of a three-component ICCBased space takes the group's profile and
// space; in a group of four components it falls back to the settings' profile for DeviceRGB and
// an ICCBased space made of it.
TEST_F(GprColorContextTest, DeviceSpacesTakeTheEnclosingCIEBasedSpace) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    GOColorSpaceResource* adobe = ICCBased(kOtherRGBProfile, 3);
    GOColorSpaceResource* coated = ICCBased(kCMYKProfile, 4);
    const GprColorContext page(nullptr, false, DeviceSpace("DeviceCMYK"), InkMap({}), nullptr);
    const GprColorContext rgbGroup(nullptr, false, adobe, InkMap({}), &page);
    const GprColorContext cmykGroup(nullptr, false, coated, InkMap({}), &page);
    const GprColorContext nested(nullptr, false, DeviceSpace("DeviceGray"), InkMap({}), &rgbGroup);

    EXPECT_TRUE(SameProfile(rgbGroup.GetProfileOfSpace(rgb), kOtherRGBProfile));
    EXPECT_EQ(adobe, rgbGroup.GetReplacementSpace(rgb).Get());
    EXPECT_EQ(adobe, nested.GetReplacementSpace(rgb).Get()) << "found further out";

    EXPECT_TRUE(SameProfile(cmykGroup.GetProfileOfSpace(rgb), kRGBProfile));
    GSharedObject<GOColorSpaceResource> made = cmykGroup.GetReplacementSpace(rgb);
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(GOColorSpaceResource::kICCBased, made->GetType());
    EXPECT_TRUE(SameProfile(cmykGroup.GetProfileOfSpace(made.Get()), kRGBProfile));
    EXPECT_EQ(made.Get(), cmykGroup.GetReplacementSpace(rgb).Get()) << "kept";
    // Spaces that are no device spaces are their own.
    EXPECT_EQ(adobe, cmykGroup.GetReplacementSpace(adobe).Get());
}

// The caches hold a reference on each key; copies start empty caches and assignment empties
// them, so no answer outlives the context it was made for.
TEST_F(GprColorContextTest, CachesHoldTheirKeysAndStartAnewOnCopies) {
    ManageColours();
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const int32_t refs = rgb->GetRefCount();
    auto context = std::make_unique<GprColorContext>(nullptr, false, DeviceSpace("DeviceCMYK"),
                                                     InkMap({}), nullptr);
    context->GetProfileOfSpace(rgb);
    context->GetReplacementSpace(rgb);
    EXPECT_EQ(1, context->GetProfileCacheCount());
    EXPECT_EQ(1, context->GetReplacementCacheCount());
    EXPECT_LE(refs + 2, rgb->GetRefCount());

    GprColorContext copy(*context);
    EXPECT_EQ(0, copy.GetProfileCacheCount());
    EXPECT_EQ(0, copy.GetReplacementCacheCount());
    copy.GetProfileOfSpace(rgb);
    copy = *context;
    EXPECT_EQ(0, copy.GetProfileCacheCount());

    context.reset();
    EXPECT_EQ(refs, rgb->GetRefCount());
}

// Which channels an overprinting object paints.
TEST_F(GprColorContextTest, PaintMasksFollowTheSpaceAndTheRaster) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* orange = CMYKSpot("Orange", 0, 0.5, 1, 0);
    GSharedObject<GprInkChannelMap> map = InkMap({orange});
    const GprColorContext onCMYK(nullptr, false, cmyk, map, nullptr);
    const GprColorContext onRGB(nullptr, false, DeviceSpace("DeviceRGB"), map, nullptr);
    GOColorSpaceResource* cyan = CMYKSpot("Cyan", 1, 0, 0, 0);
    GOColorSpaceResource* none = CMYKSpot("None", 0, 0, 0, 1);
    GOColorSpaceResource* tiling = GOObjectFactory::Instance()->CreateUncoloredTilingSpace(
        GOObjectFactory::CreatePatternSpace(mPdf, *cmyk));
    GOFunction* ramp = GOObjectFactory::CreateInterpolationFunction(
        mPdf, GTable<GOObjectFactory::Range>({{0, 1}, {0, 0}, {0, 0}, {0, 0}}));
    GOColorSpaceResource* shading = GOObjectFactory::CreateAxialShadingSpace(
        mPdf, GPointBase<double>(0, 0), GPointBase<double>(10, 0), *cmyk, *ramp);
    ASSERT_NE(nullptr, tiling);
    ASSERT_NE(nullptr, shading);
    const struct {
        const char* name;
        bool overprint;
        int32_t mode;
        bool mode1Allowed;
        GOColorSpaceResource* space;
        const GprColorContext* context;
        int32_t expectedMode;
        std::vector<int> process;
        std::vector<int> spots;
    } cases[] = {
        {"no overprint", false, 1, true, cmyk, &onCMYK, -1, {}, {}},
        {"CMYK with mode 1 on CMYK", true, 1, true, cmyk, &onCMYK, 1, {}, {}},
        {"CMYK with mode 1 on RGB", true, 1, true, cmyk, &onRGB, 0, {1, 1, 1}, {0}},
        {"CMYK with mode 0", true, 0, true, cmyk, &onCMYK, 0, {1, 1, 1, 1}, {0}},
        {"Cyan on CMYK", true, 0, true, cyan, &onCMYK, 0, {1, 0, 0, 0}, {0}},
        {"Cyan on RGB", true, 0, true, cyan, &onRGB, 0, {1, 1, 1}, {0}},
        {"a spot", true, 0, true, orange, &onCMYK, 0, {0, 0, 0, 0}, {1}},
        {"None", true, 0, true, none, &onRGB, 0, {0, 0, 0}, {0}},
        {"uncoloured tiling", true, 1, true, tiling, &onCMYK, -1, {}, {}},
        {"shading, mode 1 refused", true, 1, false, shading, &onCMYK, 0, {1, 1, 1, 1}, {0}},
        {"shading, mode 1 allowed", true, 1, true, shading, &onCMYK, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GprPaintMask mask =
            GprMakePaintMask(c.overprint, c.mode, c.mode1Allowed, c.space, *c.context);
        EXPECT_EQ(c.expectedMode, mask.mOverprintMode);
        EXPECT_EQ(c.process, Bytes(mask.mProcessMask));
        EXPECT_EQ(c.spots, Bytes(mask.mSpotMask));
    }
    // What patterns paint: their underlying and shading spaces.
    EXPECT_EQ(GOColorSpaceResource::kDeviceCMYK, GprPaintSpace(tiling)->GetType());
    EXPECT_EQ(GOColorSpaceResource::kDeviceCMYK, GprPaintSpace(shading)->GetType());
}

} // namespace gprcolorcontexttest
