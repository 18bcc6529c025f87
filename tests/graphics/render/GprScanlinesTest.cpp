// Coverage sets: shared rows, bounds, the rectangle, transformed-rectangle and region builders,
// the set operations against a per-pixel model, intersections of repeating rows against every
// pair of rows intersected, the fill less the stroke under a full clip against the copies it
// stands for, and the 3x up- and down-sampling.

#include "graphics/render/GprScanlines.h"

#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "graphics/raster/RessImpl_Rect.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "tests/graphics/render/CoverageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprscanlinestest {

using coveragetest::PixelMap;
using coveragetest::PixelsOf;
using coveragetest::RowsOrderedAndInBounds;
using coveragetest::SpansOf;
using Rect = GRectBase<int32_t>;

void ExpectBounds(const GprScanlines& set, const Rect& expected) {
    const Rect& b = set.GetBounds();
    EXPECT_EQ(b.mX0, expected.mX0);
    EXPECT_EQ(b.mY0, expected.mY0);
    EXPECT_EQ(b.mX1, expected.mX1);
    EXPECT_EQ(b.mY1, expected.mY1);
}

TEST(GprScanlinesTest, SharedRowsPointAtFourObjects) {
    const struct {
        int32_t rows;
        std::vector<int32_t> objects;
    } kCases[] = {
        {1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}, {4, {0, 1, 1, 3}}, {5, {0, 1, 1, 1, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rows);
        GprScanlines set(true);
        set.SetRowCount(9);
        set.SetSharedRowCount(c.rows);
        ASSERT_EQ(set.GetLineCount(), 4);
        ASSERT_EQ(set.GetRowCount(), c.rows);
        for (int32_t i = 0; i < c.rows; ++i)
            EXPECT_EQ(set.GetRow(i).line, set.GetLine(c.objects[size_t(i)])) << i;
    }
}

TEST(GprScanlinesTest, BoundsOfRowsWithoutSpansAreZero) {
    GprScanlines set(true);
    set.SetRowCount(3);
    for (int32_t i = 0; i < 3; ++i) {
        set.GetRow(i).y = 10 + i;
        set.GetRow(i).line->Reset(0, 10);
    }
    set.SetBounds(Rect(1, 2, 3, 4));
    set.UpdateBounds();
    ExpectBounds(set, Rect(0, 0, 0, 0));
    set.GetRow(1).line->AddSpan(4, 3, 9);
    set.UpdateBounds();
    ExpectBounds(set, Rect(4, 11, 7, 12));
}

TEST(GprScanlinesTest, RectanglesCostFourObjectsAndBoundTheirOutline) {
    const Rect clip(0, 0, 100, 100);
    GprScanlines two(true);
    GprRectToScanlines(Rect(2, 3, 12, 5), clip, two);
    ASSERT_EQ(two.GetRowCount(), 2);
    ExpectBounds(two, Rect(2, 3, 13, 6));
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(two.GetRow(i).y, 3 + i);
        const auto spans = SpansOf(*two.GetRow(i).line);
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0].x, 2);
        EXPECT_EQ(spans[0].len, -10);
        EXPECT_EQ(spans[0].covers[0], 255);
    }
    GprScanlines five(true);
    GprRectToScanlines(Rect(2, 3, 12, 8), clip, five);
    ASSERT_EQ(five.GetRowCount(), 5);
    EXPECT_EQ(five.GetLineCount(), 4);
    EXPECT_EQ(five.GetRow(1).line, five.GetRow(3).line);
    EXPECT_EQ(five.GetRow(4).line, five.GetLine(2));
    EXPECT_EQ(five.GetRow(4).y, 7);
    EXPECT_EQ(PixelsOf(five).size(), 50u);
    // Clipped by the band; entirely outside it gives the empty set.
    GprScanlines clipped(false);
    GprRectToScanlines(Rect(-5, -5, 3, 2), Rect(0, 0, 10, 10), clipped);
    EXPECT_EQ(PixelsOf(clipped).size(), 6u);
    for (const Rect& outside : {Rect(0, -9, 5, -2), Rect(0, 20, 5, 30)}) {
        GprScanlines empty(true);
        GprRectToScanlines(outside, Rect(0, 0, 10, 10), empty);
        EXPECT_EQ(empty.GetRowCount(), 0);
        ExpectBounds(empty, Rect(0, 0, 0, 0));
    }
}

TEST(GprScanlinesTest, TransformedRectangles) {
    const Rect clip(0, 0, 200, 200);
    // Axis-parallel after the matrix: shared rows, partial coverage on the fractional edges.
    GprScanlines scaled(true);
    GprTransformedRectToScanlines(GRectBase<double>(1, 1, 5, 3), GMatrix(2, 0, 0, 2, 0.5, 0.5),
                                  clip, scaled);
    EXPECT_EQ(scaled.GetLineCount(), 4);
    EXPECT_NEAR(coveragetest::CoverageSum(scaled), 8.0 * 4.0, 0.1);
    // Rotated: one object per row, area kept.
    GprScanlines rotated(true);
    const double c = std::cos(0.5);
    const double s = std::sin(0.5);
    GprTransformedRectToScanlines(GRectBase<double>(0, 0, 40, 20), GMatrix(c, s, -s, c, 100, 50),
                                  clip, rotated);
    EXPECT_EQ(rotated.GetLineCount(), rotated.GetRowCount());
    std::set<const GprScanline*> objects;
    for (int32_t i = 0; i < rotated.GetRowCount(); ++i)
        objects.insert(rotated.GetRow(i).line);
    EXPECT_EQ(int32_t(objects.size()), rotated.GetRowCount());
    EXPECT_NEAR(coveragetest::CoverageSum(rotated), 800.0, 800.0 * 0.01);
    EXPECT_TRUE(RowsOrderedAndInBounds(rotated));
}

TEST(GprScanlinesTest, RegionsBecomeFullRows) {
    GraphicsTools::Private::RessImpl_Rect* region =
        new GraphicsTools::Private::RessImpl_Rect(5, 5, 15, 9);
    GprScanlines inside(true);
    GprRegionToScanlines(region, Rect(0, 0, 12, 100), inside);
    EXPECT_EQ(inside.GetRowCount(), 4);
    ExpectBounds(inside, Rect(5, 5, 12, 9));
    EXPECT_EQ(PixelsOf(inside).size(), 28u);
    EXPECT_EQ(PixelsOf(inside).begin()->second, 255);
    // Touching the clip along an edge: rows without spans.
    GprScanlines edge(true);
    GprRegionToScanlines(region, Rect(15, 0, 30, 100), edge);
    EXPECT_EQ(edge.GetRowCount(), 4);
    ExpectBounds(edge, Rect(0, 0, 0, 0));
    EXPECT_TRUE(PixelsOf(edge).empty());
    GprScanlines none(true);
    GprRegionToScanlines(nullptr, Rect(0, 0, 30, 100), none);
    EXPECT_EQ(none.GetRowCount(), 0);
    region->Release();
}

// A random set of individual coverages on a few rows, some rows without spans.
PixelMap RandomSet(std::mt19937& random, GprScanlines& set) {
    std::bernoulli_distribution present(0.4);
    std::bernoulli_distribution emptyRow(0.2);
    std::uniform_int_distribution<int32_t> cover(0, 255);
    std::uniform_int_distribution<int32_t> start(0, 6);
    PixelMap pixels;
    set.SetRowCount(12);
    int32_t y = start(random);
    for (int32_t i = 0; i < 12; ++i, y += 1 + start(random) / 3) {
        GprScanline* line = set.GetRow(i).line;
        line->Reset(0, 30);
        line->SetY(y);
        set.GetRow(i).y = y;
        if (emptyRow(random))
            continue;
        for (int32_t x = 0; x <= 30; ++x) {
            if (!present(random))
                continue;
            const int32_t c = cover(random);
            line->AddPixel(x, c);
            pixels[{y, x}] = c;
        }
    }
    set.UpdateBounds();
    return pixels;
}

int32_t Shifted(int32_t p) {
    return p == 65025 ? 255 : p >> 8;
}

TEST(GprScanlinesTest, SetOperationsFollowThePixelFormulas) {
    std::mt19937 random(20107);
    for (int32_t round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        GprScanlines a(true);
        GprScanlines b(true);
        PixelMap pa = RandomSet(random, a);
        PixelMap pb = RandomSet(random, b);
        PixelMap intersection;
        PixelMap subtraction;
        PixelMap unionPixels = pb;
        for (const auto& p : pa) {
            auto other = pb.find(p.first);
            if (other == pb.end()) {
                subtraction[p.first] = p.second;
                unionPixels[p.first] = p.second;
                continue;
            }
            intersection[p.first] = Shifted(p.second * other->second);
            const int32_t s = p.second * (255 - other->second);
            if (s)
                subtraction[p.first] = Shifted(s);
            unionPixels[p.first] = Shifted(65025 - (255 - p.second) * (255 - other->second));
        }
        GprScanlines out(true);
        GprScanlines::Intersect(a, b, out);
        EXPECT_EQ(PixelsOf(out), intersection);
        EXPECT_TRUE(RowsOrderedAndInBounds(out));
        GprScanlines::Subtract(a, b, out);
        EXPECT_EQ(PixelsOf(out), subtraction);
        EXPECT_TRUE(RowsOrderedAndInBounds(out));
        GprScanlines::Unite(a, b, out);
        EXPECT_EQ(PixelsOf(out), unionPixels);
        EXPECT_TRUE(RowsOrderedAndInBounds(out));
        // The output may be an operand.
        GprScanlines::Unite(a, b, a);
        EXPECT_EQ(PixelsOf(a), unionPixels);
    }
}

// A set of 24 rows from y0 on, each its own object: rows cycle through a few random rows of
// individual and solid coverages, each shown for runs of one to four rows, some rows empty.
PixelMap RepeatingSet(std::mt19937& random, int32_t y0, GprScanlines& set) {
    std::bernoulli_distribution present(0.5);
    std::bernoulli_distribution solid(0.3);
    std::uniform_int_distribution<int32_t> cover(0, 255);
    std::uniform_int_distribution<int32_t> pick(0, 3);
    std::uniform_int_distribution<int32_t> run(1, 4);
    // Each kind of row as (x, len, covers): solid spans have one cover and a negative len.
    struct Span {
        int32_t x;
        int32_t len;
        std::vector<int32_t> covers;
    };
    std::vector<std::vector<Span>> kinds(4);
    for (size_t k = 1; k < kinds.size(); ++k) {
        for (int32_t x = 0; x <= 40; x += 4) {
            if (!present(random))
                continue;
            if (solid(random)) {
                kinds[k].push_back({x, -3, {cover(random)}});
                continue;
            }
            Span cells{x, 3, {}};
            for (int32_t i = 0; i < 3; ++i)
                cells.covers.push_back(cover(random));
            kinds[k].push_back(cells);
        }
    }
    PixelMap pixels;
    set.SetRowCount(24);
    int32_t kind = pick(random);
    int32_t left = run(random);
    for (int32_t i = 0; i < 24; ++i, --left) {
        if (left == 0) {
            kind = pick(random);
            left = run(random);
        }
        const int32_t y = y0 + i;
        GprScanline* line = set.GetRow(i).line;
        line->Reset(0, 44);
        line->SetY(y);
        set.GetRow(i).y = y;
        for (const Span& span : kinds[size_t(kind)]) {
            if (span.len < 0) {
                line->AddSpan(span.x, -span.len, span.covers[0]);
                for (int32_t x = span.x; x < span.x - span.len; ++x)
                    pixels[{y, x}] = span.covers[0];
                continue;
            }
            for (int32_t x = 0; x < span.len; ++x) {
                line->AddPixel(span.x + x, span.covers[size_t(x)]);
                pixels[{y, span.x + x}] = span.covers[size_t(x)];
            }
        }
    }
    set.UpdateBounds();
    return pixels;
}

// Rows of either set without spans make no rows of an intersection, whether repeated rows are
// intersected afresh, copied or shared: rows of one span each on six rows, one row of each set
// left empty, and the rows alike or differing from one row to the next.
TEST(GprScanlinesTest, RowsWithoutSpansMakeNoRowsOfAnIntersection) {
    struct Restore {
        ~Restore() {
            GprScanlines::SetRepeatedRowsCopied(true);
            GprScanlines::SetRepeatedRowsShared(true);
        }
    } restore;
    // Row y of a set: a span from x + y * step, none on the empty row.
    const auto rows = [](GprScanlines& set, int32_t x, int32_t step, int32_t empty) {
        set.SetRowCount(6);
        for (int32_t y = 0; y < 6; ++y) {
            GprScanline* line = set.GetRow(y).line;
            line->Reset(0, 40);
            line->SetY(y);
            set.GetRow(y).y = y;
            if (y != empty)
                line->AddSpan(x + y * step, 10, 200);
        }
        set.UpdateBounds();
    };
    for (const int32_t step : {0, 1}) {
        GprScanlines a(true);
        GprScanlines b(true);
        rows(a, 0, step, 2);
        rows(b, 5, step, 4);
        for (const bool copied : {false, true}) {
            for (const bool shared : {false, true}) {
                SCOPED_TRACE(testing::Message() << "step " << step << (copied ? ", copied" : "")
                                                << (shared ? ", shared" : ""));
                GprScanlines::SetRepeatedRowsCopied(copied);
                GprScanlines::SetRepeatedRowsShared(shared);
                GprScanlines out(true);
                GprScanlines::Intersect(a, b, out);
                const int32_t expected[] = {0, 1, 3, 5};
                ASSERT_EQ(out.GetRowCount(), int32_t(std::size(expected)));
                for (int32_t i = 0; i < out.GetRowCount(); ++i) {
                    EXPECT_EQ(out.GetRow(i).y, expected[i]);
                    EXPECT_EQ(out.GetRow(i).line->SpanCount(), 1) << "row " << i;
                }
            }
        }
    }
}

// Intersections of sets whose rows repeat copy the row made before where both rows met are
// alike to the rows met before, or share its scanline object: rectangles on shared rows, swept
// row by row and skewed, and random rows repeated in runs against each other, give the covers
// the pixel formula gives and the bytes and bounds of every pair of rows intersected, the
// shared rows on fewer objects than rows where rows repeat, also into a set that held a wider
// intersection before.
TEST(GprScanlinesTest, RepeatedRowsIntersectAsEveryPairOfRows) {
    struct Restore {
        ~Restore() {
            GprScanlines::SetRepeatedRowsCopied(true);
            GprScanlines::SetRepeatedRowsShared(true);
        }
    } restore;
    const Rect clip(0, 0, 200, 200);
    // The intersection with repeated rows copied into objects of their own and shared, each
    // compared with every pair of rows intersected; made into a set that held a wider one of
    // rows of their own before.
    const auto expectRepeatedAsEach = [&](const GprScanlines& a, const GprScanlines& b,
                                          const GprScanlines& each, bool repeats) {
        GprScanlines wide(true);
        GprTransformedRectToScanlines(GRectBase<double>(0, 0, 150, 150),
                                      GMatrix(1, 0, 0.7, 1, 0.3, 0.2), clip, wide);
        for (const bool shared : {false, true}) {
            SCOPED_TRACE(shared ? "shared" : "copied");
            GprScanlines::SetRepeatedRowsShared(shared);
            GprScanlines repeated(true);
            GprScanlines::Intersect(wide, wide, repeated);
            GprScanlines::Intersect(a, b, repeated);
            GprScanlines::SetRepeatedRowsShared(true);
            EXPECT_EQ(PixelsOf(repeated), PixelsOf(each));
            ExpectBounds(repeated, each.GetBounds());
            EXPECT_TRUE(RowsOrderedAndInBounds(repeated));
            if (shared && repeats)
                EXPECT_LT(repeated.GetLineCount(), repeated.GetRowCount());
        }
    };
    const auto sharedRect = [&](GprScanlines& set) {
        GprTransformedRectToScanlines(GRectBase<double>(2.3, 1.7, 40.6, 30.2), GMatrix(), clip,
                                      set);
    };
    const auto sweptRect = [&](GprScanlines& set) {
        GprSweepRectToScanlines(Rect(5, 3, 30, 25), clip, set);
    };
    const auto skewed = [&](GprScanlines& set) {
        GprTransformedRectToScanlines(GRectBase<double>(0, 0, 20, 10),
                                      GMatrix(1, 0, 0.5, 1.3, 3.2, 4.1), clip, set);
    };
    const auto narrow = [&](GprScanlines& set) {
        GprTransformedRectToScanlines(GRectBase<double>(10.5, 0.25, 10.75, 40.5), GMatrix(), clip,
                                      set);
    };
    using Build = std::function<void(GprScanlines&)>;
    const struct {
        const char* name;
        Build a;
        Build b;
        // Whether rows of the intersection repeat: those of the skewed rectangle do not.
        bool repeats;
    } cases[] = {
        {"shared by shared", sharedRect, narrow, true},
        {"swept by shared", sweptRect, sharedRect, true},
        {"shared by swept", sharedRect, sweptRect, true},
        {"skewed by shared", skewed, sharedRect, false},
        {"swept by itself", sweptRect, sweptRect, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprScanlines a(true);
        GprScanlines b(true);
        c.a(a);
        c.b(b);
        GprScanlines::SetRepeatedRowsCopied(false);
        GprScanlines each(true);
        GprScanlines::Intersect(a, b, each);
        GprScanlines::SetRepeatedRowsCopied(true);
        ASSERT_FALSE(PixelsOf(each).empty());
        expectRepeatedAsEach(a, b, each, c.repeats);
    }
    std::mt19937 random(4711);
    for (int32_t round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        GprScanlines a(true);
        GprScanlines b(true);
        const PixelMap pa = RepeatingSet(random, 0, a);
        const PixelMap pb = RepeatingSet(random, round % 5, b);
        PixelMap expected;
        for (const auto& p : pa) {
            const auto other = pb.find(p.first);
            if (other == pb.end())
                continue;
            expected[p.first] = Shifted(p.second * other->second);
        }
        GprScanlines::SetRepeatedRowsCopied(false);
        GprScanlines each(true);
        GprScanlines::Intersect(a, b, each);
        GprScanlines::SetRepeatedRowsCopied(true);
        EXPECT_EQ(PixelsOf(each), expected);
        expectRepeatedAsEach(a, b, each, false);
    }
}

// A set whose rows share scanline objects, made by an intersection of repeating rows, takes the
// result of every operation into it as a fresh set takes it: the operations write each row into
// an object of its own rather than through the object its sharers point at.
TEST(GprScanlinesTest, ASetOfSharedRowsTakesEveryResultAsAFreshSet) {
    struct Restore {
        ~Restore() { GprScanlines::SetRepeatedRowsCopied(true); }
    } restore;
    using Operation = std::function<void(const GprScanlines&, const GprScanlines&, GprScanlines&)>;
    const struct {
        const char* name;
        Operation operation;
    } operations[] = {
        {"intersection", [](const GprScanlines& a, const GprScanlines& b,
                            GprScanlines& out) { GprScanlines::Intersect(a, b, out); }},
        {"intersection of every pair of rows",
         [](const GprScanlines& a, const GprScanlines& b, GprScanlines& out) {
             GprScanlines::SetRepeatedRowsCopied(false);
             GprScanlines::Intersect(a, b, out);
             GprScanlines::SetRepeatedRowsCopied(true);
         }},
        {"union", [](const GprScanlines& a, const GprScanlines& b,
                     GprScanlines& out) { GprScanlines::Unite(a, b, out); }},
        {"difference", [](const GprScanlines& a, const GprScanlines& b,
                          GprScanlines& out) { GprScanlines::Subtract(a, b, out); }},
        {"upsampling", [](const GprScanlines& a, const GprScanlines&,
                          GprScanlines& out) { GprScanlines::Upsample(a, 3, 0, -1, out); }},
        {"under a full clip",
         [](const GprScanlines& a, const GprScanlines&, GprScanlines& out) {
             GprScanlines::PaintedUnderFullClip(a, out);
         }},
    };
    std::mt19937 random(8191);
    for (int32_t round = 0; round < 20; ++round) {
        GprScanlines a(true);
        GprScanlines b(true);
        RandomSet(random, a);
        RandomSet(random, b);
        GprScanlines ra(true);
        GprScanlines rb(true);
        RepeatingSet(random, 0, ra);
        RepeatingSet(random, 0, rb);
        for (const auto& o : operations) {
            SCOPED_TRACE(std::string(o.name) + ", round " + std::to_string(round));
            GprScanlines fresh(true);
            o.operation(a, b, fresh);
            GprScanlines shared(true);
            GprScanlines::Intersect(ra, rb, shared);
            ASSERT_LT(shared.GetLineCount(), shared.GetRowCount());
            o.operation(a, b, shared);
            EXPECT_EQ(PixelsOf(shared), PixelsOf(fresh));
            ExpectBounds(shared, fresh.GetBounds());
            EXPECT_TRUE(RowsOrderedAndInBounds(shared));
        }
    }
}

// A row that differs from the row before it in one respect only, a later cover of a span of
// individual covers, the cover of a solid span, a span's x or length, a solid span against
// individual covers of its value, or one span more, is intersected rather than given the copy of
// the row before: in the first set against rows alike of the second and in the second against
// rows alike of the first, every pixel as the formula gives it.
TEST(GprScanlinesTest, RowsDifferingInOneRespectAreIntersectedAfresh) {
    struct Restore {
        ~Restore() { GprScanlines::SetRepeatedRowsCopied(true); }
    } restore;
    // A span as (x, len, covers): a negative len is a solid span of its one cover.
    struct Span {
        int32_t x;
        int32_t len;
        std::vector<int32_t> covers;
    };
    using Row = std::vector<Span>;
    const Row base = {{2, 4, {10, 20, 30, 40}}, {9, -3, {100}}};
    const struct {
        const char* name;
        Row next;
    } cases[] = {
        {"later cover", {{2, 4, {10, 20, 31, 40}}, {9, -3, {100}}}},
        {"last cover", {{2, 4, {10, 20, 30, 41}}, {9, -3, {100}}}},
        {"solid cover", {{2, 4, {10, 20, 30, 40}}, {9, -3, {101}}}},
        {"x of a span", {{3, 4, {10, 20, 30, 40}}, {9, -3, {100}}}},
        {"x of a solid span", {{2, 4, {10, 20, 30, 40}}, {10, -3, {100}}}},
        {"length", {{2, 3, {10, 20, 30}}, {9, -3, {100}}}},
        {"solid length", {{2, 4, {10, 20, 30, 40}}, {9, -4, {100}}}},
        {"individual covers of the solid value",
         {{2, 4, {10, 20, 30, 40}}, {9, 3, {100, 100, 100}}}},
        {"one span more", {{2, 4, {10, 20, 30, 40}}, {9, -3, {100}}, {14, 1, {77}}}},
    };
    // Rows y0, y0 + 1, ... of the set, with the pixels they hold.
    const auto makeSet = [](const std::vector<Row>& rows, GprScanlines& set) {
        PixelMap pixels;
        set.SetRowCount(int32_t(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const int32_t y = int32_t(i);
            GprScanline* line = set.GetRow(int32_t(i)).line;
            line->Reset(0, 40);
            line->SetY(y);
            set.GetRow(int32_t(i)).y = y;
            for (const Span& span : rows[i]) {
                if (span.len < 0) {
                    line->AddSpan(span.x, -span.len, span.covers[0]);
                    for (int32_t x = span.x; x < span.x - span.len; ++x)
                        pixels[{y, x}] = span.covers[0];
                    continue;
                }
                static_cast<GprScanlineAA*>(line)->AddCovers(
                    span.x, span.len,
                    std::vector<uint8_t>(span.covers.begin(), span.covers.end()).data());
                for (int32_t x = 0; x < span.len; ++x)
                    pixels[{y, span.x + x}] = span.covers[size_t(x)];
            }
        }
        set.UpdateBounds();
        return pixels;
    };
    const Row wide = {{0, 12, {200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100, 90}},
                      {12, -8, {250}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool varyingFirst : {true, false}) {
            SCOPED_TRACE(varyingFirst ? "varying rows first" : "varying rows second");
            const std::vector<Row> varying = {base, base, c.next, base, c.next, c.next};
            const std::vector<Row> alike(varying.size(), wide);
            GprScanlines a(true);
            GprScanlines b(true);
            const PixelMap pa = makeSet(varyingFirst ? varying : alike, a);
            const PixelMap pb = makeSet(varyingFirst ? alike : varying, b);
            PixelMap expected;
            for (const auto& p : pa) {
                const auto other = pb.find(p.first);
                if (other != pb.end())
                    expected[p.first] = Shifted(p.second * other->second);
            }
            GprScanlines::SetRepeatedRowsCopied(true);
            GprScanlines copied(true);
            GprScanlines::Intersect(a, b, copied);
            EXPECT_EQ(PixelsOf(copied), expected);
        }
    }
}

// Small shapes against a band-wide clip start at their own rows of it: inside, at its first and
// last rows, reaching above and below it, and beyond it.
TEST(GprScanlinesTest, SmallShapesInATallClipKeepTheirRows) {
    const Rect band(-50, -50, 2000, 2000);
    GprScanlines clip(true);
    GprRectToScanlines(Rect(0, 0, 1000, 1000), band, clip);
    struct Case {
        Rect shape;
        Rect kept;
    };
    const Case cases[] = {
        {Rect(10, 500, 17, 506), Rect(10, 500, 17, 506)},
        {Rect(10, 0, 17, 3), Rect(10, 0, 17, 3)},
        {Rect(10, 996, 17, 1000), Rect(10, 996, 17, 1000)},
        {Rect(10, -4, 17, 3), Rect(10, 0, 17, 3)},
        {Rect(10, 997, 17, 1004), Rect(10, 997, 17, 1000)},
        {Rect(10, 1200, 17, 1204), Rect(0, 0, 0, 0)},
        {Rect(10, -30, 17, -20), Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape.mY0 << " to " << c.shape.mY1);
        GprScanlines shape(true);
        GprRectToScanlines(c.shape, band, shape);
        GprScanlines out(true);
        GprScanlines::Intersect(shape, clip, out);
        ExpectBounds(out, c.kept);
        GprScanlines expected(true);
        if (c.kept.mY1 > c.kept.mY0)
            GprRectToScanlines(c.kept, band, expected);
        EXPECT_EQ(PixelsOf(out), PixelsOf(expected));
    }
}

// A row of a hand-made set: its y and spans {x, length, cover}; a cover of -1 gives the span
// individual coverages (x * 7 + y * 3 + 1 mod 256), -255 individual coverages of 255 each,
// otherwise a solid span of that cover.
struct HandSpan {
    int32_t x;
    int32_t len;
    int32_t cover;
};
struct HandRow {
    int32_t y;
    std::vector<HandSpan> spans;
};

void BuildHandSet(const std::vector<HandRow>& rows, GprScanlines& set) {
    set.SetRowCount(int32_t(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        GprScanline* line = set.GetRow(int32_t(i)).line;
        line->Reset(-10, 700);
        line->SetY(rows[i].y);
        set.GetRow(int32_t(i)).y = rows[i].y;
        for (const HandSpan& span : rows[i].spans) {
            if (span.cover >= 0) {
                line->AddSpan(span.x, span.len, span.cover);
                continue;
            }
            for (int32_t x = span.x; x < span.x + span.len; ++x)
                line->AddPixel(x, span.cover == -255 ? 255 : (x * 7 + rows[i].y * 3 + 1) % 256);
        }
    }
    set.UpdateBounds();
}

// A glyph's fill and stroke by hand; the rows of a shared fill all take its first row's scanline
// object.
struct GlyphRows {
    std::vector<HandRow> fill;
    std::vector<HandRow> stroke;
    bool shared = false;
};

// The sets of glyphs to knock out: a fill and a stroke set each, and an empty pair past the last.
struct GlyphSets {
    std::vector<std::unique_ptr<GprScanlines>> fills, strokes;
    std::vector<GprScanlines*> fillPointers, strokePointers;
};

void BuildGlyphSets(const std::vector<GlyphRows>& glyphs, bool antiAliased, GlyphSets& sets) {
    const size_t n = glyphs.size();
    for (size_t k = 0; k <= n; ++k) {
        sets.fills.push_back(std::make_unique<GprScanlines>(antiAliased));
        sets.strokes.push_back(std::make_unique<GprScanlines>(antiAliased));
        GprScanlines& fill = *sets.fills.back();
        if (k < n) {
            BuildHandSet(glyphs[k].fill, fill);
            BuildHandSet(glyphs[k].stroke, *sets.strokes.back());
            if (glyphs[k].shared && fill.GetRowCount() > 1) {
                for (int32_t r = 1; r < fill.GetRowCount(); ++r)
                    fill.GetRow(r).line = fill.GetRow(0).line;
                fill.UpdateBounds();
            }
        }
        sets.fillPointers.push_back(&fill);
        sets.strokePointers.push_back(sets.strokes.back().get());
    }
}

// Whether a shape may stand for its intersection with a clip: the answer for shapes inside and
// across fully covered clip rows, with solid spans of partial cover (every such cover), rows the
// clip lacks, clips of partial, individual or broken coverage, binary sets and mixed flavours.
// Wherever the shape is kept, the pixels the intersection makes are the shape's, or, with its
// solid covers taken down, those of PaintedUnderFullClip; where a case is refused for a real
// difference, the shape's pixels are not the intersection's.
TEST(GprScanlinesTest, AShapeInsideAFullClipStandsForItsIntersection) {
    const std::vector<HandRow> fullClip = {
        {4, {{0, 40, 255}}}, {5, {{0, 40, 255}}}, {6, {{0, 40, 255}}}, {7, {{0, 40, 255}}}};
    // A solid span of every partial cover, one pixel each, with individual covers between.
    HandRow everyCover{8, {}};
    for (int32_t c = 0; c < 255; ++c)
        everyCover.spans.push_back({2 * c, 1, c});
    everyCover.spans.push_back({510, 3, -1});
    enum Keeps { kRefused, kKept, kKeptWithSolidsDown };
    struct Case {
        const char* name;
        std::vector<HandRow> shape;
        std::vector<HandRow> clip;
        Keeps keeps;
        // A refusal for a real difference: the intersection's pixels are not the shape's.
        bool differs;
        bool binary;
    };
    const Case cases[] = {
        {"individual covers inside",
         {{5, {{3, 6, -1}}}, {6, {{2, 9, -1}}}},
         fullClip,
         kKept,
         false,
         false},
        {"solid full spans inside",
         {{4, {{1, 5, 255}, {8, 3, -1}}}, {7, {{0, 40, 255}}}},
         fullClip,
         kKept,
         false,
         false},
        {"an empty row the clip lacks",
         {{2, {}}, {5, {{3, 6, -1}}}},
         fullClip,
         kKept,
         false,
         false},
        {"a solid span of partial cover",
         {{5, {{3, 6, -1}, {12, 4, 128}}}},
         fullClip,
         kKeptWithSolidsDown,
         true,
         false},
        {"every partial solid cover",
         {everyCover},
         {{8, {{-2, 600, 255}}}},
         kKeptWithSolidsDown,
         true,
         false},
        {"past the clip's right edge", {{5, {{36, 6, -1}}}}, fullClip, kRefused, true, false},
        {"a row above the clip",
         {{3, {{3, 6, -1}}}, {4, {{3, 6, -1}}}},
         fullClip,
         kRefused,
         true,
         false},
        {"a row between the clip's rows",
         {{5, {{3, 6, -1}}}},
         {{4, {{0, 40, 255}}}, {6, {{0, 40, 255}}}},
         kRefused,
         true,
         false},
        {"a clip of partial cover",
         {{5, {{3, 6, -1}}}},
         {{5, {{0, 40, 200}}}},
         kRefused,
         true,
         false},
        {"a clip broken by a gap",
         {{5, {{8, 6, -1}}}},
         {{5, {{0, 10, 255}, {12, 28, 255}}}},
         kRefused,
         true,
         false},
        {"a clip of individual full covers",
         {{5, {{3, 6, -1}}}},
         {{5, {{0, 40, -255}}}},
         kRefused,
         false,
         false},
        {"binary inside", {{5, {{3, 6, 255}}}, {6, {{0, 40, 255}}}}, fullClip, kKept, false, true},
        {"binary past the edge", {{5, {{30, 20, 255}}}}, fullClip, kRefused, true, true},
        {"an empty shape", {}, fullClip, kKept, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprScanlines shape(!c.binary);
        GprScanlines clip(!c.binary);
        BuildHandSet(c.shape, shape);
        BuildHandSet(c.clip, clip);
        EXPECT_EQ(GprScanlines::IntersectionKeeps(shape, clip), c.keeps == kKept);
        EXPECT_EQ(GprScanlines::IntersectionKeeps(shape, clip, true), c.keeps != kRefused);
        // What the intersection itself makes, the path the shape stands in for.
        GprScanlines out(!c.binary);
        GprScanlines::Intersect(shape, clip, out);
        GprScanlines painted(!c.binary);
        GprScanlines::PaintedUnderFullClip(shape, painted);
        const PixelMap intersection = PixelsOf(out);
        if (c.keeps == kKept)
            EXPECT_EQ(PixelsOf(shape), intersection);
        if (c.keeps != kRefused) {
            EXPECT_EQ(PixelsOf(painted), intersection);
            EXPECT_TRUE(RowsOrderedAndInBounds(painted));
        }
        if (c.differs)
            EXPECT_NE(PixelsOf(shape), intersection);
    }
    // Sets of two flavours never stand for each other.
    GprScanlines shape(true);
    GprScanlines clip(false);
    BuildHandSet({{5, {{3, 6, -1}}}}, shape);
    BuildHandSet(fullClip, clip);
    EXPECT_FALSE(GprScanlines::IntersectionKeeps(shape, clip, true));
}

// The fill less the stroke made of the two as their intersections with a full clip leave them:
// the rows, spans, covers and bounds of Subtract made of the two sets PaintedUnderFullClip
// copies, for solid spans of partial cover on either side (a cover of 1 taken down to 0 beside a
// span of 0, joining it), rows only one of the sets holds, rows without spans, rows on one
// scanline object, rows of different widths and a set whose rows lose every span.
TEST(GprScanlinesTest, TheFillLessTheStrokeUnderAFullClipIsThatOfTheCopies) {
    struct Case {
        const char* name;
        std::vector<HandRow> fill;
        std::vector<HandRow> stroke;
        bool fillShared;
        bool strokeShared;
    };
    const Case cases[] = {
        {"individual covers and full solid spans",
         {{5, {{3, 6, -1}, {12, 10, 255}}}, {6, {{2, 20, 255}}}},
         {{5, {{4, 2, -1}, {14, 3, 255}}}, {6, {{10, 4, -1}}}},
         false,
         false},
        {"partial solid covers in the fill",
         {{5, {{3, 6, 128}, {9, 4, -1}, {13, 5, 200}}}, {6, {{2, 9, 254}}}},
         {{5, {{5, 2, 255}}}, {6, {{0, 3, -1}}}},
         false,
         false},
        {"partial solid covers in the stroke",
         {{5, {{3, 20, 255}}}, {6, {{2, 9, -1}}}},
         {{5, {{5, 4, 128}, {12, 3, 1}}}, {6, {{3, 5, 77}}}},
         false,
         false},
        {"partial solid covers over each other",
         {{5, {{3, 20, 100}}}, {6, {{2, 9, 2}, {11, 4, 255}}}},
         {{5, {{5, 4, 100}, {12, 3, 250}}}, {6, {{3, 10, 2}}}},
         false,
         false},
        {"a cover of 1 beside one of 0",
         {{5, {{3, 4, 0}, {7, 5, 1}, {12, 2, 255}}}},
         {{5, {{1, 3, 0}, {4, 2, 1}, {11, 2, 128}}}},
         false,
         false},
        {"rows only one of the sets holds",
         {{3, {{3, 6, 128}}}, {4, {{3, 6, -1}}}, {5, {}}, {6, {{0, 8, 255}}}, {9, {{2, 2, 9}}}},
         {{2, {{3, 6, 128}}}, {4, {}}, {5, {{1, 4, 40}}}, {7, {{0, 8, 255}}}, {9, {{0, 9, 30}}}},
         false,
         false},
        {"rows of different widths",
         {{4, {{20, 2, 128}}}, {5, {{-5, 3, -1}}}, {6, {{300, 40, 90}}}},
         {{5, {{-4, 1, 60}}}, {6, {{310, 5, 255}}}},
         false,
         false},
        {"a narrow first row above wide rows of covers",
         {{4, {{20, 2, 128}}}, {5, {{-5, 30, -1}}}, {6, {{300, 40, -1}}}},
         {{5, {{0, 3, 255}}}, {6, {{310, 5, 60}}}},
         false,
         false},
        {"fill rows on one object",
         {{4, {{3, 12, 128}, {15, 3, -1}}}, {5, {}}, {6, {}}, {7, {}}},
         {{4, {{5, 2, 255}}}, {5, {{4, 4, 64}}}, {7, {{1, 20, 255}}}},
         true,
         false},
        {"stroke rows on one object",
         {{4, {{3, 12, 128}}}, {5, {{2, 14, 255}}}, {6, {{1, 3, -1}}}},
         {{4, {{5, 2, 31}, {9, 3, -1}}}, {5, {}}, {6, {}}},
         false,
         true},
        {"every row taken away",
         {{4, {{3, 6, 128}}}, {5, {{3, 6, -1}}}},
         {{4, {{0, 20, 255}}}, {5, {{3, 6, -255}}}},
         false,
         false},
        {"a fill without spans", {{4, {}}, {5, {}}}, {{4, {{0, 20, 128}}}}, false, false},
        {"no stroke", {{4, {{3, 6, 128}, {9, 2, 7}}}}, {}, false, false},
    };
    const auto build = [](const std::vector<HandRow>& rows, bool shared, GprScanlines& set) {
        BuildHandSet(rows, set);
        if (shared) {
            for (int32_t r = 1; r < set.GetRowCount(); ++r)
                set.GetRow(r).line = set.GetRow(0).line;
            set.UpdateBounds();
        }
    };
    const auto rowsOf = [](const GprScanlines& set) {
        std::vector<std::pair<int32_t, std::vector<coveragetest::SpanView>>> rows;
        for (int32_t i = 0; i < set.GetRowCount(); ++i)
            rows.push_back({set.GetRow(i).y, SpansOf(*set.GetRow(i).line)});
        return rows;
    };
    const auto same = [&](const GprScanlines& got, const GprScanlines& expected) {
        const auto gotRows = rowsOf(got);
        const auto expectedRows = rowsOf(expected);
        ASSERT_EQ(gotRows.size(), expectedRows.size());
        for (size_t i = 0; i < gotRows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            EXPECT_EQ(gotRows[i].first, expectedRows[i].first);
            const auto& g = gotRows[i].second;
            const auto& e = expectedRows[i].second;
            ASSERT_EQ(g.size(), e.size());
            for (size_t k = 0; k < g.size(); ++k) {
                EXPECT_EQ(g[k].x, e[k].x);
                EXPECT_EQ(g[k].len, e[k].len);
                EXPECT_EQ(g[k].covers, e[k].covers);
            }
        }
        ExpectBounds(got, expected.GetBounds());
        EXPECT_EQ(PixelsOf(got), PixelsOf(expected));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprScanlines fill(true);
        GprScanlines stroke(true);
        build(c.fill, c.fillShared, fill);
        build(c.stroke, c.strokeShared, stroke);
        const PixelMap fillBefore = PixelsOf(fill);
        const PixelMap strokeBefore = PixelsOf(stroke);
        GprScanlines fillCopy(true);
        GprScanlines strokeCopy(true);
        GprScanlines::PaintedUnderFullClip(fill, fillCopy);
        GprScanlines::PaintedUnderFullClip(stroke, strokeCopy);
        GprScanlines expected(true);
        GprScanlines::Subtract(fillCopy, strokeCopy, expected);
        GprScanlines out(true);
        GprScanlines::SubtractUnderFullClip(fill, stroke, out);
        same(out, expected);
        EXPECT_TRUE(RowsOrderedAndInBounds(out));
        // Made again into a set holding more rows than it needs, and the operands left alone.
        GprScanlines reused(true);
        BuildHandSet({{0, {{0, 50, 255}}},
                      {1, {{0, 50, 3}}},
                      {2, {{0, 50, -1}}},
                      {3, {{0, 50, 255}}},
                      {4, {{0, 50, 255}}},
                      {5, {{0, 50, 255}}},
                      {6, {{0, 50, 255}}},
                      {7, {{0, 50, 255}}},
                      {9, {{0, 50, 255}}}},
                     reused);
        GprScanlines::SubtractUnderFullClip(fill, stroke, reused);
        same(reused, expected);
        EXPECT_EQ(PixelsOf(fill), fillBefore);
        EXPECT_EQ(PixelsOf(stroke), strokeBefore);
    }
    // Binary sets and a result made into an operand are refused.
    GprScanlines fill(true);
    GprScanlines stroke(true);
    BuildHandSet({{4, {{3, 6, 128}}}}, fill);
    BuildHandSet({{4, {{4, 2, 255}}}}, stroke);
    GprScanlines binary(false);
    BuildHandSet({{4, {{3, 6, 255}}}}, binary);
    EXPECT_THROW(GprScanlines::SubtractUnderFullClip(fill, stroke, fill), GException);
    EXPECT_THROW(GprScanlines::SubtractUnderFullClip(fill, stroke, stroke), GException);
    EXPECT_THROW(GprScanlines::SubtractUnderFullClip(binary, stroke, fill), GException);
    EXPECT_THROW(GprScanlines::SubtractUnderFullClip(fill, binary, stroke), GException);
    GprScanlines binaryOut(false);
    EXPECT_THROW(GprScanlines::SubtractUnderFullClip(fill, stroke, binaryOut), GException);
}

// A clip whose rows share their scanline objects (as a rectangle's do): the rows on one object
// answer alike, and a row on another object is looked at for itself.
TEST(GprScanlinesTest, AShapeInsideAClipOfSharedRows) {
    // Rows 4 to 9: row 4 on object 0, rows 5 to 8 on object 1, row 9 on object 3.
    GprScanlines clip(true);
    clip.SetSharedRowCount(6);
    for (int32_t r = 0; r < 6; ++r)
        clip.GetRow(r).y = 4 + r;
    const int32_t spans[4][2] = {{10, 10}, {0, 40}, {0, 40}, {10, 10}};
    for (int32_t k = 0; k < 4; ++k) {
        GprScanline* line = clip.GetLine(k);
        line->Reset(-10, 60);
        line->AddSpan(spans[k][0], spans[k][1], 255);
    }
    clip.UpdateBounds();
    struct Case {
        const char* name;
        int32_t y0, y1, x, len;
        bool keeps;
    };
    const Case cases[] = {
        {"inside the shared rows", 5, 9, 3, 6, true},
        {"on to the last row's narrower object", 6, 10, 3, 6, false},
        {"from the first row's narrower object", 4, 7, 3, 6, false},
        {"inside every object", 4, 10, 12, 4, true},
        {"past the shared rows' object", 5, 9, 36, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HandRow> rows;
        for (int32_t y = c.y0; y < c.y1; ++y)
            rows.push_back({y, {{c.x, c.len, -1}}});
        GprScanlines shape(true);
        BuildHandSet(rows, shape);
        EXPECT_EQ(GprScanlines::IntersectionKeeps(shape, clip, true), c.keeps);
        GprScanlines out(true);
        GprScanlines::Intersect(shape, clip, out);
        EXPECT_EQ(PixelsOf(shape) == PixelsOf(out), c.keeps);
    }
}

// Whether a clip covers a rectangle of rows and columns fully: inside and across fully covered
// rows, rows the clip lacks above, below and between its rows, clips of partial, individual or
// broken coverage, binary clips, no rows at all. Where it does, a shape of individual covers
// filling the rectangle (and one moved onto it) stands for its intersection with the clip.
TEST(GprScanlinesTest, ARectangleFullyCoveredByAClip) {
    const std::vector<HandRow> fullClip = {
        {4, {{0, 40, 255}}}, {5, {{0, 40, 255}}}, {6, {{0, 40, 255}}}, {7, {{0, 40, 255}}}};
    struct Case {
        const char* name;
        std::vector<HandRow> clip;
        int32_t x0, x1, y0, y1;
        bool covers;
        bool binary;
    };
    const Case cases[] = {
        {"inside", fullClip, 3, 9, 5, 7, true, false},
        {"the clip's rows and columns", fullClip, 0, 40, 4, 8, true, false},
        {"past the right edge", fullClip, 36, 41, 5, 6, false, false},
        {"past the left edge", fullClip, -1, 5, 5, 6, false, false},
        {"a row above", fullClip, 3, 9, 3, 5, false, false},
        {"a row below", fullClip, 3, 9, 6, 9, false, false},
        {"a row between the clip's rows",
         {{4, {{0, 40, 255}}}, {6, {{0, 40, 255}}}},
         3,
         9,
         4,
         7,
         false,
         false},
        {"a clip of partial cover", {{5, {{0, 40, 200}}}}, 3, 9, 5, 6, false, false},
        {"a clip broken by a gap", {{5, {{0, 10, 255}, {12, 28, 255}}}}, 8, 14, 5, 6, false, false},
        {"beside the gap", {{5, {{0, 10, 255}, {12, 28, 255}}}}, 12, 30, 5, 6, true, false},
        {"a clip of individual full covers", {{5, {{0, 40, -255}}}}, 3, 9, 5, 6, false, false},
        {"binary inside", fullClip, 3, 9, 4, 8, true, true},
        {"binary, the clip's rows and columns", fullClip, 0, 40, 4, 8, true, true},
        {"binary past the edge", fullClip, 30, 50, 5, 6, false, true},
        {"no rows", fullClip, 3, 9, 6, 6, false, false},
        {"a clip without rows", {}, 3, 9, 5, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprScanlines clip(!c.binary);
        BuildHandSet(c.clip, clip);
        EXPECT_EQ(GprScanlines::CoversFully(clip, c.x0, c.x1, c.y0, c.y1), c.covers);
        if (!c.covers)
            continue;
        for (const int32_t dx : {0, 7}) {
            std::vector<HandRow> rows;
            for (int32_t y = c.y0; y < c.y1; ++y)
                rows.push_back({y - dx, {{c.x0 - dx, c.x1 - c.x0, c.binary ? 255 : -1}}});
            GprScanlines shape(!c.binary);
            BuildHandSet(rows, shape);
            EXPECT_TRUE(GprScanlines::IntersectionKeeps(shape, clip, true, dx, dx));
        }
    }
}

// Text knockout over glyph layouts against the union of every later glyph, built glyph by
// glyph as the text knocks out: apart, touching, overlapping, stacked, on two lines, a glyph
// taller than many bands of rows, glyphs without a stroke or without any pixel, slanted glyphs
// whose extents reach into one another with rows side by side, binary and anti-aliased; the
// unions of later glyphs shortened and built set by set.
TEST(GprScanlinesTest, KnockingOutGlyphsMatchesTheUnionOfAllLaterGlyphs) {
    struct Glyph {
        GRectBase<double> fill; // empty: no fill pixels
        double angle;           // degrees, about the fill's corner
        bool stroke;            // a thin frame around the fill's box
    };
    const GRectBase<double> none(0, 0, 0, 0);
    struct Layout {
        const char* name;
        std::vector<Glyph> glyphs;
    };
    std::vector<Glyph> apart, touching, chain, stacked, lines, slanted;
    for (int32_t k = 0; k < 12; ++k) {
        // Extents reaching into one another, rows side by side.
        slanted.push_back(
            {GRectBase<double>(8.0 * k + 0.3, 4.2, 8.0 * k + 3.4, 24.6), 30, k % 4 == 2});
        apart.push_back({GRectBase<double>(10.0 * k, 5, 10.0 * k + 7.3, 17.6), 0, k % 3 == 0});
        touching.push_back(
            {GRectBase<double>(9.5 * k + 0.25, 5.5, 9.5 * k + 10.1, 16.2), 4.0 * (k % 2), false});
        chain.push_back(
            {GRectBase<double>(4.0 * k + 0.5, 3.3, 4.0 * k + 12.7, 20.1), 9, k % 2 == 1});
        stacked.push_back({GRectBase<double>(20.2, 20.7, 31.5 + 0.1 * k, 33), 0, k == 5});
        lines.push_back({GRectBase<double>(12.0 * (k % 6) + 0.4, 40.0 * (k / 6) + 2.2,
                                           12.0 * (k % 6) + 13.1, 40.0 * (k / 6) + 14.8),
                         2, k % 4 == 1});
    }
    std::vector<Glyph> tall = lines;
    tall.insert(tall.begin() + 4, Glyph{GRectBase<double>(30.3, -300, 34.6, 650), 0, true});
    tall.push_back({none, 0, false});
    tall.insert(tall.begin(), Glyph{none, 0, true});
    const Layout layouts[] = {
        {"apart", apart},
        {"touching", touching},
        {"chain", chain},
        {"stacked", stacked},
        {"two lines", lines},
        {"a tall glyph, empty glyphs", tall},
        {"slanted side by side", slanted},
    };
    const Rect clip(-50, -400, 300, 800);
    // Anti-aliased and binary, with the unions shortened (sets without spans left out, a single
    // set taken as it is) and with every set united in turn.
    for (const int32_t run : {0, 1, 2, 3}) {
        const bool antiAliased = run % 2 == 0;
        const bool shortened = run < 2;
        GprScanlines::SetKnockOutUnionsShortened(shortened);
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(layout.name) + (antiAliased ? ", anti-aliased" : ", binary") +
                         (shortened ? ", unions shortened" : ", every set united"));
            const int32_t n = int32_t(layout.glyphs.size());
            std::vector<std::unique_ptr<GprScanlines>> fills, strokes;
            for (int32_t k = 0; k <= n; ++k) {
                fills.push_back(std::make_unique<GprScanlines>(antiAliased));
                strokes.push_back(std::make_unique<GprScanlines>(antiAliased));
            }
            std::vector<PixelMap> fillPixels, strokePixels;
            for (int32_t k = 0; k < n; ++k) {
                const Glyph& g = layout.glyphs[size_t(k)];
                if (g.fill.mX1 > g.fill.mX0) {
                    GMatrix m;
                    const double r = g.angle * 3.14159265358979 / 180;
                    m = GMatrix(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0);
                    GprTransformedRectToScanlines(g.fill, m, clip, *fills[size_t(k)]);
                    if (g.stroke) {
                        GprScanlines outer(antiAliased), inner(antiAliased);
                        GprTransformedRectToScanlines(
                            GRectBase<double>(g.fill.mX0 - 1.3, g.fill.mY0 - 1.3, g.fill.mX1 + 1.3,
                                              g.fill.mY1 + 1.3),
                            GMatrix(), clip, outer);
                        GprTransformedRectToScanlines(g.fill, GMatrix(), clip, inner);
                        GprScanlines::Subtract(outer, inner, *strokes[size_t(k)]);
                    }
                }
                fillPixels.push_back(PixelsOf(*fills[size_t(k)]));
                strokePixels.push_back(PixelsOf(*strokes[size_t(k)]));
            }
            // The reference: every glyph less the union of all later glyphs as knocked out.
            std::vector<std::unique_ptr<GprScanlines>> fillsAgain, strokesAgain;
            for (int32_t k = 0; k < n; ++k) {
                fillsAgain.push_back(std::make_unique<GprScanlines>(antiAliased));
                strokesAgain.push_back(std::make_unique<GprScanlines>(antiAliased));
                GprScanlines::Unite(*fills[size_t(k)], GprScanlines(antiAliased),
                                    *fillsAgain.back());
                GprScanlines::Unite(*strokes[size_t(k)], GprScanlines(antiAliased),
                                    *strokesAgain.back());
            }
            std::vector<PixelMap> expectedFill(static_cast<size_t>(n));
            std::vector<PixelMap> expectedStroke(static_cast<size_t>(n));
            GprScanlines later(antiAliased);
            for (int32_t i = n - 1; i >= 0; --i) {
                GprScanlines f(antiAliased), t(antiAliased);
                GprScanlines::Subtract(*fillsAgain[size_t(i)], later, f);
                GprScanlines::Subtract(*strokesAgain[size_t(i)], later, t);
                expectedFill[size_t(i)] = PixelsOf(f);
                expectedStroke[size_t(i)] = PixelsOf(t);
                GprScanlines::Unite(later, f, later);
                GprScanlines::Unite(later, t, later);
            }
            std::vector<GprScanlines*> fillPointers, strokePointers;
            for (int32_t k = 0; k <= n; ++k) {
                fillPointers.push_back(fills[size_t(k)].get());
                strokePointers.push_back(strokes[size_t(k)].get());
            }
            std::vector<char> whole(size_t(n), 2);
            GprScanlines::KnockOutGlyphs(fillPointers.data(), strokePointers.data(), n,
                                         reinterpret_cast<bool*>(whole.data()));
            int32_t knockedOut = 0;
            for (int32_t k = 0; k < n; ++k) {
                SCOPED_TRACE(k);
                // Every glyph is told whole or not; a whole one keeps its pixels, and so does
                // the last glyph, which nothing comes after.
                ASSERT_TRUE(whole[size_t(k)] == 0 || whole[size_t(k)] == 1);
                if (whole[size_t(k)]) {
                    EXPECT_EQ(expectedFill[size_t(k)], fillPixels[size_t(k)]);
                    EXPECT_EQ(expectedStroke[size_t(k)], strokePixels[size_t(k)]);
                }
                if (k == n - 1 || std::string(layout.name) == "apart")
                    EXPECT_TRUE(whole[size_t(k)]);
                EXPECT_EQ(PixelsOf(*fills[size_t(k) + 1]), expectedFill[size_t(k)]);
                EXPECT_EQ(PixelsOf(*strokes[size_t(k) + 1]), expectedStroke[size_t(k)]);
                EXPECT_TRUE(RowsOrderedAndInBounds(*fills[size_t(k) + 1]));
                EXPECT_TRUE(RowsOrderedAndInBounds(*strokes[size_t(k) + 1]));
                knockedOut += expectedFill[size_t(k)] != fillPixels[size_t(k)] ||
                                      expectedStroke[size_t(k)] != strokePixels[size_t(k)]
                                  ? 1
                                  : 0;
            }
            // Apart, nothing is knocked out; in the other layouts something is.
            EXPECT_EQ(knockedOut == 0, std::string(layout.name) == "apart");
        }
    }
    GprScanlines::SetKnockOutUnionsShortened(true);
}

// Glyphs knocked out off their own sets give the covers of the differences made in sets of their
// own, glyph for glyph, anti-aliased and binary: glyphs meeting in some rows and not others, a
// row wholly covered by a later glyph (which goes), rows without spans first, between and last,
// a glyph over two later ones, sets whose rows share a scanline object (made in a set of their
// own either way) and empty glyphs.
TEST(GprScanlinesTest, KnockingOutGlyphsInPlaceGivesTheCoversOfNewSets) {
    const std::vector<GlyphRows> glyphs = {
        {{{0, {}}, {1, {{0, 6, -1}}}, {2, {{0, 6, 200}}}, {3, {{2, 3, 255}}}, {4, {}}}, {}, false},
        // Meeting the first glyph in rows 1 and 3, wholly covering its row 3.
        {{{1, {{4, 5, -1}}}, {3, {{0, 8, 255}}}, {5, {{1, 2, -255}}}}, {}, false},
        // Rows sharing a scanline object.
        {{{2, {{3, 4, 128}}}, {3, {{3, 4, 128}}}, {4, {{3, 4, 128}}}}, {}, true},
        // Apart from the others but for its stroke.
        {{{8, {{0, 3, -1}}}}, {{{5, {{1, 4, 90}}}, {6, {{1, 4, -1}}}}}, false},
        {{}, {}, false},
        {{{1, {{7, 3, -255}}}, {2, {}}, {5, {{0, 2, 255}}}}, {}, false},
    };
    const int32_t n = int32_t(glyphs.size());
    for (const bool antiAliased : {true, false}) {
        std::vector<PixelMap> results[2];
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(antiAliased ? "anti-aliased" : "binary") +
                         (inPlace ? ", in place" : ", in new sets"));
            GprScanlines::SetKnockOutInPlace(inPlace);
            GlyphSets sets;
            BuildGlyphSets(glyphs, antiAliased, sets);
            const auto& fills = sets.fills;
            const auto& strokes = sets.strokes;
            GprScanlines::KnockOutGlyphs(sets.fillPointers.data(), sets.strokePointers.data(), n);
            for (int32_t k = 1; k <= n; ++k) {
                EXPECT_TRUE(RowsOrderedAndInBounds(*fills[size_t(k)]));
                results[inPlace ? 1 : 0].push_back(PixelsOf(*fills[size_t(k)]));
                results[inPlace ? 1 : 0].push_back(PixelsOf(*strokes[size_t(k)]));
            }
        }
        GprScanlines::SetKnockOutInPlace(true);
        ASSERT_EQ(results[1].size(), results[0].size());
        for (size_t k = 0; k < results[0].size(); ++k)
            EXPECT_EQ(results[1][k], results[0][k]) << "set " << k;
        // The first glyph lost pixels: its own were 6 + 6 + 3.
        EXPECT_LT(results[1][0].size(), size_t(6 + 6 + 3));
    }
}

// Later glyphs whose sets hold rows without spans, first or between (a glyph cut by a clip, or
// knocked out at its top): such a set still takes part in the union; a set of empty rows
// alone adds nothing. Shortened unions give the pixels of every set united in turn.
TEST(GprScanlinesTest, KnockingOutGlyphsCountsSetsWhoseFirstRowsAreEmpty) {
    const std::vector<GlyphRows> glyphs = {
        {{{0, {{0, 20, 255}}},
          {1, {{0, 20, 255}}},
          {2, {{0, 20, 200}}},
          {3, {{0, 20, 255}}},
          {4, {{0, 20, 255}}},
          {5, {{0, 20, 255}}}},
         {}},
        // Two empty rows, spans, an empty row, a span.
        {{{0, {}}, {1, {}}, {2, {{5, 6, -255}}}, {3, {}}, {4, {{8, 5, 255}}}}, {}},
        // A fill of one empty row only, a stroke reaching the last row.
        {{{1, {}}}, {{5, {{0, 4, 255}}}}},
        // A fill whose first row is empty, alone after the first glyph's row 3.
        {{{2, {}}, {3, {{14, 3, -255}}}}, {}},
    };
    const int32_t n = int32_t(glyphs.size());
    for (const bool antiAliased : {true, false}) {
        std::vector<PixelMap> results[2];
        for (const bool shortened : {false, true}) {
            SCOPED_TRACE(std::string(antiAliased ? "anti-aliased" : "binary") +
                         (shortened ? ", unions shortened" : ", every set united"));
            GprScanlines::SetKnockOutUnionsShortened(shortened);
            GlyphSets sets;
            BuildGlyphSets(glyphs, antiAliased, sets);
            const auto& fills = sets.fills;
            const auto& strokes = sets.strokes;
            const PixelMap firstBefore = PixelsOf(*fills[0]);
            GprScanlines::KnockOutGlyphs(sets.fillPointers.data(), sets.strokePointers.data(), n);
            for (int32_t k = 1; k <= n; ++k) {
                results[shortened ? 1 : 0].push_back(PixelsOf(*fills[size_t(k)]));
                results[shortened ? 1 : 0].push_back(PixelsOf(*strokes[size_t(k)]));
            }
            // The first glyph loses the pixels of every later glyph's spans: 6 + 5 + 4 + 3.
            EXPECT_EQ(firstBefore.size() - PixelsOf(*fills[1]).size(), 18u);
        }
        EXPECT_EQ(results[1], results[0]) << (antiAliased ? "anti-aliased" : "binary");
    }
    GprScanlines::SetKnockOutUnionsShortened(true);
}

TEST(GprScanlinesTest, EdgeCasesOfTheSetOperations) {
    const Rect clip(0, 0, 100, 100);
    GprScanlines top(true);
    GprScanlines bottom(true);
    GprScanlines empty(true);
    GprRectToScanlines(Rect(0, 0, 10, 5), clip, top);
    GprRectToScanlines(Rect(0, 20, 10, 25), clip, bottom);
    GprScanlines out(true);
    GprRectToScanlines(Rect(1, 1, 2, 2), clip, out);
    GprScanlines::Intersect(top, empty, out);
    EXPECT_EQ(out.GetRowCount(), 0);
    ExpectBounds(out, Rect(0, 0, 0, 0));
    GprScanlines::Intersect(top, bottom, out);
    EXPECT_EQ(out.GetRowCount(), 0);
    // The union with an empty set copies the other.
    GprScanlines::Unite(empty, bottom, out);
    EXPECT_EQ(PixelsOf(out), PixelsOf(bottom));
    ExpectBounds(out, Rect(0, 20, 10, 25));
    GprScanlines::Unite(top, bottom, out);
    EXPECT_EQ(PixelsOf(out).size(), 100u);
    // A set minus itself has no rows.
    GprScanlines::Subtract(top, top, out);
    EXPECT_EQ(out.GetRowCount(), 0);
    ExpectBounds(out, Rect(0, 0, 0, 0));
    // Rows 1 and 2 of the top rectangle, minus nothing.
    GprScanlines::Subtract(top, empty, out, 1, 3);
    EXPECT_EQ(out.GetRowCount(), 2);
    EXPECT_EQ(out.GetRow(0).y, 1);
    EXPECT_EQ(PixelsOf(out).size(), 20u);
}

// An intersection that fails part way, a row of covers wider than the bounds its set claims,
// leaves the set it was made into empty, no row pointing at an object it does not hold or at
// none, whether repeated rows are copied or shared; the set is made again afterwards.
TEST(GprScanlinesTest, AFailedIntersectionLeavesEveryRowOnAnObject) {
    struct Restore {
        ~Restore() { GprScanlines::SetRepeatedRowsShared(true); }
    } restore;
    const auto coversRows = [](GprScanlines& set) {
        set.SetRowCount(6);
        for (int32_t i = 0; i < 6; ++i) {
            GprScanline* line = set.GetRow(i).line;
            line->Reset(0, 44);
            line->SetY(i);
            set.GetRow(i).y = i;
            for (int32_t x = 0; x < 40; ++x)
                line->AddPixel(x, 100 + x);
        }
        set.UpdateBounds();
    };
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "copied");
        GprScanlines::SetRepeatedRowsShared(shared);
        GprScanlines a(true);
        GprScanlines b(true);
        coversRows(a);
        coversRows(b);
        a.SetBounds(Rect(0, 0, 4, 6));
        GprScanlines out(true);
        GprRectToScanlines(Rect(1, 1, 3, 9), Rect(0, 0, 100, 100), out);
        EXPECT_ANY_THROW(GprScanlines::Intersect(a, b, out));
        EXPECT_EQ(out.GetRowCount(), 0);
        ExpectBounds(out, Rect(0, 0, 0, 0));
        a.UpdateBounds();
        GprScanlines::Intersect(a, b, out);
        EXPECT_EQ(PixelsOf(out).size(), 240u);
    }
}

TEST(GprScanlinesTest, UpsamplingSpreadsEachPixelOnAFinerGrid) {
    GprScanlines pixel(true);
    pixel.SetRowCount(1);
    pixel.GetRow(0).y = 7;
    pixel.GetRow(0).line->Reset(0, 10);
    pixel.GetRow(0).line->AddPixel(5, 200);
    pixel.UpdateBounds();
    GprScanlines fine(true);
    GprScanlines::Upsample(pixel, 3, 0, -1, fine);
    ASSERT_EQ(fine.GetRowCount(), 3);
    ExpectBounds(fine, Rect(15, 21, 18, 24));
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(fine.GetRow(k).y, 21 + k);
        const auto spans = SpansOf(*fine.GetRow(k).line);
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0].x, 15);
        EXPECT_EQ(spans[0].len, -3);
        EXPECT_EQ(spans[0].covers[0], 200);
    }
    // Binary sets: every pixel becomes a 3 x 3 block, and down-sampling gives it back.
    GprScanlines bin(false);
    GprRectToScanlines(Rect(2, 1, 6, 4), Rect(0, 0, 50, 50), bin);
    GprScanlines binFine(false);
    GprScanlines::Upsample(bin, 3, 0, -1, binFine);
    EXPECT_EQ(PixelsOf(binFine).size(), 4u * 3u * 9u);
    GprScanlines aaFine(true);
    GprScanlines::Upsample(bin, 3, 0, -1, aaFine);
    aaFine.Downsample(3);
    PixelMap back = PixelsOf(aaFine);
    EXPECT_EQ(back.size(), 12u);
    for (const auto& p : back)
        EXPECT_EQ(p.second, 255);
}

TEST(GprScanlinesTest, DownsamplingAveragesTheFineCoverage) {
    // A full 3 x 3 block at pixel (1, 1), one fine pixel in the block of pixel (3, 1), nothing
    // in pixel (2, 1).
    GprScanlines fine(true);
    fine.SetRowCount(3);
    for (int32_t k = 0; k < 3; ++k) {
        GprScanline* line = fine.GetRow(k).line;
        line->Reset(0, 20);
        line->AddSpan(3, 3, 255);
        if (k == 1)
            line->AddPixel(10, 255);
        fine.GetRow(k).y = 3 + k;
        line->SetY(3 + k);
    }
    fine.UpdateBounds();
    fine.Downsample(3);
    ExpectBounds(fine, Rect(1, 1, 4, 2));
    PixelMap pixels = PixelsOf(fine);
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ((pixels[{1, 1}]), 255);
    EXPECT_EQ((pixels[{1, 3}]), 28);
    EXPECT_EQ(pixels.count({1, 2}), 0u);
}

TEST(GprScanlinesTest, DownsamplingSplitsSolidSpansAtTheCells) {
    // Solid spans that start and end inside a cell, on two fine rows of one pixel row: each
    // pixel averages its nine fine pixels, (0.5 + sum) / 9 truncated.
    GprScanlines fine(true);
    fine.SetRowCount(2);
    for (int32_t k = 0; k < 2; ++k) {
        GprScanline* line = fine.GetRow(k).line;
        line->Reset(-10, 30);
        if (k == 0) {
            line->AddSpan(-5, 9, 90);  // fine -5 to 3: pixels -2 (2 of 3), -1, 0, 1 (1 of 3)
            line->AddSpan(7, 11, 200); // fine 7 to 17: pixels 2 (2 of 3), 3, 4, 5
        } else {
            line->AddSpan(4, 10, 30); // fine 4 to 13: pixels 1 (2 of 3), 2, 3, 4 (2 of 3)
        }
        fine.GetRow(k).y = 6 + k;
        line->SetY(6 + k);
    }
    fine.UpdateBounds();
    fine.Downsample(3);
    const struct {
        int32_t x;
        int32_t cover;
    } expected[] = {
        {-2, 20}, {-1, 30}, {0, 30}, {1, 16}, {2, 54}, {3, 76}, {4, 73}, {5, 66},
    };
    PixelMap pixels = PixelsOf(fine);
    ASSERT_EQ(pixels.size(), std::size(expected));
    for (const auto& e : expected)
        EXPECT_EQ((pixels[{2, e.x}]), e.cover) << e.x;
}

TEST(GprScanlinesTest, DownsamplingPlacesNegativeFinePixelsLeftOfZero) {
    GprScanlines fine(true);
    fine.SetRowCount(1);
    GprScanline* line = fine.GetRow(0).line;
    line->Reset(-6, 3);
    line->AddSpan(-6, 9, 255);
    fine.GetRow(0).y = 0;
    fine.UpdateBounds();
    fine.Downsample(3);
    PixelMap pixels = PixelsOf(fine);
    ASSERT_EQ(pixels.size(), 3u);
    for (int32_t x = -2; x <= 0; ++x)
        EXPECT_EQ((pixels[{0, x}]), 85) << x;
}

// A fine set for the down-sampling comparisons: rows of spans, each a solid run (cover >= 0)
// or one coverage per pixel (cover < 0, the coverages from the list).
struct FineSpan {
    int32_t x;
    int32_t len;
    int32_t cover;
    std::vector<uint8_t> covers;
};
struct FineRow {
    int32_t y;
    std::vector<FineSpan> spans;
};

void ExpectDownsampleAgreesWithEachPixel(const std::vector<FineRow>& rows, bool antiAliased,
                                         int32_t factor, const Rect* bounds);

void BuildFineSet(const std::vector<FineRow>& rows, GprScanlines& set) {
    set.SetRowCount(int32_t(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        GprScanline* line = set.GetRow(int32_t(r)).line;
        line->Reset(-1000, 1000);
        for (const FineSpan& span : rows[r].spans) {
            if (span.cover >= 0)
                line->AddSpan(span.x, span.len, span.cover);
            else if (auto* aa = dynamic_cast<GprScanlineAA*>(line))
                aa->AddCovers(span.x, int32_t(span.covers.size()), span.covers.data());
            else
                line->AddSpan(span.x, int32_t(span.covers.size()), 255);
        }
        line->SetY(rows[r].y);
        set.GetRow(int32_t(r)).y = rows[r].y;
    }
    set.UpdateBounds();
}

// Both down-samplings of the set give the same bounds, rows, spans and coverages, Downsample
// looking at the stretches its rows reach alone and at every pixel between a row's ends.
void ExpectDownsamplingsAgree(const std::vector<FineRow>& rows, bool antiAliased, int32_t factor,
                              const Rect* bounds = nullptr) {
    struct StretchesScope {
        ~StretchesScope() { GprScanlines::SetDownsampleStretches(true); }
    } restore;
    for (const bool stretches : {true, false}) {
        SCOPED_TRACE(stretches ? "by stretches" : "every pixel between the ends");
        GprScanlines::SetDownsampleStretches(stretches);
        ExpectDownsampleAgreesWithEachPixel(rows, antiAliased, factor, bounds);
    }
}

void ExpectDownsampleAgreesWithEachPixel(const std::vector<FineRow>& rows, bool antiAliased,
                                         int32_t factor, const Rect* bounds) {
    GprScanlines fast(antiAliased);
    GprScanlines each(antiAliased);
    BuildFineSet(rows, fast);
    BuildFineSet(rows, each);
    if (bounds) {
        fast.SetBounds(*bounds);
        each.SetBounds(*bounds);
    }
    fast.Downsample(factor);
    each.DownsampleEachPixel(factor);
    ExpectBounds(fast, each.GetBounds());
    ASSERT_EQ(fast.GetRowCount(), each.GetRowCount());
    for (int32_t r = 0; r < fast.GetRowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(fast.GetRow(r).y, each.GetRow(r).y);
        const auto a = SpansOf(*fast.GetRow(r).line);
        const auto b = SpansOf(*each.GetRow(r).line);
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].x, b[k].x) << k;
            EXPECT_EQ(a[k].len, b[k].len) << k;
            EXPECT_EQ(a[k].covers, b[k].covers) << k;
        }
    }
    EXPECT_EQ(PixelsOf(fast), PixelsOf(each));
}

TEST(GprScanlinesTest, DownsamplingByCellsMatchesEachPixel) {
    const std::vector<uint8_t> ramp = {0, 10, 250, 255, 1, 2, 3, 4, 5, 6, 7, 128, 64};
    const struct {
        const char* name;
        std::vector<FineRow> rows;
    } kCases[] = {
        {"one pixel", {{0, {{0, 1, 255, {}}}}}},
        {"solid spans across cells",
         {{4, {{-5, 9, 90, {}}, {7, 11, 200, {}}}}, {5, {{4, 10, 30, {}}}}}},
        {"coverages per pixel", {{0, {{-7, 0, -1, ramp}}}, {1, {{2, 0, -1, ramp}}}}},
        {"mixed spans on rows with gaps",
         {{-9, {{-20, 4, 17, {}}, {-14, 0, -1, ramp}}},
          {-7, {{-1, 2, 255, {}}}},
          {3, {{0, 0, -1, ramp}, {30, 25, 3, {}}}},
          {11, {{5, 1, 1, {}}}}}},
        {"small sums that average to nothing", {{0, {{0, 1, 1, {}}, {6, 2, 4, {}}}}}},
        {"zero coverages", {{2, {{0, 0, -1, {0, 0, 0, 9}}}}}},
        {"rows without spans", {{0, {}}, {1, {{3, 3, 255, {}}}}, {2, {}}, {8, {}}}},
        {"a sum over a whole byte",
         {{0, {{0, 6, 255, {}}}}, {1, {{0, 6, 255, {}}}}, {2, {{0, 6, 255, {}}}}}},
        {"spans far apart on fine rows of one pixel row, the later row reaching further left",
         {{0, {{40, 2, 90, {}}, {300, 0, -1, ramp}}},
          {1, {{-60, 3, 255, {}}, {120, 4, 7, {}}}},
          {2, {{200, 1, 1, {}}, {301, 2, 255, {}}}}}},
        {"stretches of fine rows that touch and overlap",
         {{0, {{0, 6, 200, {}}, {30, 3, 255, {}}}},
          {1, {{6, 6, 100, {}}, {27, 5, 60, {}}}},
          {2, {{12, 0, -1, ramp}}}}},
        {"a stretch inside a wider one of an earlier fine row",
         {{0, {{0, 30, 80, {}}}}, {1, {{6, 3, 255, {}}}}, {2, {{12, 0, -1, ramp}}}}},
        {"a stretch that holds only left-out pixels between kept ones",
         {{0, {{0, 3, 255, {}}, {9, 0, -1, {0, 0, 0, 0, 0, 0}}, {40, 2, 255, {}}}}}},
    };
    for (const auto& c : kCases) {
        for (const bool antiAliased : {true, false}) {
            for (const int32_t factor : {1, 2, 3, 4, 5}) {
                SCOPED_TRACE(std::string(c.name) + (antiAliased ? " aa " : " bin ") +
                             std::to_string(factor));
                ExpectDownsamplingsAgree(c.rows, antiAliased, factor);
            }
        }
    }
    // More stretches in a row than Downsample looks at one by one: 90 spans a few pixels apart
    // on each of three fine rows, every one shifted.
    std::vector<FineRow> many;
    for (int32_t y = 0; y < 3; ++y) {
        FineRow row{y, {}};
        for (int32_t k = 0; k < 90; ++k)
            row.spans.push_back({k * 13 + y * 4, 2 + (k + y) % 3, 40 + k, {}});
        many.push_back(row);
    }
    for (const int32_t factor : {1, 3, 4}) {
        SCOPED_TRACE(std::string("many stretches ") + std::to_string(factor));
        ExpectDownsamplingsAgree(many, true, factor);
        ExpectDownsamplingsAgree(many, false, factor);
    }
    // Bounds narrower than the spans: fine pixels outside them are dropped by both.
    Rect narrow(-3, 0, 7, 6);
    const std::vector<FineRow> wide = {{0, {{-20, 40, 100, {}}}}, {2, {{-12, 0, -1, ramp}}}};
    for (const int32_t factor : {2, 3}) {
        SCOPED_TRACE(factor);
        ExpectDownsamplingsAgree(wide, true, factor, &narrow);
    }
}

TEST(GprScanlinesTest, DownsamplingByCellsMatchesEachPixelOnRandomSets) {
    std::mt19937 random(215);
    std::uniform_int_distribution<int32_t> coin(0, 3);
    for (int32_t trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<FineRow> rows;
        int32_t y = std::uniform_int_distribution<int32_t>(-20, 20)(random);
        const int32_t rowCount = std::uniform_int_distribution<int32_t>(1, 14)(random);
        for (int32_t r = 0; r < rowCount; ++r) {
            FineRow row{y, {}};
            int32_t x = std::uniform_int_distribution<int32_t>(-40, 10)(random);
            const int32_t spans = std::uniform_int_distribution<int32_t>(0, 5)(random);
            for (int32_t k = 0; k < spans; ++k) {
                x += std::uniform_int_distribution<int32_t>(0, 6)(random);
                const int32_t len = std::uniform_int_distribution<int32_t>(1, 12)(random);
                FineSpan span{x, len, std::uniform_int_distribution<int32_t>(0, 255)(random), {}};
                if (coin(random) < 2) {
                    span.cover = -1;
                    for (int32_t p = 0; p < len; ++p)
                        span.covers.push_back(
                            uint8_t(coin(random) == 0
                                        ? 255
                                        : std::uniform_int_distribution<int32_t>(0, 255)(random)));
                }
                row.spans.push_back(span);
                x += len;
            }
            rows.push_back(row);
            y += 1 + (coin(random) == 0 ? std::uniform_int_distribution<int32_t>(1, 7)(random) : 0);
        }
        const bool antiAliased = coin(random) != 0;
        const int32_t factor = std::uniform_int_distribution<int32_t>(1, 4)(random);
        ExpectDownsamplingsAgree(rows, antiAliased, factor);
    }
}

} // namespace gprscanlinestest
