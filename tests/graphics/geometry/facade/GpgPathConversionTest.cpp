/*
 * Checks the conversion between GOPathSegments buffers and YAGL subpaths, whose points are in
 * thousandths of a user unit. RoundTrip converts a buffer to a subpath and back, and Records turns
 * the result into text, so a test compares a whole record sequence with one string. A subpath
 * stores points rather than record forms, so the short curve forms and rectangles have to be
 * recognised again on the way back. The last test repeats the trip with random buffers and
 * compares numbers within a tolerance instead of text.
 */
#include "graphics/geometry/facade/GpgPathConversion.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "model/elements/GOSubPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gpgpathconversiontest {

using P = GPointBase<double>;

// The records of a buffer as text: opcode letters and operands, for whole-sequence compares.
std::string Records(const GBuffer& buffer) {
    std::string out;
    GOPathSegmentReader reader(buffer);
    // The longest text is a rectangle: four %.17g numbers of at most 24 characters each, which
    // fits with room to spare.
    char text[256];
    while (reader.Next()) {
        P a, b, c;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
        case GOPathSegmentReader::kLineTo:
            // Seventeen digits identify a double exactly, so a move, line or rectangle that is off
            // in its last bit fails the compare. The curve records use %g and agree to six digits.
            std::snprintf(text, sizeof text, "%c %.17g %.17g; ",
                          reader.GetOpcode() == GOPathSegmentReader::kMoveTo ? 'm' : 'l',
                          reader.GetPoint().mX, reader.GetPoint().mY);
            break;
        case GOPathSegmentReader::kRect:
            std::snprintf(text, sizeof text, "re %.17g %.17g %.17g %.17g; ", reader.GetPoint().mX,
                          reader.GetPoint().mY, reader.GetRectSize().mX, reader.GetRectSize().mY);
            break;
        case GOPathSegmentReader::kCurveTo:
            reader.GetCurvePoints(a, b, c);
            std::snprintf(text, sizeof text, "c %g %g %g %g %g %g; ", a.mX, a.mY, b.mX, b.mY, c.mX,
                          c.mY);
            break;
        case GOPathSegmentReader::kCurveToV:
        case GOPathSegmentReader::kCurveToY:
            reader.GetTwoPoints(a, b);
            std::snprintf(text, sizeof text, "%c %g %g %g %g; ",
                          reader.GetOpcode() == GOPathSegmentReader::kCurveToV ? 'v' : 'y', a.mX,
                          a.mY, b.mX, b.mY);
            break;
        case GOPathSegmentReader::kClosePath:
            std::snprintf(text, sizeof text, "h; ");
            break;
        default:
            // A record with no case above shows up as "?" and breaks the compare instead of
            // vanishing from the text.
            std::snprintf(text, sizeof text, "?; ");
            break;
        }
        out += text;
    }
    return out;
}

// A buffer that begins no subpath converts to null, which is reported as "none" so that such a
// case still fits the table of expected strings.
std::string RoundTrip(const GOPathSegments& in) {
    const YAGL::SubpathPtr subpath = ConvertSegmentsToSubpath(in);
    if (!subpath)
        return "none";
    GOPathSegments out;
    // If the conversion appended to its target, "m 99 99; " would lead the result.
    out.MoveTo(P(99, 99)); // emptied first
    ConvertSubpathToSegments(*subpath, out);
    return Records(out);
}

TEST(GpgPathConversionTest, BuffersComeBackInTheirForms) {
    struct Case {
        const char* name;
        void (*build)(GOPathSegments&);
        std::string expected;
        // Counts stored points: one for the start, one for each line and three for each curve,
        // whichever form the curve was written in.
        size_t points;
        // 0 is open. 1 is closed with a line back to the start added as an extra point, so a
        // rectangle has 5 points. 2 is closed where the drawn outline already ended at the start.
        // Writing back drops the added line for 1 and keeps the drawn one for 2.
        int32_t closed;
    };
    const Case cases[] = {
        {"lone moveto", [](GOPathSegments& s) { s.MoveTo(P(1.5, 2)); }, "m 1.5 2; ", 1, 0},
        {"rectangle", [](GOPathSegments& s) { s.AddRect(P(10, 20), P(30, 40)); },
         "re 10 20 30 40; ", 5, 1},
        {"negative width", [](GOPathSegments& s) { s.AddRect(P(10, 20), P(-5, 5)); },
         "re 10 20 -5 5; ", 5, 1},
        {"square with a vertical first edge",
         [](GOPathSegments& s) {
             // A rectangle record runs along x first. This square starts upwards, so it has to
             // stay lines to keep its drawing order; the next case starts along x and becomes a
             // rectangle.
             s.MoveTo(P(0, 0));
             s.LineTo(P(0, 10));
             s.LineTo(P(10, 10));
             s.LineTo(P(10, 0));
             s.ClosePath();
         },
         "m 0 0; l 0 10; l 10 10; l 10 0; h; ", 5, 1},
        {"square drawn as lines comes back a rectangle",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.LineTo(P(10, 0));
             s.LineTo(P(10, 10));
             s.LineTo(P(0, 10));
             s.ClosePath();
         },
         "re 0 0 10 10; ", 5, 1},
        {"segments after a closepath are dropped",
         [](GOPathSegments& s) {
             // The third point is the closing line back to (0, 0), not the stray (9, 9).
             s.MoveTo(P(0, 0));
             s.LineTo(P(4, 0));
             s.ClosePath();
             s.LineTo(P(9, 9));
         },
         "m 0 0; l 4 0; h; ", 3, 1},
        {"segments after a rectangle are dropped",
         [](GOPathSegments& s) {
             s.AddRect(P(1, 2), P(3, 4));
             s.LineTo(P(9, 9));
         },
         "re 1 2 3 4; ", 5, 1},
        {"y form round trip",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.CurveToY(P(1, 2), P(3, 0));
         },
         "m 0 0; y 1 2 3 0; ", 4, 0},
        {"v form round trip",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.LineTo(P(1, 0));
             s.CurveToV(P(2, 2), P(3, 0));
         },
         "m 0 0; l 1 0; v 2 2 3 0; ", 5, 0},
        {"curveto with c1 at the current point comes back a v form",
         [](GOPathSegments& s) {
             // The first control point equals the current point, and once stored as points this is
             // the same as a v record, so the shorter form comes back.
             s.MoveTo(P(1, 1));
             s.CurveTo(P(1, 1), P(2, 2), P(3, 1));
         },
         "m 1 1; v 2 2 3 1; ", 4, 0},
        {"general curveto",
         [](GOPathSegments& s) {
             s.MoveTo(P(1, 1));
             s.CurveTo(P(0, 5), P(2, 2), P(3, 1));
         },
         "m 1 1; c 0 5 2 2 3 1; ", 4, 0},
        {"closed at the start keeps its last lineto",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.LineTo(P(5, 0));
             s.LineTo(P(5, 5));
             s.LineTo(P(0, 0));
             s.ClosePath();
         },
         "m 0 0; l 5 0; l 5 5; l 0 0; h; ", 4, 2},
        {"a second moveto drops the first subpath",
         [](GOPathSegments& s) {
             // A subpath holds one outline, and the last one begun wins.
             s.MoveTo(P(0, 0));
             s.LineTo(P(5, 0));
             s.MoveTo(P(7, 7));
             s.LineTo(P(8, 7));
         },
         "m 7 7; l 8 7; ", 2, 0},
        {"no subpath begun", [](GOPathSegments& s) { s.LineTo(P(5, 0)); }, "none", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments in;
        c.build(in);
        EXPECT_EQ(RoundTrip(in), c.expected);
        const YAGL::SubpathPtr subpath = ConvertSegmentsToSubpath(in);
        // Without a subpath there are no points or closed flag to read, so the case ends here,
        // before the pointer is used.
        if (!subpath) {
            EXPECT_EQ(c.points, 0u);
            continue;
        }
        EXPECT_EQ(subpath->points.size(), c.points);
        EXPECT_EQ(subpath->closed, c.closed);
    }
}

TEST(GpgPathConversionTest, EngineUnitsAreThousandths) {
    GOPathSegments in;
    in.MoveTo(P(1.5, -2));
    in.CurveToV(P(2, 2), P(3, 0.25));
    const YAGL::SubpathPtr s = ConvertSegmentsToSubpath(in);
    ASSERT_EQ(s->points.size(), 4u);
    // The v form leaves out its first control point, but the subpath stores it in full: the start
    // (1500, -2000) appears twice. The inputs scale by 1000 without rounding, so exact compares
    // hold.
    const double expected[][2] = {{1500, -2000}, {1500, -2000}, {2000, 2000}, {3000, 250}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s->points[i].x, expected[i][0]) << "point " << i;
        EXPECT_EQ(s->points[i].y, expected[i][1]) << "point " << i;
    }
}

TEST(GpgPathConversionTest, StrayBytesAndCutRecordsAreIgnored) {
    GOPathSegments in;
    in.MoveTo(P(1, 1));
    in.LineTo(P(2, 1));
    GOPathSegments damaged;
    damaged.Append(in);
    // Raw bytes can be added through the GBuffer interface, which lets the test build contents
    // that the segment calls would not write.
    GBuffer& bytes = damaged;
    bytes.AppendByte(9);
    GOPathSegments more;
    more.LineTo(P(3, 3));
    // The opcode is there but its operands end three bytes early, so the reader has to check the
    // remaining length before it reads them.
    bytes.Append(more.Data(), more.Length() - 3); // a lineto cut short
    EXPECT_EQ(RoundTrip(damaged), "m 1 1; l 2 1; ");
}

TEST(GpgPathConversionTest, ModelSubpathsAndTables) {
    GOPathSegments a;
    a.AddRect(P(10, 20), P(30, 40));
    GOPathSegments b;
    b.MoveTo(P(0, 0));
    b.CurveToY(P(1, 2), P(3, 0));
    b.ClosePath();
    YAGL::CompoundAccumulator accumulator;
    accumulator.AddSubpath(ConvertSegmentsToSubpath(a));
    accumulator.AddSubpath(ConvertSegmentsToSubpath(b));
    const YAGL::CompoundPtr compound = accumulator.TakeCompound();

    // Starts with three old entries for two subpaths, so the table must shrink as well as have its
    // contents replaced.
    GTable<GOPathSegments> table;
    GOPathSegments old;
    old.MoveTo(P(5, 5));
    table.Append(old);
    table.Append(old);
    table.Append(old);
    WriteSubpathsToSegmentTable(*compound, table);
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(Records(table[0]), "re 10 20 30 40; ");
    // The appended closing line is left to the closepath.
    EXPECT_EQ(Records(table[1]), "m 0 0; y 1 2 3 0; h; ");

    // The conversion returns a plain pointer that the caller has to free, hence the unique_ptr.
    std::unique_ptr<GOSubPath> subPath(ConvertSubpathToSubPath(*compound->subpaths[1]));
    EXPECT_EQ(Records(subPath->GetSegments()), Records(table[1]));
    std::unique_ptr<GOSubPath> rect(ConvertSubpathToSubPath(*compound->subpaths[0]));
    EXPECT_EQ(Records(rect->GetSegments()), "re 10 20 30 40; ");
}

// Random one-subpath buffers: every record comes back in its form, the numbers up to the
// x1000 / 1000 rounding.
TEST(GpgPathConversionTest, RandomBuffersRoundTrip) {
    // A fixed seed makes a failing run repeat with the same build. The order in which the
    // arguments call the generator is left to the compiler, so another build may draw other
    // points; the checks only compare a buffer with its own round trip.
    std::mt19937 rng(153);
    std::uniform_real_distribution<double> coord(-5000.0, 5000.0);
    auto point = [&] { return P(coord(rng), coord(rng)); };
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        GOPathSegments in;
        // Runs 0, 10, 20 and so on use a rectangle, whose random size may be negative. The others
        // get one to eight segments, and about half of those are closed.
        if (run % 10 == 0) {
            in.AddRect(point(), point());
        } else {
            in.MoveTo(point());
            const int count = 1 + static_cast<int>(rng() % 8);
            for (int i = 0; i < count; ++i) {
                switch (rng() % 4) {
                case 0:
                    in.LineTo(point());
                    break;
                case 1:
                    in.CurveTo(point(), point(), point());
                    break;
                case 2:
                    in.CurveToV(point(), point());
                    break;
                default:
                    in.CurveToY(point(), point());
                    break;
                }
            }
            if (rng() % 2)
                in.ClosePath();
        }
        const YAGL::SubpathPtr subpath = ConvertSegmentsToSubpath(in);
        ASSERT_TRUE(subpath);
        GOPathSegments out;
        ConvertSubpathToSegments(*subpath, out);
        GOPathSegmentReader a(in), b(out);
        while (true) {
            const bool more = a.Next();
            // Both readers step together, and one ending before the other fails, so lost or added
            // records are caught as well as changed ones.
            ASSERT_EQ(b.Next(), more);
            if (!more)
                break;
            ASSERT_EQ(a.GetOpcode(), b.GetOpcode());
            P a1, a2, a3, b1, b2, b3;
            a.GetCurvePoints(a1, a2, a3);
            b.GetCurvePoints(b1, b2, b3);
            for (auto pair :
                 {std::make_pair(a1, b1), std::make_pair(a2, b2), std::make_pair(a3, b3),
                  std::make_pair(a.GetRectSize(), b.GetRectSize())}) {
                // The limit is 5e-9, while neighbouring doubles near 5000 lie about 9e-13 apart.
                // That leaves room for rounding in the scaling, but not for lost digits.
                EXPECT_NEAR(pair.first.mX, pair.second.mX, 1e-12 * 5000);
                EXPECT_NEAR(pair.first.mY, pair.second.mY, 1e-12 * 5000);
            }
        }
    }
}

} // namespace gpgpathconversiontest
