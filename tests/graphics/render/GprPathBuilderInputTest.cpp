// Model paths and rectangles fed to the graphics tools' path builder through a matrix.

#include "graphics/render/GprPathBuilderInput.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/shading/PathBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprpathbuilderinputtest {

using GraphicsTools::DevicePathElement;

struct Expected {
    int32_t op;
    double x;
    double y;
};

void ExpectElements(const GraphicsTools::PathBuilder& builder, const std::vector<Expected>& want) {
    const std::vector<DevicePathElement>& elements = builder.Path().Elements();
    ASSERT_EQ(elements.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i].op, want[i].op);
        EXPECT_DOUBLE_EQ(elements[i].x, want[i].x);
        EXPECT_DOUBLE_EQ(elements[i].y, want[i].y);
    }
}

constexpr int32_t kMove = DevicePathElement::kMove;
constexpr int32_t kLine = DevicePathElement::kLine;
constexpr int32_t kCurve = DevicePathElement::kCurvePoint;
constexpr int32_t kClose = DevicePathElement::kClose;

TEST(GprPathBuilderInputTest, EverySegmentKindIsMappedThroughTheMatrix) {
    GOPathSegments path;
    path.MoveTo(GPointBase<double>(1, 1));
    path.LineTo(GPointBase<double>(2, 1));
    path.CurveTo(GPointBase<double>(3, 1), GPointBase<double>(3, 2), GPointBase<double>(3, 3));
    path.CurveToY(GPointBase<double>(4, 4), GPointBase<double>(5, 5));
    path.ClosePath();
    // x' = 2x + 10, y' = -y + 100.
    const GMatrix m(2, 0, 0, -1, 10, 100);
    GraphicsTools::PathBuilder builder;
    GprAddPathSegments(path, m, builder);
    ExpectElements(builder, {{kMove, 12, 99},
                             {kLine, 14, 99},
                             {kCurve, 16, 99},
                             {kCurve, 16, 98},
                             {kCurve, 16, 97},
                             // The second control point of the short form is its end point.
                             {kCurve, 18, 96},
                             {kCurve, 20, 95},
                             {kCurve, 20, 95},
                             {kClose, 12, 99}});
}

TEST(GprPathBuilderInputTest, ARectangleIsAClosedFourPointSubPath) {
    const GMatrix shift(1, 0, 0, 1, 5, 0);
    GraphicsTools::PathBuilder builder;
    GprAddRect(GRectBase<double>(0, 0, 4, 3), shift, builder);
    ExpectElements(builder,
                   {{kMove, 5, 0}, {kLine, 9, 0}, {kLine, 9, 3}, {kLine, 5, 3}, {kClose, 5, 0}});
    // A rotation by a quarter turn maps the corners in order.
    GraphicsTools::PathBuilder turned;
    GprAddRect(GRectBase<double>(0, 0, 4, 3), GMatrix(0, 1, -1, 0, 0, 0), turned);
    ExpectElements(turned,
                   {{kMove, 0, 0}, {kLine, 0, 4}, {kLine, -3, 4}, {kLine, -3, 0}, {kClose, 0, 0}});
}

} // namespace gprpathbuilderinputtest
