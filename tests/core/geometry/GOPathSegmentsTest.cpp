#include "core/geometry/GOPathSegments.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathRectangleCorners.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GRectBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using P = GPointBase<double>;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The path as text, one letter per record as in PDF content (m re l c v y h, ? for junk).
std::string Describe(const GBuffer& path) {
    std::ostringstream out;
    GOPathSegmentReader reader(path);
    P a, b, c;
    while (reader.Next()) {
        if (out.tellp() > 0)
            out << ' ';
        switch (reader.GetOpcode()) {
        case 1:
            out << "m " << reader.GetPoint().mX << ' ' << reader.GetPoint().mY;
            break;
        case 2:
            out << "re " << reader.GetPoint().mX << ' ' << reader.GetPoint().mY << ' '
                << reader.GetRectSize().mX << ' ' << reader.GetRectSize().mY;
            break;
        case 3:
            out << "l " << reader.GetPoint().mX << ' ' << reader.GetPoint().mY;
            break;
        case 4:
            reader.GetCurvePoints(a, b, c);
            out << "c " << a.mX << ' ' << a.mY << ' ' << b.mX << ' ' << b.mY << ' ' << c.mX << ' '
                << c.mY;
            break;
        case 5:
        case 6:
            reader.GetTwoPoints(a, b);
            out << (reader.GetOpcode() == 5 ? "v " : "y ") << a.mX << ' ' << a.mY << ' ' << b.mX
                << ' ' << b.mY;
            break;
        case 7:
            out << 'h';
            break;
        default:
            out << '?';
            break;
        }
    }
    return out.str();
}

std::string Hex(const GBuffer& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.Data()[i]);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

GOPathSegments Square() {
    GOPathSegments path;
    path.MoveTo(P(0, 0));
    path.LineTo(P(10, 0));
    path.LineTo(P(10, 5));
    path.LineTo(P(0, 5));
    return path;
}

TEST(GOPathSegmentsTest, RecordsAreBytePacked) {
    GOPathSegments path;
    path.MoveTo(P(0, 0));
    path.LineTo(P(1, 0));
    ASSERT_EQ(path.Length(), 34);
    // Opcode 1, 0.0, 0.0, then opcode 3, 1.0 (3ff0000000000000 little-endian), 0.0.
    EXPECT_EQ(Hex(path),
              "01" + std::string(32, '0') + "03" + "000000000000f03f" + std::string(16, '0'));

    struct Case {
        const char* name;
        void (*append)(GOPathSegments&);
        int32_t length;
    } cases[] = {
        {"moveto", [](GOPathSegments& p) { p.MoveTo(P(1, 2)); }, 17},
        {"rectangle", [](GOPathSegments& p) { p.AddRect(P(1, 2), P(3, 4)); }, 33},
        {"lineto", [](GOPathSegments& p) { p.LineTo(P(1, 2)); }, 17},
        {"curveto", [](GOPathSegments& p) { p.CurveTo(P(1, 2), P(3, 4), P(5, 6)); }, 49},
        {"v curve", [](GOPathSegments& p) { p.CurveToV(P(1, 2), P(3, 4)); }, 33},
        {"y curve", [](GOPathSegments& p) { p.CurveToY(P(1, 2), P(3, 4)); }, 33},
        {"closepath", [](GOPathSegments& p) { p.ClosePath(); }, 1},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(cases[i].name);
        GOPathSegments one;
        cases[i].append(one);
        ASSERT_EQ(one.Length(), cases[i].length);
        EXPECT_EQ(static_cast<unsigned char>(one.Data()[0]), i + 1);
    }

    GOPathSegments curve;
    curve.CurveTo(P(1, 2), P(3, 4), P(-0.5, 6));
    double value;
    std::memcpy(&value, curve.Data() + 1 + 4 * 8, 8);
    EXPECT_EQ(value, -0.5);
}

TEST(GOPathSegmentsTest, GrowsFrom126BytesByDoubling) {
    GOPathSegments path;
    path.MoveTo(P(0, 0));
    EXPECT_EQ(path.Capacity(), 126);
    for (int i = 0; i < 7; ++i)
        path.LineTo(P(i, i));
    EXPECT_EQ(path.Length(), 136);
    EXPECT_EQ(path.Capacity(), 252);
    path.Compact();
    EXPECT_EQ(path.Capacity(), 136);
    EXPECT_EQ(Describe(path).substr(0, 12), "m 0 0 l 0 0 ");
}

TEST(GOPathSegmentsTest, RectanglesAndReplacement) {
    GOPathSegments path;
    path.AddRect(GRectBase<double>(1, 2, 4, 8));
    path.AddRect(GRectBase<double>(0, 0, kInf, 5));
    path.AddRect(GRectBase<double>(-kInf, 0, 1, 1));
    EXPECT_EQ(Describe(path), "re 1 2 3 6 re 0 0 inf inf re -inf 0 inf inf");

    path.SetMoveTo(P(7, 8));
    EXPECT_EQ(Describe(path), "m 7 8");
    path.SetRect(P(1, 1), P(2, 3));
    EXPECT_EQ(Describe(path), "re 1 1 2 3");
    path.SetRect(GRectBase<double>(1, 1, 2, 3));
    EXPECT_EQ(Describe(path), "re 1 1 1 2");

    GOPathSegments other = Square();
    path.Append(other);
    path.Append(path);
    EXPECT_EQ(Describe(path), "re 1 1 1 2 m 0 0 l 10 0 l 10 5 l 0 5 re 1 1 1 2 m 0 0 l 10 0 l "
                              "10 5 l 0 5");
}

TEST(GOPathSegmentsTest, CountsAndPoints) {
    GOPathSegments path;
    path.MoveTo(P(1, 1));
    path.AddRect(P(0, 0), P(10, 5));
    path.ClosePath();
    EXPECT_EQ(path.CountSegments(), 5);

    GOPathSegments rect;
    rect.AddRect(P(0, 0), P(10, 5));
    P point(-1, -1);
    EXPECT_EQ(rect.GetPoint(2, point), 3);
    EXPECT_EQ(point.mX, 10);
    EXPECT_EQ(point.mY, 5);
    EXPECT_EQ(rect.GetPoint(0, point), 1);
    EXPECT_EQ(point.mX, 0);
    EXPECT_EQ(rect.GetPoint(4, point), 0);
    EXPECT_EQ(rect.GetPoint(-1, point), 0);

    GOPathSegments curves;
    curves.MoveTo(P(0, 0));
    curves.CurveTo(P(1, 1), P(2, 2), P(3, 3));
    curves.CurveToV(P(4, 4), P(5, 5));
    curves.ClosePath();
    curves.CurveToY(P(6, 6), P(7, 7));
    EXPECT_EQ(curves.CountSegments(), 4);
    EXPECT_EQ(curves.GetPoint(1, point), 4);
    EXPECT_EQ(point.mX, 3);
    EXPECT_EQ(curves.GetPoint(2, point), 5);
    EXPECT_EQ(point.mX, 5);
    EXPECT_EQ(curves.GetPoint(3, point), 6);
    EXPECT_EQ(point.mX, 7);
}

TEST(GOPathSegmentsTest, CurrentFinalAndFirstPoints) {
    struct Case {
        const char* name;
        void (*build)(GOPathSegments&);
        bool hasCurrent;
        P current;
        bool endsAtStart;
        P final;
        bool closed;
    } cases[] = {
        {"empty", [](GOPathSegments&) {}, false, P(), false, P(), false},
        {"open line",
         [](GOPathSegments& p) {
             p.MoveTo(P(1, 2));
             p.LineTo(P(3, 4));
         },
         true, P(3, 4), false, P(3, 4), false},
        {"closed second sub-path",
         [](GOPathSegments& p) {
             p.MoveTo(P(1, 2));
             p.LineTo(P(3, 4));
             p.MoveTo(P(5, 6));
             p.LineTo(P(7, 8));
             p.ClosePath();
         },
         true, P(5, 6), true, P(1, 2), true},
        {"rectangle last",
         [](GOPathSegments& p) {
             p.MoveTo(P(1, 2));
             p.AddRect(P(5, 6), P(1, 1));
         },
         true, P(5, 6), true, P(5, 6), true},
        {"curve last",
         [](GOPathSegments& p) {
             p.MoveTo(P(1, 2));
             p.CurveToY(P(0, 0), P(9, 9));
         },
         true, P(9, 9), false, P(9, 9), false},
        {"moveto last",
         [](GOPathSegments& p) {
             p.MoveTo(P(1, 2));
             p.LineTo(P(0, 0));
             p.MoveTo(P(4, 4));
         },
         true, P(4, 4), true, P(4, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments path;
        c.build(path);
        P point(-7, -7);
        EXPECT_EQ(path.GetCurrentPoint(point), c.hasCurrent);
        if (c.hasCurrent) {
            EXPECT_EQ(point.mX, c.current.mX);
            EXPECT_EQ(point.mY, c.current.mY);
        }
        point = P(-7, -7);
        EXPECT_EQ(path.GetFinalPoint(point), c.endsAtStart);
        if (!path.IsEmpty()) {
            EXPECT_EQ(point.mX, c.final.mX);
            EXPECT_EQ(point.mY, c.final.mY);
        }
        EXPECT_EQ(path.IsClosed(), c.closed);
    }

    GOPathSegments path;
    P first(-1, -1);
    path.GetFirstPoint(first);
    EXPECT_EQ(first.mX, 0);
    path.CurveToV(P(3, 4), P(5, 6));
    path.GetFirstPoint(first);
    EXPECT_EQ(first.mX, 3);
    EXPECT_EQ(first.mY, 4);
}

TEST(GOPathSegmentsTest, RectangleRecognition) {
    struct Case {
        const char* name;
        void (*build)(GOPathSegments&);
        bool expected;
    } cases[] = {
        {"four sides and closepath",
         [](GOPathSegments& p) {
             p = Square();
             p.ClosePath();
         },
         true},
        {"explicit fourth side",
         [](GOPathSegments& p) {
             p = Square();
             p.LineTo(P(0, 0));
             p.ClosePath();
         },
         true},
        {"no closepath", [](GOPathSegments& p) { p = Square(); }, false},
        {"second sub-path",
         [](GOPathSegments& p) {
             p = Square();
             p.ClosePath();
             p.MoveTo(P(20, 20));
         },
         false},
        {"fourth side elsewhere",
         [](GOPathSegments& p) {
             p = Square();
             p.LineTo(P(0, 1));
             p.ClosePath();
         },
         false},
        {"rotated rectangle",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(3, 4));
             p.LineTo(P(-1, 7));
             p.LineTo(P(-4, 3));
             p.ClosePath();
         },
         true},
        {"parallelogram",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(10, 0));
             p.LineTo(P(12, 5));
             p.LineTo(P(2, 5));
             p.ClosePath();
         },
         false},
        {"rectangle record", [](GOPathSegments& p) { p.AddRect(P(0, 0), P(10, 5)); }, true},
        {"rectangle record and more",
         [](GOPathSegments& p) {
             p.AddRect(P(0, 0), P(10, 5));
             p.ClosePath();
         },
         false},
        {"curve side",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(10, 0));
             p.CurveTo(P(10, 1), P(10, 4), P(10, 5));
             p.LineTo(P(0, 5));
             p.ClosePath();
         },
         false},
        {"starts with lineto",
         [](GOPathSegments& p) {
             p.LineTo(P(0, 0));
             p.ClosePath();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments path;
        c.build(path);
        GOPathRectangleCorners corners;
        corners.mIsRectangle = !c.expected;
        EXPECT_EQ(path.IsRectangle(corners), c.expected);
        EXPECT_EQ(corners.mIsRectangle, c.expected);
    }

    GOPathSegments square = Square();
    square.ClosePath();
    GOPathRectangleCorners corners;
    ASSERT_TRUE(square.IsRectangle(corners));
    EXPECT_EQ(corners.mCorners[2].mX, 10);
    EXPECT_EQ(corners.mCorners[2].mY, 5);
    EXPECT_EQ(corners.mCorners[3].mX, 0);
}

TEST(GOPathSegmentsTest, CornerCheck) {
    double side = -1;
    EXPECT_TRUE(CheckRectangleCorners(P(0, 0), P(10, 0), P(10, 5), P(0, 5), side));
    EXPECT_DOUBLE_EQ(side, 5);
    // Sides nearly equal within 1.6e-05 count as equal.
    EXPECT_TRUE(CheckRectangleCorners(P(0, 0), P(10, 0), P(10, 5), P(1e-5, 5), side));
    EXPECT_FALSE(CheckRectangleCorners(P(0, 0), P(10, 0), P(10, 5), P(0, 6), side));
    // A zero-length side leaves no angle to test: a degenerate rectangle of shorter side 0.
    EXPECT_TRUE(CheckRectangleCorners(P(0, 0), P(0, 0), P(5, 0), P(5, 0), side));
    EXPECT_EQ(side, 0);
    // ...but not when the opposite side is not degenerate too.
    EXPECT_FALSE(CheckRectangleCorners(P(0, 0), P(0, 0), P(5, 0), P(2, 3), side));
}

TEST(GOPathSegmentsTest, TransformMapsEveryPoint) {
    GOPathSegments rect;
    rect.AddRect(P(1, 2), P(3, 4));
    rect.Transform(GMatrix());
    // A moveto, three linetos and a closepath: 4 x 17 + 1 bytes.
    EXPECT_EQ(rect.Length(), 4 * 17 + 1);
    EXPECT_EQ(Describe(rect), "m 1 2 l 4 2 l 4 6 l 1 6 h");

    GOPathSegments path;
    path.MoveTo(P(1, 1));
    path.CurveTo(P(2, 2), P(3, 3), P(4, 4));
    path.CurveToV(P(5, 5), P(6, 6));
    path.CurveToY(P(7, 7), P(8, 8));
    path.ClosePath();
    path.Transform(GMatrix(2, 0, 0, 3, 10, 0));
    EXPECT_EQ(Describe(path), "m 12 3 c 14 6 16 9 18 12 v 20 15 22 18 y 24 21 26 24 h");

    // An unbounded rectangle keeps infinite corners instead of NaN ones.
    GOPathSegments open;
    open.AddRect(GRectBase<double>(0, 0, kInf, 1));
    open.Transform(GMatrix());
    EXPECT_EQ(Describe(open), "m 0 0 l inf 0 l inf inf l 0 inf h");
}

TEST(GOPathSegmentsTest, ReverseTraversesBackwards) {
    struct Case {
        const char* name;
        void (*build)(GOPathSegments&);
        const char* expected;
    } cases[] = {
        {"line and curve, closed",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(1, 0));
             p.CurveTo(P(2, 0), P(3, 1), P(3, 2));
             p.ClosePath();
         },
         "m 3 2 c 3 1 2 0 1 0 l 0 0 h"},
        {"open polyline",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(1, 0));
             p.LineTo(P(1, 1));
         },
         "m 1 1 l 1 0 l 0 0"},
        {"short curve forms swap",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.CurveToV(P(1, 1), P(2, 0));
             p.CurveToY(P(3, 1), P(4, 0));
         },
         "m 4 0 v 3 1 2 0 y 1 1 0 0"},
        // Each sub-path keeps its own closing: the first is closed, the second open.
        {"closed then open sub-path",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(1, 0));
             p.LineTo(P(1, 1));
             p.ClosePath();
             p.MoveTo(P(5, 5));
             p.LineTo(P(6, 5));
         },
         "m 6 5 l 5 5 m 1 1 l 1 0 l 0 0 h"},
        {"open then closed sub-path",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(1, 0));
             p.MoveTo(P(5, 5));
             p.LineTo(P(6, 5));
             p.LineTo(P(6, 6));
             p.ClosePath();
         },
         "m 6 6 l 6 5 l 5 5 h m 1 0 l 0 0"},
        {"rectangle", [](GOPathSegments& p) { p.AddRect(P(0, 0), P(2, 1)); },
         "m 0 0 l 0 1 l 2 1 l 2 0 l 0 0 h"},
        // Drawing on after a closepath starts a new sub-path at the closed one's start.
        {"lineto after closepath",
         [](GOPathSegments& p) {
             p.MoveTo(P(0, 0));
             p.LineTo(P(1, 0));
             p.ClosePath();
             p.LineTo(P(0, 3));
         },
         "m 0 3 l 0 0 m 1 0 l 0 0 h"},
        {"empty", [](GOPathSegments&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments path;
        c.build(path);
        path.Reverse();
        EXPECT_EQ(Describe(path), c.expected);
    }
}

TEST(GOPathSegmentsTest, ReversingTwiceRestoresAClosedMultiPath) {
    GOPathSegments path;
    path.MoveTo(P(0, 0));
    path.LineTo(P(4, 0));
    path.CurveTo(P(5, 1), P(5, 2), P(4, 3));
    path.ClosePath();
    path.MoveTo(P(10, 10));
    path.CurveToV(P(11, 12), P(12, 10));
    path.ClosePath();
    const std::string original = Describe(path);
    path.Reverse();
    path.Reverse();
    EXPECT_EQ(Describe(path), original);
}

TEST(GOPathSegmentsTest, RemoveClosingOpensThePath) {
    struct Case {
        const char* name;
        void (*build)(GOPathSegments&);
        const char* expected;
    } cases[] = {
        {"closepaths dropped",
         [](GOPathSegments& p) {
             p = Square();
             p.ClosePath();
             p.ClosePath();
         },
         "m 0 0 l 10 0 l 10 5 l 0 5"},
        {"rectangle opened",
         [](GOPathSegments& p) {
             p.MoveTo(P(9, 9));
             p.AddRect(P(1, 2), P(3, 4));
             p.ClosePath();
         },
         "m 9 9 m 1 2 l 4 2 l 4 6 l 1 6"},
        {"open path unchanged", [](GOPathSegments& p) { p = Square(); },
         "m 0 0 l 10 0 l 10 5 l 0 5"},
        {"short buffer untouched",
         [](GOPathSegments& p) {
             p.ClosePath();
             p.ClosePath();
         },
         "h h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments path;
        c.build(path);
        path.RemoveClosing();
        EXPECT_EQ(Describe(path), c.expected);
    }
}

TEST(GOPathSegmentsTest, SplitIntoSubpaths) {
    GTable<GBuffer> parts;
    GOPathSegments empty;
    empty.SplitSubpaths(parts);
    EXPECT_EQ(parts.GetCount(), 0);
    GOPathSegments noStart;
    noStart.LineTo(P(1, 1));
    noStart.ClosePath();
    noStart.SplitSubpaths(parts);
    EXPECT_EQ(parts.GetCount(), 0);

    GOPathSegments path;
    path.LineTo(P(9, 9)); // before any moveto: goes with the first sub-path
    path.MoveTo(P(0, 0));
    path.LineTo(P(1, 0));
    path.ClosePath();
    path.AddRect(P(5, 5), P(1, 1));
    path.MoveTo(P(7, 7));
    path.SplitSubpaths(parts);
    ASSERT_EQ(parts.GetCount(), 3);
    EXPECT_EQ(Describe(parts[0]), "l 9 9 m 0 0 l 1 0 h");
    EXPECT_EQ(Describe(parts[1]), "re 5 5 1 1");
    EXPECT_EQ(Describe(parts[2]), "m 7 7");
}

TEST(GOPathSegmentsTest, JunkBytesNeverReadOutside) {
    GOPathSegments path;
    path.MoveTo(P(1, 1));
    const unsigned char junk[] = {9, 3, 0, 0};
    path.GBuffer::Append(junk, sizeof junk);
    EXPECT_EQ(path.CountSegments(), 1);
    EXPECT_FALSE(path.IsClosed());
    P point;
    EXPECT_EQ(path.GetPoint(1, point), 0);
    GOPathRectangleCorners corners;
    EXPECT_FALSE(path.IsRectangle(corners));
    path.Reverse();
    EXPECT_EQ(Describe(path), "m 1 1");
}

TEST(GOPathSegmentsTest, BoundsAreTightAroundCurvesAndFollowTheCurrentPoint) {
    struct Case {
        const char* name;
        std::function<void(GOPathSegments&)> build;
        GMatrix matrix;
        GRectBase<double> expected;
    };
    // The curve (0,0) (0,10) (10,10) (10,0) peaks at t = 0.5: y = 0.75 * 10.
    const std::vector<Case> cases = {
        {"a curve by its extremes, not its controls",
         [](GOPathSegments& s) {
             s.MoveTo(P(0, 0));
             s.CurveTo(P(0, 10), P(10, 10), P(10, 0));
         },
         GMatrix(), GRectBase<double>(0, 0, 10, 7.5)},
        {"a v-curve after a rectangle starts at its corner",
         [](GOPathSegments& s) {
             s.AddRect(P(20, 0), P(-10, 2));
             s.CurveToV(P(20, 12), P(20, 0));
         },
         // From (20, 0): y = 12 * 3 (1 - t) t^2 peaks at t = 2/3 with 12 * 4/9.
         GMatrix(), GRectBase<double>(10, 0, 20, 12.0 * 4 / 9)},
        {"a closepath returns to the sub-path's start",
         [](GOPathSegments& s) {
             s.MoveTo(P(5, 5));
             s.LineTo(P(6, 6));
             s.ClosePath();
             s.CurveToY(P(5, -4), P(5, 5));
         },
         // From (5,5): (5,5) (5,-4) (5,5) (5,5) dips to 5 - 9 * 4/9 = 1 at t = 1/3.
         GMatrix(), GRectBase<double>(5, 1, 6, 6)},
        {"points mapped through the matrix",
         [](GOPathSegments& s) {
             s.MoveTo(P(1, 1));
             s.LineTo(P(2, 3));
         },
         GMatrix(0, 2, -1, 0, 10, 0), GRectBase<double>(7, 2, 9, 4)},
        {"no points", [](GOPathSegments& s) { s.ClosePath(); }, GMatrix(), GRectBase<double>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPathSegments segments;
        c.build(segments);
        const GRectBase<double> box = GOPathSegments::GetBounds(segments, c.matrix);
        // A box started at the origin is a tiny square around it, not the empty box.
        EXPECT_NEAR(box.mX0, c.expected.mX0, 1e-7);
        EXPECT_NEAR(box.mY0, c.expected.mY0, 1e-7);
        EXPECT_NEAR(box.mX1, c.expected.mX1, 1e-7);
        EXPECT_NEAR(box.mY1, c.expected.mY1, 1e-7);
    }
}

} // namespace
