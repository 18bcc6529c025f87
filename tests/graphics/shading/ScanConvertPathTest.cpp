/*
 * Checks that paths gathered by PathBuilder keep their subpath rules and that ScanConvertPath
 * turns them into the right pixels, even far from the origin or beyond its coordinate range. A
 * path goes with a clip and a ScanRequest into ScanConvertPath, and the resulting region is judged
 * by its pixels, bounds or area.
 */
#include "graphics/shading/ScanConvertPath.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/raster/StrokeStyle.h"
#include "graphics/shading/PathBuilder.h"

#include <gtest/gtest.h>

#include <set>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace scanconvertpathtest {

using namespace GraphicsTools;

// Spans are half open, so x1 itself is left out. Pairs hold the row first, and comparing sets
// ignores how a row is cut into spans.
std::set<std::pair<int32_t, int32_t>> PixelSet(const Ress& r) {
    std::set<std::pair<int32_t, int32_t>> pixels;
    for (int32_t y = r.Y0(); y < r.Y1(); ++y) {
        std::vector<RessSpan> spans;
        r.AppendRowSpans(y, spans);
        for (const RessSpan& s : spans) {
            for (int32_t x = s.x0; x < s.x1; ++x)
                pixels.insert({y, x});
        }
    }
    return pixels;
}

// A 100 x 50 shape with a slanted side and a curve, its bounds' corner at (x, y).
DevicePath Shape(double x, double y) {
    PathBuilder b;
    b.MoveTo({x, y});
    b.LineTo({x + 100, y});
    b.CurveTo({x + 100, y + 30}, {x + 80, y + 50}, {x + 60, y + 50});
    b.LineTo({x + 10.3, y + 50});
    b.ClosePath();
    return b.Path();
}

TEST(ScanConvertPathTest, BuilderKeepsTheSubpathStart) {
    PathBuilder b;
    b.MoveTo({1, 1});
    b.MoveTo({2, 3});
    // A move straight after a move replaces it, so only (2, 3) remains.
    ASSERT_EQ(b.Path().Elements().size(), 1u);
    EXPECT_EQ(b.Path().Elements()[0].x, 2);
    b.LineTo({5, 5});
    b.CurveToFromCurrent({6, 7}, {8, 9});
    const auto& e = b.Path().Elements();
    // One move, one line and three curve points; the first control point repeats the current point
    // (5, 5).
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[2].op, DevicePathElement::kCurvePoint);
    EXPECT_EQ(e[2].x, 5);
    EXPECT_EQ(e[2].y, 5);
    EXPECT_EQ(e[4].x, 8);
    b.ClosePath();
    EXPECT_EQ(b.Path().Elements().back().op, DevicePathElement::kClose);
    // The close element carries the subpath's start, (2, 3), not the last point drawn.
    EXPECT_EQ(b.Path().Elements().back().x, 2);
    EXPECT_EQ(b.Path().Elements().back().y, 3);
    const DevicePath copy = CopyPath(b.Path());
    EXPECT_EQ(copy.Elements().size(), 6u);
    EXPECT_EQ(copy.XMax(), 8);
    b.Clear();
    EXPECT_TRUE(b.Path().IsEmpty());
}

TEST(ScanConvertPathTest, FarPathsAreShiftedAndShiftedBack) {
    for (int32_t mode : {0, 1, 5, 6}) {
        SCOPED_TRACE(mode);
        ScanRequest request;
        request.mode = mode;
        const Ress near = ScanConvertPath(Shape(0, 0), {-10, -10, 200, 200}, request);
        // Shape and clip both move by 600000, a whole number of pixels, so the far result must be
        // the near one moved by as much in rows and columns.
        const Ress far =
            ScanConvertPath(Shape(600000, 600000), {599990, 599990, 600200, 600200}, request);
        ASSERT_FALSE(far.IsNull());
        std::set<std::pair<int32_t, int32_t>> expected;
        for (const auto& p : PixelSet(near))
            expected.insert({p.first + 600000, p.second + 600000});
        EXPECT_EQ(PixelSet(far), expected);
    }
}

TEST(ScanConvertPathTest, HugePathsAreClipped) {
    PathBuilder b;
    b.MoveTo({-1000000, 10.5});
    b.LineTo({1000000, 10.5});
    b.LineTo({1000000, 20.5});
    b.LineTo({-1000000, 20.5});
    b.ClosePath();
    ScanRequest request;
    request.mode = 5;
    const Ress r = ScanConvertPath(b.Path(), {0, 0, 100, 100}, request);
    // The sides at -1000000 and 1000000 are cut to 524187 either way, not to the clip's 0 to 100:
    // the region may reach past the clip passed in.
    EXPECT_EQ(r.X0(), -524187);
    EXPECT_EQ(r.X1(), 524187);
    // Rows whose centres lie inside: 10.5 on the top edge counts, 20.5 on the bottom does not.
    EXPECT_EQ(r.Y0(), 10);
    EXPECT_EQ(r.Y1(), 20);
    // Full width in each of the ten rows: 1048374 * 10 = 10483740 pixels, so the cut leaves no
    // gaps.
    EXPECT_EQ(r.Area(), int64_t(2 * 524187) * 10);
}

} // namespace scanconvertpathtest
