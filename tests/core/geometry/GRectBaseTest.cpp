#include "core/geometry/GRectBase.h"

#include "core/containers/GTable.h"
#include "core/geometry/GIntMatrix.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using RectBaseRect = GRectBase<double>;
using IntRect = GRectBase<int32_t>;
constexpr double kRectBaseInf = std::numeric_limits<double>::infinity();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

void ExpectRect(const RectBaseRect& r, double x0, double y0, double x1, double y1) {
    EXPECT_EQ(r.mX0, x0);
    EXPECT_EQ(r.mY0, y0);
    EXPECT_EQ(r.mX1, x1);
    EXPECT_EQ(r.mY1, y1);
}

std::string RectBaseText(const RectBaseRect& r) {
    GString text;
    r.ToString(text);
    return GBuffer::ToStdString(text.Bytes());
}

TEST(GRectBaseTest, SizesOfBoundedAndUnboundedRectangles) {
    const RectBaseRect bounded(1, 2, 4, 8);
    EXPECT_EQ(bounded.Width(), 3);
    EXPECT_EQ(bounded.Height(), 6);
    EXPECT_FALSE(bounded.IsInfinite());
    const RectBaseRect rightOpen(0, 0, kRectBaseInf, 5);
    EXPECT_TRUE(rightOpen.IsInfinite());
    EXPECT_EQ(rightOpen.Width(), kRectBaseInf);
    EXPECT_EQ(rightOpen.Height(), kRectBaseInf);
    EXPECT_EQ(RectBaseRect(-kRectBaseInf, 0, 1, 1).Height(), kRectBaseInf);

    EXPECT_EQ(IntRect(0, -5, 10, 20).Height(), 25);
    EXPECT_EQ(IntRect(kIntMin, 0, 10, 20).Height(), kIntMax);
    EXPECT_EQ(IntRect(0, 0, 10, kIntMax).Width(), kIntMax);
    // Bounded but far apart: the difference wraps rather than being undefined.
    EXPECT_EQ(IntRect(0, -2000000000, 1, 2000000000).Height(), -294967296);
}

TEST(GRectBaseTest, IntersectAndUnite) {
    struct Case {
        const char* name;
        RectBaseRect a, b, intersection, union_;
    } cases[] = {
        {"apart", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, {0, 0, 30, 30}},
        {"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, {0, 0, 20, 10}},
        {"overlap", {0, 0, 10, 10}, {5, -5, 15, 5}, {5, 0, 10, 5}, {0, -5, 15, 10}},
        {"unbounded",
         {-kRectBaseInf, 0, 5, kRectBaseInf},
         {1, 1, 2, 2},
         {1, 1, 2, 2},
         {-kRectBaseInf, 0, 5, kRectBaseInf}},
        {"empty this", {0, 0, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},
        {"empty other", {1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectBaseRect r = c.a;
        r.Intersect(c.b);
        ExpectRect(r, c.intersection.mX0, c.intersection.mY0, c.intersection.mX1,
                   c.intersection.mY1);
        r = c.a;
        r.Unite(c.b);
        ExpectRect(r, c.union_.mX0, c.union_.mY0, c.union_.mX1, c.union_.mY1);
    }
    IntRect ir(0, 0, 10, 10);
    ir.Intersect(IntRect(20, 20, 30, 30));
    EXPECT_EQ(ir.mX1, 0);
    EXPECT_EQ(ir.mY1, 0);
}

TEST(GRectBaseTest, AddPointKeepsTheOriginFromLookingEmpty) {
    RectBaseRect r;
    r.AddPoint(0, 0);
    const double epsilon = std::nextafter(1.6e-08, 0.0);
    EXPECT_EQ(epsilon, 1.5999999999999998e-08);
    ExpectRect(r, -epsilon, -epsilon, epsilon, epsilon);

    RectBaseRect s;
    s.AddPoint(GPointBase<double>(3, 4));
    ExpectRect(s, 3, 4, 3, 4);
    s.AddPoint(-1, 10);
    ExpectRect(s, -1, 4, 3, 10);
}

TEST(GRectBaseTest, TransformBoundsTheMappedCorners) {
    struct Case {
        const char* name;
        RectBaseRect rect;
        GMatrix m;
        RectBaseRect expected;
    } cases[] = {
        {"origin corner of the source",
         {0, 0, 10, 10},
         GMatrix(GMatrix::kScale, 2),
         {0, 0, 20, 20}},
        {"quarter turn", {1, 2, 3, 5}, GMatrix(GMatrix::kRotation, 90), {-5, 1, -2, 3}},
        {"first corner lands on the origin",
         {1, 1, 2, 2},
         GMatrix(1, 1, 0, 1, -1, -2),
         {0, 0, 1, 2}},
        {"translated onto the origin", {1, 1, 2, 2}, GMatrix(1, 0, 0, 1, -1, -1), {0, 0, 1, 1}},
        // Unbounded edges go through the extended arithmetic: no NaN from infinity times zero.
        {"unbounded",
         {0, 0, kRectBaseInf, 5},
         GMatrix(GMatrix::kRotation, 90),
         {-5, 0, 0, kRectBaseInf}},
        {"unbounded, first corner lands on the origin",
         {1, 1, kRectBaseInf, 2},
         GMatrix(1, 1, 0, 1, -1, -2),
         {0, 0, kRectBaseInf, kRectBaseInf}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectBaseRect r = c.rect;
        r.Transform(c.m);
        ExpectRect(r, c.expected.mX0, c.expected.mY0, c.expected.mX1, c.expected.mY1);
    }

    struct IntCase {
        const char* name;
        IntRect rect;
        GIntMatrix m;
        IntRect expected;
    } intCases[] = {
        {"quarter turn", {1, 2, 3, 5}, GIntMatrix(0, 1, -1, 0, 10, 0), {5, 1, 8, 3}},
        {"first corner lands on the origin",
         {1, 1, 2, 2},
         GIntMatrix(1, 1, 0, 1, -1, -2),
         {0, 0, 1, 2}},
        {"unbounded", {0, 0, kIntMax, 5}, GIntMatrix(0, 1, -1, 0, 0, 0), {-5, 0, 0, kIntMax}},
        {"unbounded, first corner lands on the origin",
         {1, 1, kIntMax, 2},
         GIntMatrix(1, 1, 0, 1, -1, -2),
         {0, 0, kIntMax, kIntMax}},
    };
    for (const IntCase& c : intCases) {
        SCOPED_TRACE(c.name);
        IntRect r = c.rect;
        r.Transform(c.m);
        EXPECT_EQ(r.mX0, c.expected.mX0);
        EXPECT_EQ(r.mY0, c.expected.mY0);
        EXPECT_EQ(r.mX1, c.expected.mX1);
        EXPECT_EQ(r.mY1, c.expected.mY1);
    }
}

TEST(GRectBaseTest, PointMappingCarriesInfinities) {
    struct Case {
        const char* name;
        GMatrix m;
        double x, y, expectedX, expectedY;
    } cases[] = {
        {"identity", GMatrix(), kRectBaseInf, 5, kRectBaseInf, 5},
        {"quarter turn", GMatrix(GMatrix::kRotation, 90), kRectBaseInf, 5, -5, kRectBaseInf},
        // x: inf*1 + 5*0 + (-inf) meets both infinities and keeps its value.
        {"opposite infinities", GMatrix(1, 0, 0, 1, -kRectBaseInf, 3), kRectBaseInf, 5,
         kRectBaseInf, 8},
        {"finite", GMatrix(2, 0, 0, 3, 1, 1), 2, 2, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GPointBase<double> p(c.x, c.y);
        p.Transform(c.m);
        EXPECT_EQ(p.mX, c.expectedX);
        EXPECT_EQ(p.mY, c.expectedY);
    }

    GPointBase<int32_t> ip(kIntMax, 5);
    ip.Transform(GIntMatrix(0, 1, -1, 0, 0, 0));
    EXPECT_EQ(ip.mX, -5);
    EXPECT_EQ(ip.mY, kIntMax);
    GPointBase<int32_t> wraps(0x40000000, 0);
    wraps.Transform(GIntMatrix(2, 0, 0, 1, 0, 0));
    EXPECT_EQ(wraps.mX, kIntMin); // 2^31 wraps to the smallest integer
}

TEST(GRectBaseTest, NearEquality) {
    const RectBaseRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.IsNearlyEqual(RectBaseRect(1e-5, 0, 10, 10 - 1e-5)));
    EXPECT_FALSE(r.IsNearlyEqual(RectBaseRect(0, 0, 10, 10.001)));
    EXPECT_TRUE(RectBaseRect(-kRectBaseInf, 0, kRectBaseInf, 1)
                    .IsNearlyEqual(RectBaseRect(-kRectBaseInf, 0, kRectBaseInf, 1)));
    EXPECT_TRUE(GPointBase<double>(1, 2).IsNearlyEqual(GPointBase<double>(1 + 1e-5, 2)));
    EXPECT_FALSE(GPointBase<double>(1, 2).IsNearlyEqual(GPointBase<double>(1, 2.1)));
}

TEST(GRectBaseTest, TextForm) {
    EXPECT_EQ(RectBaseText(RectBaseRect(-kRectBaseInf, 0, 5.5, kRectBaseInf)),
              "NegInf 0 5.5 PosInf");
    EXPECT_EQ(RectBaseText(RectBaseRect(0.1, -2, 1e-7, 1.0 / 3)), "0.1 -2 1e-07 0.333333333333333");
    // Only the unbounded side of each edge has a name.
    EXPECT_EQ(RectBaseText(RectBaseRect(kRectBaseInf, 0, -kRectBaseInf, 0)), "inf 0 -inf 0");
}

// The application sets the user's locale for its interface; the text must not follow it.
TEST(GRectBaseTest, TextFormIgnoresADecimalCommaLocale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    QZV_NEED(std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE"),
             "a locale with a decimal comma (de_DE.UTF-8)");
    const std::string text = RectBaseText(RectBaseRect(-kRectBaseInf, 0.25, 5.5, kRectBaseInf));
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "NegInf 0.25 5.5 PosInf");
}

TEST(GRectBaseTest, CornersAndPath) {
    GTable<GPointBase<double>> corners;
    corners.Append(GPointBase<double>(9, 9));
    RectBaseRect(1, 2, 3, 4).GetCorners(corners);
    ASSERT_EQ(corners.GetCount(), 4);
    const double expected[4][2] = {{1, 2}, {3, 2}, {3, 4}, {1, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i].mX, expected[i][0]);
        EXPECT_EQ(corners[i].mY, expected[i][1]);
    }

    GOPathSegments path;
    RectBaseRect(1, 2, 3, 4).AppendToPath(GMatrix(GMatrix::kTranslation, 10), path);
    GOPathSegmentReader reader(path);
    const uint8_t opcodes[5] = {1, 3, 3, 3, 7};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.GetOpcode(), opcodes[i]);
        if (i < 4) {
            EXPECT_EQ(reader.GetPoint().mX, expected[i][0] + 10);
            EXPECT_EQ(reader.GetPoint().mY, expected[i][1] + 10);
        }
    }
    EXPECT_FALSE(reader.Next());
}

} // namespace
