#include "graphics/raster/DevicePath.h"
#include "graphics/raster/ScanConverter.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace devicepathtest {

using GraphicsTools::DevicePath;
using GraphicsTools::DevicePathElement;

constexpr double L = 524187;

void ExpectBounds(const DevicePath& p, double x0, double y0, double x1, double y1) {
    EXPECT_DOUBLE_EQ(p.XMin(), x0);
    EXPECT_DOUBLE_EQ(p.YMin(), y0);
    EXPECT_DOUBLE_EQ(p.XMax(), x1);
    EXPECT_DOUBLE_EQ(p.YMax(), y1);
}

struct ElementCase {
    int32_t op;
    double x, y;
};

void ExpectElements(const DevicePath& p, const std::vector<ElementCase>& expected) {
    ASSERT_EQ(p.Elements().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(p.Elements()[i].op, expected[i].op) << "element " << i;
        EXPECT_DOUBLE_EQ(p.Elements()[i].x, expected[i].x) << "element " << i;
        EXPECT_DOUBLE_EQ(p.Elements()[i].y, expected[i].y) << "element " << i;
    }
}

TEST(DevicePathTest, BoundsFollowDrawingElements) {
    DevicePath p;
    p.MoveTo({10, 20});
    ExpectBounds(p, 0, 0, 0, 0);
    p.AppendElement(DevicePathElement::kLine, {15, 25});
    ExpectBounds(p, 10, 20, 15, 25);

    DevicePath dot;
    dot.MoveTo({3, 4});
    dot.ClosePath({3, 4});
    ExpectBounds(dot, 3, 4, 3.1, 4.1);
    dot.ClosePath({3, 4});
    EXPECT_EQ(dot.Elements().size(), 2u);

    DevicePath moves;
    moves.MoveTo({1, 1});
    moves.MoveTo({2, 2});
    ExpectElements(moves, {{DevicePathElement::kMove, 2, 2}});
    // A lone move after a subpath enters the bounds with its first segment only.
    p.MoveTo({-100, -100});
    ExpectBounds(p, 10, 20, 15, 25);
    p.AppendElement(DevicePathElement::kLine, {-90, -90});
    ExpectBounds(p, -100, -100, 15, 25);
    p.Translate(1, 2);
    ExpectBounds(p, -99, -98, 16, 27);
}

TEST(DevicePathTest, SafeRangeClipOfALongLine) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open form" : "closed form");
        DevicePath p;
        p.MoveTo({0, 0});
        p.AppendElement(DevicePathElement::kLine, {1000000, 0});
        EXPECT_TRUE(p.ExceedsSafeRange());
        p.ClipToSafeRange(open);
        if (open) {
            ExpectElements(p, {{0, 0, 0}, {1, L, 0}});
        } else {
            ExpectElements(p, {{0, 0, 0}, {1, L, 0}, {1, L, 0}, {3, 0, 0}});
        }
        EXPECT_DOUBLE_EQ(p.XMax(), L);
        EXPECT_FALSE(p.ExceedsSafeRange());
    }
}

TEST(DevicePathTest, SafeRangeClipOfClosedShapes) {
    // A triangle reaching beyond the right side, closed.
    DevicePath fill;
    fill.MoveTo({0, 0});
    fill.AppendElement(DevicePathElement::kLine, {2 * L, 0});
    fill.AppendElement(DevicePathElement::kLine, {0, 2 * L});
    fill.ClosePath({0, 0});
    DevicePath stroke = fill;
    fill.ClipToSafeRange(false);
    // x <= L cuts the base at (L, 0) and the hypotenuse at (L, L); y <= L cuts the left edge.
    // y <= L then cuts the left edge at (0, L), and the hypotenuse meets it at its corner again.
    ExpectElements(fill, {{0, 0, 0}, {1, L, 0}, {1, L, L}, {1, L, L}, {1, 0, L}, {3, 0, 0}});

    stroke.ClipToSafeRange(true);
    // The close back to the start stays as an open piece: a stroke keeps its visible edge.
    ExpectElements(stroke, {{0, 0, 0}, {1, L, 0}, {0, L, L}, {1, L, L}, {0, 0, L}, {1, 0, 0}});

    // Wholly inside: untouched, close kept.
    DevicePath inside;
    inside.MoveTo({0, 0});
    inside.AppendElement(DevicePathElement::kLine, {10, 0});
    inside.AppendElement(DevicePathElement::kLine, {10, 10});
    inside.ClosePath({0, 0});
    inside.ClipToSafeRange(true);
    EXPECT_EQ(inside.Elements().size(), 4u);
}

TEST(DevicePathTest, SafeRangeClipOfACurve) {
    // A cubic from inside to far outside and back: it is cut where it meets x = L.
    DevicePath p;
    p.MoveTo({L - 1000, 0});
    p.AppendElement(DevicePathElement::kCurvePoint, {L + 3000, 0});
    p.AppendElement(DevicePathElement::kCurvePoint, {L + 3000, 1000});
    p.AppendElement(DevicePathElement::kCurvePoint, {L - 1000, 1000});
    p.ClipToSafeRange(false);
    const auto& e = p.Elements();
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].op, DevicePathElement::kMove);
    for (size_t i : {1, 2, 3, 5, 6, 7})
        EXPECT_EQ(e[i].op, DevicePathElement::kCurvePoint) << i;
    EXPECT_EQ(e[4].op, DevicePathElement::kLine);
    EXPECT_NEAR(e[3].x, L, 0.1);
    EXPECT_NEAR(e[4].x, L, 0.1);
    EXPECT_DOUBLE_EQ(e[7].x, L - 1000);
    EXPECT_DOUBLE_EQ(e[7].y, 1000);
    EXPECT_EQ(e[8].op, DevicePathElement::kClose);
    EXPECT_DOUBLE_EQ(e[8].x, L - 1000);
}

TEST(DevicePathTest, PixelRectangles) {
    struct Case {
        const char* name;
        std::vector<ElementCase> elements;
        bool expected;
    };
    const Case cases[] = {
        {"10.2-20.7 x 5.1-8.9 closed",
         {{0, 10.2, 5.1}, {1, 20.7, 5.1}, {1, 20.7, 8.9}, {1, 10.2, 8.9}, {3, 10.2, 5.1}},
         true},
        {"a corner moved to 21.2",
         {{0, 10.2, 5.1}, {1, 20.7, 5.1}, {1, 21.2, 8.9}, {1, 10.2, 8.9}, {3, 10.2, 5.1}},
         false},
        {"drawn along y first, back to the start by a line",
         {{0, 1, 1}, {1, 1, 9}, {1, 5, 9}, {1, 5, 1}, {1, 1, 1}, {3, 1, 1}},
         true},
        {"fifth line not back at the start",
         {{0, 1, 1}, {1, 1, 9}, {1, 5, 9}, {1, 5, 1}, {1, 1, 2}},
         false},
        {"a curve in it", {{0, 1, 1}, {1, 1, 9}, {2, 5, 9}, {1, 5, 1}}, false},
        {"three elements", {{0, 1, 1}, {1, 1, 9}, {1, 5, 9}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevicePath p;
        for (const ElementCase& e : c.elements) {
            if (e.op == 0)
                p.MoveTo({e.x, e.y});
            else if (e.op == 3)
                p.ClosePath({e.x, e.y});
            else
                p.AppendElement(e.op, {e.x, e.y});
        }
        EXPECT_EQ(p.IsPixelRectangle(), c.expected);
    }
}

TEST(DevicePathTest, OneScanConverterForTheProcess) {
    EXPECT_EQ(&GraphicsTools::ScanConverter::Instance(), &GraphicsTools::ScanConverter::Instance());
}

} // namespace devicepathtest
