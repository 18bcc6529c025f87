/*
 * Checks how paint attributes are derived from a colour, a path element or a bare colour space.
 * The colour test calls the K-only predicate directly, and the other two build attribute objects
 * and read them back. Results depend on the fixture's colour settings as well as on the element,
 * so each of those two tests turns colour management on before it builds anything. Attributes are
 * built afresh after every change to the path or the settings.
 */
#include "graphics/render/GprPaintAttributes.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPointBase.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "tests/graphics/render/InkTestSupport.h"

namespace gprpaintattributestest {

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using inktestsupport::InkTest;
using objectcolourtest::NValue;

class GprPaintAttributesTest : public InkTest {
protected:
    GOColorSpec Color(GOColorSpaceResource* space, std::initializer_list<double> components) {
        return GOColorSpec(space, std::unique_ptr<GOColorValue>(NValue(components)));
    }
    // Works on a copy of the default graphics state, so the shared default stays untouched. The
    // tests read the colours and attributes of the path, not its geometry.
    static std::unique_ptr<GOPath> Square(const GOColorSpec& fill, const GOColorSpec& stroke) {
        GOGraphicsState state = *GOGraphicsState::Default();
        GOPathSegments segments;
        segments.MoveTo(GPointBase<double>(0, 0));
        segments.LineTo(GPointBase<double>(10, 0));
        segments.LineTo(GPointBase<double>(10, 10));
        auto path = std::make_unique<GOPath>(state, segments, GMatrix());
        path->SetFillColor(fill);
        path->SetStrokeColor(stroke);
        return path;
    }
};

// Black ink only: gray, or CMYK without cyan, magenta and yellow, also through a palette.
TEST_F(GprPaintAttributesTest, KOnlyColoursPaintBlackInkOnly) {
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* gray = DeviceSpace("DeviceGray");
    // The length 4 is passed explicitly because the palette starts with zero bytes, which would
    // end a C string. The four bytes form one CMYK entry with only black set, so index 0 must
    // count as K-only.
    GOColorSpaceResource* indexed =
        GOObjectFactory::CreateIndexedSpace(mPdf, *cmyk, 0, GBuffer("\x00\x00\x00\x80", 4));
    // What decides is the absence of cyan, magenta and yellow, not the presence of black: no ink
    // at all passes, while 0.01 cyan beside full black fails. Without a value, gray still passes
    // but CMYK does not.
    const struct {
        const char* name;
        GOColorSpec color;
        bool kOnly;
    } cases[] = {
        {"full black", Color(cmyk, {0, 0, 0, 1}), true},
        {"no ink", Color(cmyk, {0, 0, 0, 0}), true},
        {"a trace of cyan", Color(cmyk, {0.01, 0, 0, 1}), false},
        {"gray", Color(gray, {0.4}), true},
        {"gray without a value", GOColorSpec(gray), true},
        {"CMYK without a value", GOColorSpec(cmyk), false},
        {"RGB black", Color(DeviceSpace("DeviceRGB"), {0, 0, 0}), false},
        {"palette over CMYK black", Color(indexed, {0}), true},
        {"a spot", Color(CMYKSpot("Orange", 0, 0.5, 1, 0), {1}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kOnly, GprIsKOnlyColor(c.color)) << c.name;
}

// Fill and stroke are told apart; the intent comes from the settings, else from the element's
// name (relative colorimetric without one); compensation follows the element's switch.
TEST_F(GprPaintAttributesTest, ElementsGiveTheirAttributes) {
    ManageColours();
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    // Fill and stroke differ in K-only status, so mixing up the two colours would fail the checks
    // below.
    std::unique_ptr<GOPath> path =
        Square(Color(cmyk, {0, 0, 0, 0.5}), Color(DeviceSpace("DeviceRGB"), {0, 0, 0}));
    const GprPaintAttributes fill = GprPaintAttributes::ForElement(*path, true);
    EXPECT_EQ(1, fill.GetObjectColorKind());
    EXPECT_TRUE(fill.GetKOnly());
    EXPECT_TRUE(fill.GetColorManaged());
    EXPECT_EQ(3, fill.GetRenderingIntent());
    EXPECT_FALSE(fill.HasTransferFunctions());
    EXPECT_TRUE(fill.GetUndercolorRemoval().IsNull());
    EXPECT_FALSE(GprPaintAttributes::ForElement(*path, false).GetKOnly());

    const struct {
        const char* name;
        int32_t intent;
    } names[] = {{"AbsoluteColorimetric", 4},
                 {"RelativeColorimetric", 3},
                 {"Saturation", 2},
                 {"Perceptual", 1},
                 {"Unheard", 3}};
    // The same path is reused, each name replacing the last. An unknown name gives 3, the result
    // the unnamed path gave above.
    for (const auto& n : names) {
        path->SetRenderingIntent(GBuffer(n.name));
        EXPECT_EQ(n.intent, GprPaintAttributes::ForElement(*path, true).GetRenderingIntent())
            << n.name;
    }
    // Saturation alone gave 2 in the loop, so a result of 1 can only come from the settings.
    Settings().SetRenderingIntent(1, true);
    path->SetRenderingIntent(GBuffer("Saturation"));
    EXPECT_EQ(1, GprPaintAttributes::ForElement(*path, true).GetRenderingIntent());

    path->SetBlackPointCompensation(2);
    EXPECT_TRUE(GprPaintAttributes::ForElement(*path, true).GetBlackPointCompensation());
    path->SetBlackPointCompensation(0);
    EXPECT_FALSE(GprPaintAttributes::ForElement(*path, true).GetBlackPointCompensation());

    // The path is unchanged here, so the managed flag must follow the settings.
    Unmanaged();
    EXPECT_FALSE(GprPaintAttributes::ForElement(*path, true).GetColorManaged());
}

// A bare space is painted like an image: K-only exactly for DeviceGray, no functions.
TEST_F(GprPaintAttributesTest, BareSpacesAreTreatedLikeImages) {
    ManageColours();
    const GprPaintAttributes gray = GprPaintAttributes::ForColorSpace(DeviceSpace("DeviceGray"));
    EXPECT_EQ(3, gray.GetObjectColorKind());
    EXPECT_TRUE(gray.GetKOnly());
    EXPECT_TRUE(gray.GetColorManaged());
    // A bare space reports 0, unlike a path without an intent name, which reports 3.
    EXPECT_EQ(0, gray.GetRenderingIntent());
    EXPECT_FALSE(GprPaintAttributes::ForColorSpace(DeviceSpace("DeviceCMYK")).GetKOnly());
}

} // namespace gprpaintattributestest
