// Intersection and difference of coverage sets computed once per pair of shared scanline
// objects, against the general operations row by row: the same rows, y values, spans, coverage
// bytes and bounds.
#include "graphics/render/GprSharedRowCoverage.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprsharedrowcoveragetest {

using Bounds = GRectBase<int32_t>;

const Bounds kBand(2, 3, 52, 43);

// Every row as text: y, then each span's x, length and coverage bytes; the bounds first.
std::string Describe(const GprScanlines& set) {
    std::ostringstream out;
    const Bounds& b = set.GetBounds();
    out << "bounds " << b.mX0 << " " << b.mY0 << " " << b.mX1 << " " << b.mY1 << "\n";
    for (int32_t r = 0; r < set.GetRowCount(); ++r) {
        const GprScanlineRow& row = set.GetRow(r);
        out << "y " << row.y << ":";
        if (set.IsAntiAliased()) {
            const auto& line = static_cast<const GprScanlineAA&>(*row.line);
            const GprScanlineAA::Span* span = line.FirstSpan();
            for (int32_t s = 0; s < line.SpanCount(); ++s, ++span) {
                out << " [" << span->x << " " << span->len;
                for (int32_t k = 0; k < std::abs(span->len) && (span->len > 0 || k == 0); ++k)
                    out << " " << int32_t(span->covers[k]);
                out << "]";
            }
        } else {
            const auto& line = static_cast<const GprScanlineBin&>(*row.line);
            for (int32_t s = 0; s < line.SpanCount(); ++s)
                out << " [" << line.GetSpan(s).x << " " << line.GetSpan(s).len << "]";
        }
        out << "\n";
    }
    return out.str();
}

struct Shape {
    const char* name;
    std::function<void(GprScanlines&)> make;
};

void Rect(double x0, double y0, double x1, double y1, GprScanlines& out) {
    GprTransformedRectToScanlines(GRectBase<double>(x0, y0, x1, y1), GMatrix(), kBand, out);
}

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"outline at fractions", [](GprScanlines& s) { Rect(5.3, 6.7, 30.2, 22.9, s); }},
        {"outline on pixel edges", [](GprScanlines& s) { Rect(5, 6, 30, 22, s); }},
        {"the band", [](GprScanlines& s) { GprRectToScanlines(kBand, kBand, s); }},
        {"a clip at fractions", [](GprScanlines& s) { Rect(8.25, 3.5, 40.75, 18.1, s); }},
        {"past the band", [](GprScanlines& s) { Rect(-3.2, -2.1, 60.4, 50.5, s); }},
        {"within one row", [](GprScanlines& s) { Rect(5.3, 6.2, 30.1, 6.8, s); }},
        {"over two rows", [](GprScanlines& s) { Rect(5.3, 6.2, 30.1, 7.8, s); }},
        {"over three rows", [](GprScanlines& s) { Rect(9.6, 20.5, 12.2, 22.7, s); }},
        {"thin column", [](GprScanlines& s) { Rect(20.4, 4.2, 20.9, 40.1, s); }},
        {"elsewhere", [](GprScanlines& s) { Rect(44.5, 30.5, 50.5, 41.5, s); }},
        {"turned",
         [](GprScanlines& s) {
             GMatrix turn(std::cos(0.3), std::sin(0.3), -std::sin(0.3), std::cos(0.3), 20, 2);
             GprTransformedRectToScanlines(GRectBase<double>(0, 0, 20, 15), turn, kBand, s);
         }},
        {"nothing", [](GprScanlines& s) { s.Empty(); }},
    };
    return shapes;
}

TEST(GprSharedRowCoverageTest, PairsGiveTheRowsOfTheGeneralOperations) {
    int32_t shared = 0;
    for (const bool antiAliased : {true, false}) {
        for (const Shape& first : Shapes()) {
            for (const Shape& second : Shapes()) {
                SCOPED_TRACE(std::string(first.name) + " with " + second.name +
                             (antiAliased ? ", anti-aliased" : ", binary"));
                GprScanlines a(antiAliased);
                GprScanlines b(antiAliased);
                first.make(a);
                second.make(b);
                // The placement of an image without rotation or skew under the band's clip.
                const bool expected = std::string(first.name) == "outline at fractions" &&
                                      std::string(second.name) == "the band";

                GprScanlines general(antiAliased);
                GprScanlines::Intersect(a, b, general);
                // Made into sets that held other rows before.
                GprScanlines fast(antiAliased);
                Rect(1, 1, 60, 60, fast);
                const bool intersected = GprIntersectSharedRows(a, b, fast);
                if (expected) {
                    EXPECT_TRUE(intersected);
                }
                if (intersected) {
                    EXPECT_EQ(Describe(general), Describe(fast));
                    EXPECT_LE(fast.GetLineCount(), 4);
                    ++shared;
                }

                GprScanlines generalDifference(antiAliased);
                GprScanlines::Subtract(a, b, generalDifference);
                GprScanlines fastDifference(antiAliased);
                Rect(1, 1, 60, 60, fastDifference);
                const bool subtracted = GprSubtractSharedRows(a, b, fastDifference);
                if (expected) {
                    EXPECT_TRUE(subtracted);
                }
                if (subtracted) {
                    EXPECT_EQ(Describe(generalDifference), Describe(fastDifference));
                    ++shared;
                }
            }
        }
    }
    // Most pairs share their rows.
    EXPECT_GT(shared, 200);
}

// The image's placement: its outline cut by the clip, then the outline's box less the visible
// part, each step taking the shared rows where it can.
TEST(GprSharedRowCoverageTest, TheOutsideOfAClippedOutlineIsTheGeneralOne) {
    for (const Shape& outlineShape : Shapes()) {
        for (const Shape& clipShape : Shapes()) {
            SCOPED_TRACE(std::string(outlineShape.name) + " clipped by " + clipShape.name);
            GprScanlines outline(true);
            GprScanlines clip(true);
            outlineShape.make(outline);
            clipShape.make(clip);
            GprScanlines outlineBox(true);
            GprRectToScanlines(outline.GetBounds(), kBand, outlineBox);

            GprScanlines visible(true);
            GprScanlines::Intersect(outline, clip, visible);
            GprScanlines outside(true);
            GprScanlines::Subtract(outlineBox, visible, outside);

            GprScanlines fastVisible(true);
            if (!GprIntersectSharedRows(outline, clip, fastVisible))
                GprScanlines::Intersect(outline, clip, fastVisible);
            GprScanlines fastOutside(true);
            if (!GprSubtractSharedRows(outlineBox, fastVisible, fastOutside))
                GprScanlines::Subtract(outlineBox, fastVisible, fastOutside);
            EXPECT_EQ(Describe(visible), Describe(fastVisible));
            EXPECT_EQ(Describe(outside), Describe(fastOutside));
        }
    }
}

// A set that is an input is no output: the general operation handles that.
TEST(GprSharedRowCoverageTest, AnInputIsNoOutput) {
    GprScanlines a(true);
    Rect(5.3, 6.7, 30.2, 22.9, a);
    const std::string before = Describe(a);
    EXPECT_FALSE(GprIntersectSharedRows(a, a, a));
    EXPECT_FALSE(GprSubtractSharedRows(a, a, a));
    EXPECT_EQ(before, Describe(a));
}

} // namespace gprsharedrowcoveragetest
