// The coverage of a pixel rectangle, and of a rectangle mapped to an axis-parallel outline, built
// from three swept rows against the sweep of every row: the same rows, y values, spans, coverage
// bytes and bounds, and the shared scanline objects holding what the full sweep leaves in them.
#include "graphics/render/GprScanlineBuilders.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlines.h"
#include "tests/graphics/render/CoverageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprscanlinebuilderstest {

using Bounds = GRectBase<int32_t>;

std::string LineText(const GprScanlines& set, const GprScanline& any) {
    std::ostringstream out;
    out << "line y " << any.GetY() << ":";
    if (set.IsAntiAliased()) {
        const auto& line = static_cast<const GprScanlineAA&>(any);
        const GprScanlineAA::Span* span = line.FirstSpan();
        for (int32_t s = 0; s < line.SpanCount(); ++s, ++span) {
            out << " [" << span->x << " " << span->len;
            for (int32_t k = 0; k < std::abs(span->len) && (span->len > 0 || k == 0); ++k)
                out << " " << int32_t(span->covers[k]);
            out << "]";
        }
    } else {
        const auto& line = static_cast<const GprScanlineBin&>(any);
        for (int32_t s = 0; s < line.SpanCount(); ++s)
            out << " [" << line.GetSpan(s).x << " " << line.GetSpan(s).len << "]";
    }
    return out.str();
}

// The bounds, every row (its y, which object it is on and that object's spans) and, for a set
// on four shared objects, the four objects as they are.
std::string Describe(const GprScanlines& set) {
    std::ostringstream out;
    const Bounds& b = set.GetBounds();
    out << "bounds " << b.mX0 << " " << b.mY0 << " " << b.mX1 << " " << b.mY1 << "\n";
    out << "objects " << set.GetLineCount() << "\n";
    for (int32_t r = 0; r < set.GetRowCount(); ++r) {
        const GprScanlineRow& row = set.GetRow(r);
        int32_t object = -1;
        for (int32_t k = 0; k < set.GetLineCount(); ++k)
            if (set.GetLine(k) == row.line)
                object = k;
        out << "y " << row.y << " object " << object << " " << LineText(set, *row.line) << "\n";
    }
    if (set.GetLineCount() == 4)
        for (int32_t k = 0; k < 4; ++k)
            out << "object " << k << " " << LineText(set, *set.GetLine(k)) << "\n";
    return out.str();
}

TEST(GprScanlineBuildersTest, RectanglesFromThreeRowsAreThoseOfEveryRowSwept) {
    struct Case {
        const char* name;
        Bounds rect;
        Bounds clip;
    };
    const Bounds band(2, 3, 52, 43);
    const Case cases[] = {
        {"the band itself", band, band},
        {"inside the band", Bounds(10, 5, 30, 25), band},
        {"four rows", Bounds(10, 5, 30, 9), band},
        {"five rows", Bounds(10, 5, 30, 10), band},
        {"three rows", Bounds(10, 5, 30, 8), band},
        {"two rows", Bounds(10, 5, 30, 7), band},
        {"one row", Bounds(10, 5, 30, 6), band},
        {"one column", Bounds(10, 5, 11, 30), band},
        {"no width", Bounds(10, 5, 10, 30), band},
        {"no height", Bounds(10, 5, 30, 5), band},
        {"upside down", Bounds(10, 30, 30, 5), band},
        {"right to left", Bounds(30, 5, 10, 30), band},
        {"past the band on every side", Bounds(-20, -7, 90, 80), band},
        {"past the top, even rows within", Bounds(5, -3, 20, 11), band},
        {"past the bottom, odd rows within", Bounds(5, 30, 20, 70), band},
        {"past the left and right", Bounds(-5, 8, 80, 20), band},
        {"left of the band", Bounds(-30, 8, 0, 20), band},
        {"right of the band", Bounds(60, 8, 90, 20), band},
        {"above the band", Bounds(10, -30, 20, 2), band},
        {"touching the band's bottom edge", Bounds(10, 43, 20, 60), band},
        {"at the band's right edge", Bounds(40, 8, 52, 20), band},
        {"far outside the coordinates' range",
         Bounds(-2000000000, -2000000000, 2000000000, 2000000000), band},
        {"a tall band", Bounds(0, 0, 1275, 1650), Bounds(0, 0, 1275, 1650)},
        {"a band of one row", Bounds(0, 7, 300, 8), Bounds(0, 7, 300, 8)},
        {"negative coordinates", Bounds(-40, -30, -10, -5), Bounds(-50, -50, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool antiAliased : {true, false}) {
            SCOPED_TRACE(antiAliased ? "anti-aliased" : "binary");
            GprScanlines swept(antiAliased);
            GprSweepRectToScanlines(c.rect, c.clip, swept);
            GprScanlines built(antiAliased);
            GprRectToScanlines(c.rect, c.clip, built);
            EXPECT_EQ(Describe(built), Describe(swept));
            // Sets that held other rows before: the objects neither way uses keep what they
            // held alike.
            GprScanlines reused(antiAliased);
            GprScanlines reusedSwept(antiAliased);
            for (GprScanlines* set : {&reused, &reusedSwept})
                GprSweepRectToScanlines(Bounds(0, 0, 7, 9), Bounds(-1, -1, 90, 90), *set);
            GprRectToScanlines(c.rect, c.clip, reused);
            GprSweepRectToScanlines(c.rect, c.clip, reusedSwept);
            EXPECT_EQ(Describe(reused), Describe(reusedSwept));
        }
    }
}

// Every row swept while it lives, whatever a test fails with.
struct EveryRowSwept {
    EveryRowSwept() { GprSetTransformedRectRowsSpread(false); }
    ~EveryRowSwept() { GprSetTransformedRectRowsSpread(true); }
    EveryRowSwept(const EveryRowSwept&) = delete;
    EveryRowSwept& operator=(const EveryRowSwept&) = delete;
};

TEST(GprScanlineBuildersTest, MappedRectanglesFromThreeRowsAreThoseOfEveryRowSwept) {
    struct Case {
        const char* name;
        GRectBase<double> rect;
        GMatrix matrix;
        Bounds clip;
    };
    using Rect = GRectBase<double>;
    const Bounds band(2, 3, 52, 43);
    const GMatrix identity;
    // A point at 150 dpi, as a page's cells and form boxes are mapped.
    const GMatrix page(150.0 / 72, 0, 0, 150.0 / 72, 0, 0);
    const Case cases[] = {
        {"parts of pixels at top and bottom", Rect(10.3, 5.25, 30.6, 20.7), identity, band},
        {"top on a pixel edge", Rect(10.3, 5, 30.6, 20.7), identity, band},
        {"bottom on a pixel edge", Rect(10.3, 5.25, 30.6, 21), identity, band},
        {"whole pixels", Rect(10, 5, 30, 21), identity, band},
        {"a cell of the page", Rect(0, 0, 16, 16), GMatrix(150.0 / 72, 0, 0, 150.0 / 72, 4.6, 7.2),
         band},
        {"a box at 150 dpi", Rect(1.1, 2.2, 19.9, 18.3), page, band},
        {"four rows", Rect(10.5, 5.5, 30, 8.75), identity, band},
        {"five rows", Rect(10.5, 5.5, 30, 9.75), identity, band},
        {"three rows", Rect(10.5, 5.5, 30, 7.75), identity, band},
        {"two rows", Rect(10.5, 5.5, 30, 6.75), identity, band},
        {"within one row", Rect(10.5, 5.2, 30, 5.9), identity, band},
        {"a thin column", Rect(10.4, 5.5, 10.6, 30.5), identity, band},
        {"no width", Rect(10.5, 5.5, 10.5, 30.5), identity, band},
        {"no height", Rect(10.5, 5.5, 30.5, 5.5), identity, band},
        {"upside down", Rect(10.5, 30.5, 30.5, 5.5), identity, band},
        {"flipped by the matrix", Rect(1.5, 2.25, 20.5, 15.5), GMatrix(1, 0, 0, -1, 10, 40), band},
        {"right to left", Rect(30.5, 5.5, 10.5, 30.5), identity, band},
        {"past the top", Rect(5.5, -3.5, 20.5, 11.5), identity, band},
        {"past the bottom", Rect(5.5, 30.5, 20.5, 70.5), identity, band},
        {"down to the band's bottom edge", Rect(5.5, 30.5, 20.5, 43), identity, band},
        {"into the band's last row", Rect(5.5, 30.5, 20.5, 42.5), identity, band},
        {"from the band's top edge", Rect(5.5, 3, 20.5, 12.5), identity, band},
        {"past the left and right", Rect(-5.5, 8.5, 80.5, 20.5), identity, band},
        {"left of the band", Rect(-30.5, 8.5, 0.5, 20.5), identity, band},
        {"right of the band", Rect(60.5, 8.5, 90.5, 20.5), identity, band},
        {"at the band's right edge", Rect(40.5, 8.5, 52, 20.5), identity, band},
        {"far outside the coordinates' range", Rect(-2e9, -2e9, 2e9, 2e9), identity, band},
        {"a tall band", Rect(0.5, 0.5, 1274.5, 1649.5), identity, Bounds(0, 0, 1275, 1650)},
        {"negative coordinates", Rect(-40.5, -30.25, -10.5, -5.75), identity,
         Bounds(-50, -50, 0, 0)},
        {"skewed (every row swept anyway)", Rect(0, 0, 6, 6), GMatrix(2, 0.6, 0, 2, 10, 5), band},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool antiAliased : {true, false}) {
            SCOPED_TRACE(antiAliased ? "anti-aliased" : "binary");
            GprScanlines built(antiAliased);
            GprTransformedRectToScanlines(c.rect, c.matrix, c.clip, built);
            // Sets that held other rows before: the objects neither way uses keep what they
            // held alike.
            GprScanlines reused(antiAliased);
            GprScanlines reusedSwept(antiAliased);
            for (GprScanlines* set : {&reused, &reusedSwept})
                GprSweepRectToScanlines(Bounds(0, 0, 7, 9), Bounds(-1, -1, 90, 90), *set);
            GprTransformedRectToScanlines(c.rect, c.matrix, c.clip, reused);
            GprScanlines swept(antiAliased);
            {
                const EveryRowSwept every;
                GprTransformedRectToScanlines(c.rect, c.matrix, c.clip, swept);
                GprTransformedRectToScanlines(c.rect, c.matrix, c.clip, reusedSwept);
            }
            EXPECT_EQ(Describe(built), Describe(swept));
            EXPECT_EQ(Describe(reused), Describe(reusedSwept));
        }
    }
}

// Turned rectangles with corners past the scan converter's sub-pixel range (some 4.2 million
// pixels) cover inside the clip what the same rectangles cut short near it do: the far corners
// may not move the edges running to them. The turn is by a 3-4-5 triangle and the corners lie on
// sub-pixels, so that the near and the far edges are the same lines.
TEST(GprScanlineBuildersTest, FarCornersOfTurnedRectanglesKeepTheirEdges) {
    using Rect = GRectBase<double>;
    const Bounds clip(0, 0, 64, 64);
    const GMatrix turned(0.8, 0.6, -0.6, 0.8, 10, 12);
    const GMatrix square(0.8, 0.6, -0.6, 0.8, 30, 20);
    const GMatrix steep(0.6, 0.8, -0.8, 0.6, 32, 32);
    const struct {
        const char* name;
        Rect far;
        Rect near;
        GMatrix matrix;
    } kCases[] = {
        {"a strip running far out", Rect(0, 0, 1e8, 10), Rect(0, 0, 250, 10), turned},
        {"a strip coming in from far", Rect(-1e8, 0, 40, 10), Rect(-250, 0, 40, 10), turned},
        {"a square's corner, the others far", Rect(0, 0, 1e7, 1e7), Rect(0, 0, 250, 250), square},
        {"a sliver through the clip, both ends far", Rect(-1e8, 0, 1e8, 1.25),
         Rect(-200, 0, 200, 1.25), steep},
        {"a sliver, its far ends the wrong way round", Rect(1e8, 1.25, -1e8, 0),
         Rect(200, 1.25, -200, 0), steep},
        // Far corners past the range by one coordinate alone, the other still within it.
        {"a strip whose far corners are far across alone", Rect(0, 0, 5.5e6, 10),
         Rect(0, 0, 250, 10), turned},
        {"a strip whose far corners are far down alone", Rect(0, 0, 6e6, 10), Rect(0, 0, 250, 10),
         steep},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const bool antiAliased : {true, false}) {
            SCOPED_TRACE(antiAliased ? "anti-aliased" : "binary");
            GprScanlines far(antiAliased);
            GprTransformedRectToScanlines(c.far, c.matrix, clip, far);
            GprScanlines near(antiAliased);
            GprTransformedRectToScanlines(c.near, c.matrix, clip, near);
            const coveragetest::PixelMap nearPixels = coveragetest::PixelsOf(near);
            EXPECT_FALSE(nearPixels.empty());
            EXPECT_TRUE(coveragetest::PixelsOf(far) == nearPixels);
        }
    }
}

} // namespace gprscanlinebuilderstest
