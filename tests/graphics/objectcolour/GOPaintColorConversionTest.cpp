// The paint colour of one path or text element converted with the element's own settings:
// values against Little CMS's transicc with the element's rendering intent, the side that is
// not painted left alone, transfer functions gone after a conversion.
#include "graphics/objectcolour/GOPaintColorConversion.h"

#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GORGBValue.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace gopaintcolorconversiontest {

using namespace objectcolourtest;

class PaintColorConversionTest : public ObjectColourTest {
protected:
    GOColorSpec Rgb(double r, double g, double b) const {
        return GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                           std::make_unique<GORGBValue>(r, g, b));
    }
    static std::vector<double> Components(const GOColorSpec& colour) {
        GTable<double> values;
        if (colour.GetValue())
            colour.GetValue()->GetComponents(values);
        std::vector<double> out;
        for (int32_t i = 0; i < values.GetCount(); ++i)
            out.push_back(values[i]);
        return out;
    }
    GTable<GSharedObject<GOFunction>> IdentityTransfer() const {
        GTable<GSharedObject<GOFunction>> transfer;
        transfer.Append(GSharedObject<GOFunction>(
            GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer("{}"))));
        return transfer;
    }
};

// With no intent in the settings the element's own decides (Little CMS numbers its intents 0
// perceptual, 1 relative, 2 saturation, 3 absolute).
TEST_F(PaintColorConversionTest, PathsAndTextConvertWithTheirOwnIntent) {
    ManageColours();
    struct Case {
        const char* intent;
        int toolIntent;
    };
    const Case cases[] = {{"Saturation", 2}, {"Perceptual", 0}, {"RelativeColorimetric", 1},
                          {"Unknown", 1}};
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const auto expected = Transicc(kRGBProfile, ToolSpace::kRGB, kCMYKProfile,
                                       ToolSpace::kCMYK, c.toolIntent, false,
                                       {{0.8, 0.3, 0.1}, {0.1, 0.4, 0.9}});
        ASSERT_EQ(expected.size(), 2u) << "transicc";
        GOPath path;
        path.SetPaintFill(1);
        path.SetPaintStroke(true);
        path.SetRenderingIntent(GBuffer(c.intent));
        path.SetFillColor(Rgb(0.8, 0.3, 0.1));
        path.SetStrokeColor(Rgb(0.1, 0.4, 0.9));
        path.SetTransferFunctions(IdentityTransfer());
        ASSERT_TRUE(ConvertPaintColor(path, cmyk, true));
        GTable<GSharedObject<GOFunction>> left;
        path.GetTransferFunctions(left);
        EXPECT_EQ(left.GetCount(), 0);
        // The stroke waits for its own call.
        EXPECT_EQ(path.GetStrokeColor().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
        ASSERT_TRUE(ConvertPaintColor(path, cmyk, false));
        const std::vector<double> sides[2] = {Components(path.GetFillColor()),
                                              Components(path.GetStrokeColor())};
        for (int side = 0; side < 2; ++side) {
            ASSERT_EQ(sides[side].size(), 4u);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(sides[side][i], expected[side][i], 1.0 / 255) << side << " " << i;
        }

        GOText text;
        text.SetRenderingIntent(GBuffer(c.intent));
        text.SetFillColor(Rgb(0.8, 0.3, 0.1));
        ASSERT_TRUE(ConvertPaintColor(text, cmyk, true));
        const std::vector<double> textFill = Components(text.GetFillColor());
        ASSERT_EQ(textFill.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(textFill[i], expected[0][i], 1.0 / 255) << i;
    }
}

// A side the element does not paint is not converted, and the element keeps everything.
TEST_F(PaintColorConversionTest, AnUnpaintedSideStaysAsItIs) {
    ManageColours();
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    GOPath stroked;
    stroked.SetPaintFill(0);
    stroked.SetPaintStroke(true);
    stroked.SetFillColor(Rgb(0.8, 0.3, 0.1));
    stroked.SetTransferFunctions(IdentityTransfer());
    EXPECT_FALSE(ConvertPaintColor(stroked, cmyk, true));
    EXPECT_EQ(stroked.GetFillColor().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    GTable<GSharedObject<GOFunction>> kept;
    stroked.GetTransferFunctions(kept);
    EXPECT_EQ(kept.GetCount(), 1);

    GOPath filled;
    filled.SetPaintFill(1);
    filled.SetPaintStroke(false);
    filled.SetStrokeColor(Rgb(0.1, 0.4, 0.9));
    EXPECT_FALSE(ConvertPaintColor(filled, cmyk, false));
    EXPECT_EQ(filled.GetStrokeColor().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
}

} // namespace gopaintcolorconversiontest
