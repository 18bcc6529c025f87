#include "graphics/geometry/facade/GpgPathSupportImp.h"

#include "core/geometry/GOPathSegments.h"
#include "model/GOGraphicsState.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gpgpathsupportimptest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using P = GPointBase<double>;

TEST(GpgPathSupportImpTest, PaintedBounds) {
    ASSERT_TRUE(GpgPathSupportInitialize());
    struct Case {
        const char* name;
        int32_t fillMode;
        bool stroked;
        double width;
        GMatrix matrix;
        GRectBase<double> expected;
    } cases[] = {
        // Miter joins (the default) grow a square by half the width on every side.
        {"filled and stroked 2 wide", 2, true, 2, GMatrix(), {-1, -1, 11, 11}},
        {"hairline, not filled", 0, true, 0, GMatrix(), {0, 0, 10, 10}},
        {"neither filled nor stroked", 0, false, 1, GMatrix(), {0, 0, 0, 0}},
        {"filled only", 1, false, 1, GMatrix(), {0, 0, 10, 10}},
        // Under a scale of 2 a width of 1 paints 1 unit to either side.
        {"stroked under a matrix", 0, true, 1, GMatrix(2, 0, 0, 2, 100, 50), {99, 49, 121, 71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state;
        state.SetFillMode(c.fillMode);
        state.SetStroked(c.stroked);
        state.SetLineWidth(c.width);
        state.SetMatrix(c.matrix);
        GOPathSegments square;
        square.AddRect(P(0, 0), P(10, 10));
        GOPath path(state, square, GMatrix());
        ASSERT_NE(GOPathSupport::Installed(), nullptr);
        const GRectBase<double> box = GOPathSupport::Installed()->GetPathBBox(path);
        EXPECT_NEAR(box.mX0, c.expected.mX0, 1e-6);
        EXPECT_NEAR(box.mY0, c.expected.mY0, 1e-6);
        EXPECT_NEAR(box.mX1, c.expected.mX1, 1e-6);
        EXPECT_NEAR(box.mY1, c.expected.mY1, 1e-6);
    }
    GpgPathSupportTerminate();
}

TEST(GpgPathSupportImpTest, CountedStartsAndStops) {
    // The model runs for another starter throughout.
    ASSERT_TRUE(GOLibraryStartup());
    EXPECT_TRUE(GpgPathSupportInitialize());
    EXPECT_TRUE(GpgPathSupportInitialize());
    GpgPathSupportTerminate();
    EXPECT_NE(dynamic_cast<GpgPathSupportImp*>(GOPathSupport::Installed()), nullptr);
    GpgPathSupportTerminate();
    // The model's plain support is back, never a null hook while the model runs.
    ASSERT_NE(GOPathSupport::Installed(), nullptr);
    EXPECT_EQ(dynamic_cast<GpgPathSupportImp*>(GOPathSupport::Installed()), nullptr);
    // An unpaired stop changes nothing.
    GpgPathSupportTerminate();
    EXPECT_NE(GOPathSupport::Installed(), nullptr);
    GOLibraryShutdown();
}

} // namespace gpgpathsupportimptest
