#include "graphics/geometry/facade/GpgPathSupportImp.h"

#include "core/geometry/GOPathSegments.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST(GpgPathSupportImpTest, StrokedBoundsAgreeWithCairo) {
    ASSERT_TRUE(GpgPathSupportInitialize());
    // An open zigzag with a sharp turn and a curve, stroked with every cap and join.
    const auto draw = [](GOPathSegments* s, cairo_t* cr) {
        const double p[][2] = {{10, 10}, {60, 20}, {20, 40}, {80, 70}};
        if (s) {
            s->MoveTo(P(p[0][0], p[0][1]));
            s->LineTo(P(p[1][0], p[1][1]));
            s->LineTo(P(p[2][0], p[2][1]));
            s->CurveTo(P(40, 90), P(70, 0), P(p[3][0], p[3][1]));
        } else {
            cairo_move_to(cr, p[0][0], p[0][1]);
            cairo_line_to(cr, p[1][0], p[1][1]);
            cairo_line_to(cr, p[2][0], p[2][1]);
            cairo_curve_to(cr, 40, 90, 70, 0, p[3][0], p[3][1]);
        }
    };
    const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                     CAIRO_LINE_CAP_SQUARE};
    const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                       CAIRO_LINE_JOIN_BEVEL};
    for (int32_t cap = 0; cap < 3; ++cap)
        for (int32_t join = 0; join < 3; ++join)
            for (const double width : {1.0, 6.0}) {
                SCOPED_TRACE("cap " + std::to_string(cap) + " join " + std::to_string(join) +
                             " width " + std::to_string(width));
                GOGraphicsState state;
                state.SetFillMode(0);
                state.SetStroked(true);
                state.SetLineWidth(width);
                state.SetLineCap(cap);
                state.SetLineJoin(join);
                state.SetMiterLimit(10);
                GOPathSegments segments;
                draw(&segments, nullptr);
                GOPath path(state, segments, GMatrix());
                const GRectBase<double> box = GOPathSupport::Installed()->GetPathBBox(path);

                cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
                cairo_t* cr = cairo_create(surface);
                cairo_set_tolerance(cr, 0.0005);
                cairo_set_line_width(cr, width);
                cairo_set_line_cap(cr, caps[cap]);
                cairo_set_line_join(cr, joins[join]);
                cairo_set_miter_limit(cr, 10);
                draw(nullptr, cr);
                double x0, y0, x1, y1;
                cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
                cairo_destroy(cr);
                cairo_surface_destroy(surface);
                // Within the flattening tolerances of both.
                EXPECT_NEAR(box.mX0, x0, 0.01);
                EXPECT_NEAR(box.mY0, y0, 0.01);
                EXPECT_NEAR(box.mX1, x1, 0.01);
                EXPECT_NEAR(box.mY1, y1, 0.01);
            }
    GpgPathSupportTerminate();
}

} // namespace gpgpathsupportimptest
