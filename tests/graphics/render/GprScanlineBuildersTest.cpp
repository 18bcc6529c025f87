// The coverage of a pixel rectangle built from three swept rows against the sweep of every row:
// the same rows, y values, spans, coverage bytes and bounds, and the shared scanline objects
// holding what the full sweep leaves in them.
#include "graphics/render/GprScanlineBuilders.h"

#include "core/geometry/GRectBase.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlines.h"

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

} // namespace gprscanlinebuilderstest
