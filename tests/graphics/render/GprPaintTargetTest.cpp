// Where an object is composited: an intermediate raster only for overprint with a blend mode
// other than Normal, composited onto the destination with that mode when the target finishes.
#include "graphics/render/GprPaintTarget.h"

#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "model/GOObjectFactory.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprpainttargettest {

TEST(GprPaintTargetTest, IntermediateOnlyForOverprintWithABlendMode) {
    const GprProcessSpace cmyk(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    GprRaster destination(GRectBase<int32_t>(0, 0, 8, 4), false, cmyk, inks, nullptr);
    struct Case {
        const char* name;
        int32_t blendMode;
        bool overprint;
        bool intermediate;
    };
    const Case cases[] = {
        {"Normal, no overprint", 0, false, false},
        {"Normal with overprint", 0, true, false},
        {"Multiply without overprint", 1, false, false},
        {"Multiply with overprint", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprPaintTarget target(GRectBase<int32_t>(2, 1, 6, 3), c.blendMode, c.overprint, false,
                              destination);
        EXPECT_EQ(target.HasIntermediate(), c.intermediate);
        if (c.intermediate) {
            EXPECT_NE(&target.GetRaster(), &destination);
            EXPECT_EQ(target.GetRaster().GetBounds().mX0, 2);
            EXPECT_EQ(target.GetRaster().GetBounds().mY1, 3);
            EXPECT_EQ(target.GetBlendMode(), 0);
            EXPECT_EQ(target.GetRaster().GetColorContext().GetBackdropRaster(), &destination);
        } else {
            EXPECT_EQ(&target.GetRaster(), &destination);
            EXPECT_EQ(target.GetBlendMode(), c.blendMode);
        }
        target.Finish();
        EXPECT_FALSE(target.HasIntermediate());
    }
    // An intermediate raster composited with nothing painted leaves the destination blank.
    for (int32_t i = 0; i < destination.GetPixelCount(); ++i)
        ASSERT_EQ(destination.GetShapePlane()[i], 0.0);
}

} // namespace gprpainttargettest
