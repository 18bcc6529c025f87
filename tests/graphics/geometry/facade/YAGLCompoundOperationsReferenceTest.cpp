/*
 * Checks the compound operations against two independent geometry libraries, GEOS and Clipper, on
 * shapes built from fixed seeds. A Shape is the common source: ToCompound passes it to the
 * operations with its cubics intact, while Flat turns it into polygons for the references and
 * brings a result compound back to the same form. CompareWithGeos compares area, boundary distance
 * and painted points; the Clipper test and the grid test compare areas alone. GEOS geometries
 * travel as raw handles, so whoever receives one destroys it with the context that made it, before
 * that Geos goes out of scope.
 */
#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "graphics/geometry/ADTSegmentFlattener.h"
#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include <geos_c.h>
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace yaglcompoundoperationsreferencetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using YAGL::Compound;
using YAGL::CompoundPtr;
using Ring = std::vector<YAGL::Point>;

// Compound units are thousandths: the references get the operands flattened at 0.01 units, and
// the map snaps within 3 units.
constexpr double kFlatness = 10;
constexpr double kSnap = 3;

// A closed ring of lines, or of cubics when curved (control points 0, 1, 2, 3, then 4, 5, 6...).
struct Shape {
    // A ring of lines leaves its closing edge implied, but a curved ring must hold 3n + 1 points
    // with its start repeated at the end: four cubics take 13 points. Points past the last full
    // cubic are dropped by the loops that read them.
    std::vector<Ring> rings;
    bool curved = false;
};

// Corners sit at even angles around the centre with random radii, so the angle only grows and the
// outline cannot cross itself, though it is usually not convex. The corner count is drawn first,
// then one radius per corner; one more draw would change every later star from the same generator.
Shape RandomStar(std::mt19937& rng, double cx, double cy) {
    std::uniform_real_distribution<double> radius(2500, 6000);
    std::uniform_int_distribution<int32_t> count(7, 14);
    const int32_t n = count(rng);
    Ring ring;
    for (int32_t i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = radius(rng);
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return {{ring}, false};
}

// An "o": an outline of four cubics and a hole running the other way.
Shape Glyph(double cx, double cy, double r, double wobble) {
    const auto ring = [&](double radius, bool reverse) {
        // The wobble trades width for height: a radius of 6000 with 0.05 gives rx = 6300 and ry =
        // 5700, and a negative value makes the ring taller than wide.
        const double k = 0.5522847498, rx = radius * (1 + wobble), ry = radius * (1 - wobble);
        Ring p = {{cx + rx, cy}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry},
                  {cx, cy + ry}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry},
                  {cx - rx, cy}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry},
                  {cx, cy - ry}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry},
                  {cx + rx, cy}};
        // A cubic read from its end to its start is the same curve, so reversing the whole list
        // keeps the 3n + 1 layout and changes the direction alone.
        if (reverse)
            std::reverse(p.begin(), p.end());
        return p;
    };
    // With the same wobble at half the radius, the hole keeps clear of the outline. Running the
    // other way, it stays empty under the nonzero rule as well as under even-odd.
    return {{ring(r, false), ring(r / 2, true)}, true};
}

// The fill rule stays at the Compound's default, while the references read the same rings
// even-odd. A new shape must therefore paint alike under both rules, as simple outlines with
// opposed holes do. Rings must not be empty, since the first point is read unchecked.
CompoundPtr ToCompound(const Shape& s) {
    auto c = std::make_shared<Compound>();
    for (const Ring& ring : s.rings) {
        YAGL::SubpathBuilder b;
        b.MoveTo(ring[0]);
        if (s.curved)
            for (size_t i = 1; i + 2 < ring.size(); i += 3)
                b.CurveTo(ring[i], ring[i + 1], ring[i + 2]);
        else
            for (size_t i = 1; i < ring.size(); ++i)
                b.LineTo(ring[i]);
        c->subpaths.push_back(b.Close());
    }
    return c;
}

// Joins the cubics into one polyline that begins with ring[0]. Flat for compounds counts on that
// first point when it strings pieces together.
Ring FlattenCubics(const Ring& ring, double flatness) {
    Ring out{ring[0]};
    for (size_t i = 0; i + 3 < ring.size(); i += 3) {
        ADT::TBezierSegment s;
        s.Degree = 3;
        for (int32_t k = 0; k < 4; ++k)
            s.ControlPoints[k] = {ring[i + k].x, ring[i + k].y};
        ADT::TSegmentFlattener f;
        f.Init(s, flatness);
        ADT::TDoublePoint p;
        while (f.Next(&p, nullptr))
            out.push_back({p.x, p.y});
    }
    return out;
}

// The rings of a shape or of a result compound as closed polygons.
std::vector<Ring> Flat(const Shape& s) {
    // Rings of lines pass through untouched, so stars, histograms and frames reach the references
    // with their exact corners. Only curved shapes carry the kFlatness error, which is why the
    // grid test can be far stricter than the glyph test.
    std::vector<Ring> out;
    for (const Ring& r : s.rings)
        out.push_back(s.curved ? FlattenCubics(r, kFlatness) : r);
    return out;
}

// Walks the segments and appends each end point after the contour's first point. If the start
// comes round again at the end, it adds a zero-length edge, which has no length in Perimeter and
// is never crossed in Inside.
std::vector<Ring> Flat(const Compound& c) {
    std::vector<Ring> out;
    for (const YAGL::SubpathPtr& sp : c.subpaths) {
        Ring ring{sp->points.front()};
        for (auto it = YAGL::SegmentIterator::Begin(*sp); it != YAGL::SegmentIterator::End(*sp);
             ++it) {
            const YAGL::SubpathSegment g = it.Segment();
            if (!g.IsCurve()) {
                ring.push_back(g.p1);
                continue;
            }
            // The result is flattened much more finely than the operands (0.5 against 10), so
            // nearly all the flattening error in a comparison comes from the reference side, where
            // the tolerance already counts it.
            const Ring piece = FlattenCubics({g.p0, g.c1, g.c2, g.p1}, 0.5);
            // The piece starts with g.p0, which the ring already ends with, so its first point is
            // skipped.
            ring.insert(ring.end(), piece.begin() + 1, piece.end());
        }
        out.push_back(ring);
    }
    return out;
}

// The modulo adds the edge from the last point back to the first. The sum serves to scale the area
// tolerances.
double Perimeter(const std::vector<Ring>& rings) {
    double total = 0;
    for (const Ring& r : rings)
        for (size_t i = 0; i < r.size(); ++i)
            total += std::hypot(r[(i + 1) % r.size()].x - r[i].x, r[(i + 1) % r.size()].y - r[i].y);
    return total;
}

// Even-odd coverage of rings: what a map result (non-overlapping contours) paints.
bool Inside(const std::vector<Ring>& rings, double x, double y) {
    bool in = false;
    for (const Ring& r : rings)
        for (size_t i = 0; i < r.size(); ++i) {
            const YAGL::Point& a = r[i];
            const YAGL::Point& b = r[(i + 1) % r.size()];
            // Counts edges crossed by a ray towards larger x. Comparing both ends with <= gives a
            // vertex lying exactly on the ray to one side, so it is not counted twice, and it
            // skips level edges, which would divide by zero. For the edge (0, 0) to (10, 10) and y
            // = 4 the crossing is at x = 4: a point at x = 3 toggles, one at x = 5 does not.
            if ((a.y <= y) != (b.y <= y) && a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) > x)
                in = !in;
        }
    return in;
}

// Owns one GEOS context. Copying is deleted because two owners would both finish the same handle.
// The geometries returned by its methods belong to the caller.
class Geos {
public:
    Geos() : H(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(H); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    GEOSGeometry* RingGeometry(const Ring& r, bool linear) const {
        // One coordinate more than the ring has points, because a linear ring must end where it
        // starts: three corners give four coordinates, the last taken from r[0] by the modulo. The
        // geometry created below takes over the sequence, so it is not destroyed here.
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(r.size() + 1), 2);
        for (size_t i = 0; i <= r.size(); ++i)
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), r[i % r.size()].x, r[i % r.size()].y);
        return linear ? GEOSGeom_createLinearRing_r(H, s) : GEOSGeom_createLineString_r(H, s);
    }
    // The even-odd area of the rings, as the symmetric difference of their polygons.
    GEOSGeometry* Area(const std::vector<Ring>& rings) const {
        // Folding the rings with the symmetric difference makes their direction irrelevant: a 10
        // by 10 square and a 4 by 4 square inside it give 100 - 16 = 84 whichever way each runs.
        GEOSGeometry* result = nullptr;
        for (const Ring& r : rings) {
            GEOSGeometry* p = GEOSGeom_createPolygon_r(H, RingGeometry(r, true), nullptr, 0);
            // Repairs a ring that touches or crosses itself, which the overlay below could
            // otherwise reject. It returns a new geometry, so the polygon, which owns its ring, is
            // freed separately.
            GEOSGeometry* valid = GEOSMakeValid_r(H, p);
            GEOSGeom_destroy_r(H, p);
            if (!result) {
                result = valid;
                continue;
            }
            // The overlay leaves its inputs alone and returns a third geometry, so both inputs are
            // freed before the result moves on.
            GEOSGeometry* next = GEOSSymDifference_r(H, result, valid);
            GEOSGeom_destroy_r(H, result);
            GEOSGeom_destroy_r(H, valid);
            result = next;
        }
        // No rings at all give an empty polygon instead of null, so an empty result can still be
        // measured, with area 0.
        return result ? result : GEOSGeom_createEmptyPolygon_r(H);
    }
    GEOSGeometry* Lines(const std::vector<Ring>& rings) const {
        std::vector<GEOSGeometry*> lines;
        for (const Ring& r : rings)
            lines.push_back(RingGeometry(r, false));
        // The collection takes over the line strings but not the array that lists them, so the
        // vector may go out of scope here.
        return GEOSGeom_createCollection_r(H, GEOS_MULTILINESTRING, lines.data(),
                                           unsigned(lines.size()));
    }
    // Public because the operations' reference callbacks and the tests call GEOS directly with it.
    GEOSContextHandle_t H;
};

// One operation in two forms that must agree: ours gets the compounds, reference the even-odd
// areas of the same shapes. The reference must return a new geometry and leave its operands
// intact, since callers free all of them and may reuse the operands.
struct Operation {
    const char* name;
    std::function<CompoundPtr(const CompoundPtr&, const CompoundPtr&)> ours;
    std::function<GEOSGeometry*(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*)>
        reference;
    // Extra boundary tolerance of the operation (an offset's arcs), in compound units.
    double slack;
    // Set when the second operand is ignored, so that its perimeter does not loosen the area
    // tolerance.
    bool unary;
};

// Three checks cover for each other: equal areas can hide a misplaced boundary, the boundary
// distance says nothing about which side is painted, and the sampled points settle that.
void CompareWithGeos(const Shape& sa, const Shape& sb, const Operation& op) {
    SCOPED_TRACE(op.name);
    Geos geos;
    const std::vector<Ring> fa = Flat(sa), fb = Flat(sb);
    GEOSGeometry* ga = geos.Area(fa);
    GEOSGeometry* gb = geos.Area(fb);
    GEOSGeometry* expected = op.reference(geos.H, ga, gb);
    const CompoundPtr result = op.ours(ToCompound(sa), ToCompound(sb));
    ASSERT_NE(result, nullptr);
    const std::vector<Ring> ours = Flat(*result);
    // For the overlay operations this is 10 + 3 = 13 units, for the offsets 15.
    const double tolerance = kFlatness + kSnap + op.slack;
    const double perimeter = Perimeter(fa) + (op.unary ? 0 : Perimeter(fb));

    GEOSGeometry* oursArea = geos.Area(ours);
    double oursA = 0, expectedA = 0;
    GEOSArea_r(geos.H, oursArea, &oursA);
    GEOSArea_r(geos.H, expected, &expectedA);
    // Moving a boundary by the tolerance changes the area by about that distance times the length:
    // 13 units along a perimeter of 60000 allow 780000 square units.
    EXPECT_NEAR(oursA, expectedA, tolerance * perimeter);

    GEOSGeometry* expectedLines = GEOSBoundary_r(geos.H, expected);
    // A distance between boundaries needs both to exist. When either is empty, the else branch
    // requires the other to be empty too.
    if (!ours.empty() && !GEOSisEmpty_r(geos.H, expectedLines)) {
        GEOSGeometry* oursLines = geos.Lines(ours);
        double distance = 0;
        // The plain measure samples vertices only and can miss a gap in the middle of a long edge;
        // the fraction 0.05 cuts each segment into 20 parts first.
        GEOSHausdorffDistanceDensify_r(geos.H, oursLines, expectedLines, 0.05, &distance);
        // Where two shifted edges meet at an angle, their corner moves further than the edges do,
        // and the doubled bound leaves room for that.
        EXPECT_LT(distance, 2 * tolerance);
        // Points well away from both boundaries are painted alike.
        std::mt19937 rng(7);
        // The range reaches beyond the shapes on every side, stars spanning at most -6000 to 9000,
        // so points outside are tested as well as points inside.
        std::uniform_real_distribution<double> coord(-12000, 20000);
        int32_t compared = 0;
        for (int32_t i = 0; i < 400; ++i) {
            const double x = coord(rng), y = coord(rng);
            GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(geos.H, x, y);
            double d1 = 0, d2 = 0;
            GEOSDistance_r(geos.H, pt, oursLines, &d1);
            GEOSDistance_r(geos.H, pt, expectedLines, &d2);
            // Nearer than this (52 units for the overlay operations) the two sides may rightly
            // disagree, so the point is skipped.
            if (d1 > 4 * tolerance && d2 > 4 * tolerance) {
                ++compared;
                EXPECT_EQ(Inside(ours, x, y), GEOSIntersects_r(geos.H, expected, pt) == 1)
                    << x << " " << y;
            }
            GEOSGeom_destroy_r(geos.H, pt);
        }
        // Keeps the loop from passing without testing anything, as it would if nearly every point
        // fell close to a boundary.
        EXPECT_GT(compared, 50);
        GEOSGeom_destroy_r(geos.H, oursLines);
    } else {
        EXPECT_EQ(ours.empty(), GEOSisEmpty_r(geos.H, expectedLines) == 1);
    }
    for (GEOSGeometry* g : {ga, gb, expected, oursArea, expectedLines})
        GEOSGeom_destroy_r(geos.H, g);
}

// The order matters: the grid test takes the first four entries by index, so the offsets must stay
// behind the overlay operations.
const Operation kOperations[] = {
    {"unite",
     [](const CompoundPtr& a, const CompoundPtr& b) {
         return YAGL::UniteCompounds({a, b});
     },
     [](GEOSContextHandle_t h, const GEOSGeometry* a, const GEOSGeometry* b) {
         return GEOSUnion_r(h, a, b);
     },
     0, false},
    {"intersect",
     [](const CompoundPtr& a, const CompoundPtr& b) {
         return YAGL::IntersectCompounds({a, b});
     },
     [](GEOSContextHandle_t h, const GEOSGeometry* a, const GEOSGeometry* b) {
         return GEOSIntersection_r(h, a, b);
     },
     0, false},
    {"minus front",
     [](const CompoundPtr& a, const CompoundPtr& b) { return YAGL::SubtractCompounds(a, {b}); },
     [](GEOSContextHandle_t h, const GEOSGeometry* a, const GEOSGeometry* b) {
         // The operand order counts here: a is kept and b cut out of it, as in the call above.
         return GEOSDifference_r(h, a, b);
     },
     0, false},
    {"exclude",
     [](const CompoundPtr& a, const CompoundPtr& b) {
         // Combined into one compound, the overlap is covered twice and so empty under even-odd;
         // normalising then turns that into contours that do not overlap.
         return YAGL::NormalizeCompound(YAGL::CombineCompounds({a, b}));
     },
     [](GEOSContextHandle_t h, const GEOSGeometry* a, const GEOSGeometry* b) {
         return GEOSSymDifference_r(h, a, b);
     },
     0, false},
    {"offset 150, round joins",
     [](const CompoundPtr& a, const CompoundPtr&) { return YAGL::OffsetCompound(a, 150, 0, 10); },
     [](GEOSContextHandle_t h, const GEOSGeometry* a, const GEOSGeometry*) {
         // With 32 segments to a quarter circle, a chord of a 150-unit arc strays by 150 (1 - cos
         // 1.41°), about 0.05 units, well inside the slack of 2.
         return GEOSBuffer_r(h, a, 150, 32);
     },
     2, true},
    {"offset -150, miter joins",
     [](const CompoundPtr& a, const CompoundPtr&) { return YAGL::OffsetCompound(a, -150, 2, 10); },
     [](GEOSContextHandle_t h, const GEOSGeometry* a, const GEOSGeometry*) {
         // The mitre limit is the same 10 that OffsetCompound gets. The cap style has no effect on
         // polygons, which have no open ends.
         return GEOSBufferWithStyle_r(h, a, -150, 32, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, 10);
     },
     2, true},
};

// Six random pairs of star polygons from one seed; the sixth cuts one edge twice (below).
std::vector<std::pair<Shape, Shape>> RandomPairs() {
    std::mt19937 rng(155);
    std::vector<std::pair<Shape, Shape>> pairs;
    // All the pairs come from one running sequence, so the last depends on the ten stars drawn
    // before it. Changing the seed, the offsets or the draws in RandomStar would lose the edge
    // that is cut twice.
    for (int32_t trial = 0; trial < 6; ++trial) {
        Shape a = RandomStar(rng, 0, 0);
        pairs.emplace_back(a, RandomStar(rng, 3000, 1500));
    }
    return pairs;
}

TEST(YAGLCompoundOperationsReferenceTest, RandomPolygonsAgainstGeos) {
    const std::vector<std::pair<Shape, Shape>> pairs = RandomPairs();
    // Stops before the sixth pair, which has a test of its own below.
    for (size_t trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const Operation& op : kOperations)
            CompareWithGeos(pairs[trial].first, pairs[trial].second, op);
    }
}

// One edge of the second polygon is cut twice near the first polygon's top corner: the piece
// between the cuts must run from the first cut, not from the edge's source end (which put the
// boundary of the intersection, difference and symmetric difference up to 0.19 units off).
TEST(YAGLCompoundOperationsReferenceTest, EdgeCutTwiceNearACorner) {
    const std::vector<std::pair<Shape, Shape>> pairs = RandomPairs();
    for (const Operation& op : kOperations)
        CompareWithGeos(pairs[5].first, pairs[5].second, op);
}

TEST(YAGLCompoundOperationsReferenceTest, GlyphsAgainstGeos) {
    // In the first pair a wide glyph overlaps a tall one, holes included. In the second, the
    // smaller glyph spans x from 900 to 8100, so it starts inside the larger one's hole (up to
    // 3000) and ends beyond its outline (6000), crossing both rings.
    const Shape pairs[][2] = {
        {Glyph(0, 0, 6000, 0.05), Glyph(3000, 1000, 6000, -0.1)},
        {Glyph(0, 0, 6000, 0.0), Glyph(4500, 0, 3000, 0.2)},
    };
    for (const auto& pair : pairs)
        for (const Operation& op : kOperations)
            CompareWithGeos(pair[0], pair[1], op);
}

TEST(YAGLCompoundOperationsReferenceTest, UnionAndIntersectionAgainstClipper) {
    // Clipper on the same flattened operands scaled by 2^10 (compound units are thousandths).
    const double scale = 1 << 10;
    // Clipper works on integers. The scale keeps ten binary places, so 1.5 becomes 1536 and
    // rounding moves a coordinate by at most 1/2048 unit.
    const auto paths = [scale](const std::vector<Ring>& rings) {
        ClipperLib::Paths out;
        for (const Ring& r : rings) {
            ClipperLib::Path p;
            for (const YAGL::Point& q : r)
                p.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(q.x * scale)),
                                                 ClipperLib::cInt(std::llround(q.y * scale))));
            out.push_back(p);
        }
        return out;
    };
    // Holes have negative area in Clipper's output, so the signed sum subtracts them, and the
    // absolute value is taken only after summing. Areas grow with the square of the scale, hence
    // the division by it twice.
    const auto area = [scale](const ClipperLib::Paths& p) {
        double total = 0;
        for (const ClipperLib::Path& path : p)
            total += ClipperLib::Area(path);
        return std::fabs(total) / (scale * scale);
    };
    std::mt19937 rng(1551);
    for (int32_t trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const Shape a = trial % 2 ? Glyph(0, 0, 5000, 0.1) : RandomStar(rng, 0, 0);
        const Shape b = RandomStar(rng, 2000, -1000);
        // The same bound as in CompareWithGeos, without an operation's slack.
        const double tolerance = (kFlatness + kSnap) * (Perimeter(Flat(a)) + Perimeter(Flat(b)));
        for (const bool unite : {true, false}) {
            ClipperLib::Clipper clipper;
            clipper.AddPaths(paths(Flat(a)), ClipperLib::ptSubject, true);
            clipper.AddPaths(paths(Flat(b)), ClipperLib::ptClip, true);
            ClipperLib::Paths expected;
            clipper.Execute(unite ? ClipperLib::ctUnion : ClipperLib::ctIntersection, expected,
                            ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            const CompoundPtr ours = unite
                                         ? YAGL::UniteCompounds({ToCompound(a), ToCompound(b)})
                                         : YAGL::IntersectCompounds({ToCompound(a), ToCompound(b)});
            ClipperLib::Paths oursPaths = paths(Flat(*ours));
            ClipperLib::Paths oursArea;
            // The signed sum in area needs holes to run against their outlines. An even-odd union
            // of the result alone gives it Clipper's own directions, so the comparison does not
            // depend on how our contours run.
            ClipperLib::Clipper even;
            even.AddPaths(oursPaths, ClipperLib::ptSubject, true);
            even.Execute(ClipperLib::ctUnion, oursArea, ClipperLib::pftEvenOdd);
            EXPECT_NEAR(area(oursArea), area(expected), tolerance) << (unite ? "unite" : "meet");
        }
    }
}

} // namespace yaglcompoundoperationsreferencetest

namespace yaglcompoundoperationsreferencetest {

// A histogram of random bars on integer coordinates: bar i spans [x0 + i w, x0 + (i + 1) w]
// from y0 up to a random height; turned, the bars stand out along x instead.
Shape RandomHistogram(std::mt19937& rng, double x0, double y0, int32_t bars, double w,
                      bool turned) {
    // Heights are multiples of a quarter of the bar width: for w = 500 they run from 125 to 5000.
    std::uniform_int_distribution<int32_t> height(1, 40);
    Ring ring = {{x0, y0}, {x0 + bars * w, y0}};
    // Goes back from the last bar to the first, so the tops continue the outline from the base's
    // right end. Two bars of width 500 with heights 500 and 1000 add (1000, 1000), (500, 1000),
    // (500, 500), (0, 500). Neighbours of equal height repeat a point, which the operations must
    // cope with.
    for (int32_t i = bars - 1; i >= 0; --i) {
        const double h = height(rng) * w / 4;
        ring.push_back({x0 + (i + 1) * w, y0 + h});
        ring.push_back({x0 + i * w, y0 + h});
    }
    // Swapping the offsets from (x0, y0) mirrors the outline on the diagonal, which also reverses
    // its direction. Both new coordinates are computed from the old point before it is
    // overwritten.
    if (turned)
        for (YAGL::Point& p : ring)
            p = {x0 + (p.y - y0), y0 + (p.x - x0)};
    return {{ring}, false};
}

// A random frame: a rectangle with a rectangular hole, running the other way.
Shape RandomFrame(std::mt19937& rng, double x0, double y0) {
    std::uniform_int_distribution<int32_t> size(40, 400);
    std::uniform_int_distribution<int32_t> inset(5, 15);
    const double w = 25.0 * size(rng), h = 25.0 * size(rng);
    // Insets lie between 1/8 and 3/8 of the side, so the hole never touches the outline and keeps
    // at least a quarter of the side: w = 1000 leaves a hole 250 to 750 wide.
    const double ix = w * inset(rng) / 40, iy = h * inset(rng) / 40;
    const Ring outer = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    const Ring hole = {{x0 + ix, y0 + iy},
                       {x0 + ix, y0 + h - iy},
                       {x0 + w - ix, y0 + h - iy},
                       {x0 + w - ix, y0 + iy}};
    return {{outer, hole}, false};
}

// The even-odd area of rings (non-overlapping contours, as a result has them).
double RingsArea(const Geos& geos, const std::vector<Ring>& rings) {
    GEOSGeometry* g = geos.Area(rings);
    double area = 0;
    GEOSArea_r(geos.H, g, &area);
    GEOSGeom_destroy_r(geos.H, g);
    return area;
}

} // namespace yaglcompoundoperationsreferencetest

// Unite, intersect, subtract and exclude of random polygon pairs, some whose results have every
// vertex on the grid (edges along the axes, on integer coordinates, crossing many times), and
// star polygons whose crossings lie anywhere: the areas agree with GEOS's to 1e-9 of the larger
// operand's area, over pairs near the origin and far from it.
TEST(YAGLCompoundOperationsReferenceTest, RandomGridPolygonAreasAgainstGeos) {
    using namespace yaglcompoundoperationsreferencetest;
    struct PairKind {
        const char* name;
        std::function<std::pair<Shape, Shape>(std::mt19937&, double)> make;
    };
    const PairKind kinds[] = {
        {"histogram across histogram",
         [](std::mt19937& rng, double at) {
             return std::make_pair(RandomHistogram(rng, at, at, 24, 500, false),
                                   RandomHistogram(rng, at + 250, at + 750, 20, 500, true));
         }},
        {"histogram across frame",
         [](std::mt19937& rng, double at) {
             return std::make_pair(RandomHistogram(rng, at, at, 30, 300, false),
                                   RandomFrame(rng, at + 1000, at + 500));
         }},
        {"frame across frame",
         [](std::mt19937& rng, double at) {
             return std::make_pair(RandomFrame(rng, at, at), RandomFrame(rng, at + 2000, at + 1500));
         }},
        {"star across star",
         [](std::mt19937& rng, double at) {
             return std::make_pair(RandomStar(rng, at, at), RandomStar(rng, at + 3000, at + 1500));
         }},
    };
    // Offsets are left out: their arcs are approximated on both sides, and no such error fits the
    // tolerance used below.
    const Operation* binary[] = {&kOperations[0], &kOperations[1], &kOperations[2],
                                 &kOperations[3]};
    Geos geos;
    // One generator runs through every kind, position and trial, so adding a draw anywhere changes
    // all the pairs after it.
    std::mt19937 rng(216);
    for (const PairKind& kind : kinds) {
        for (const double at : {0.0, -3.0e6, 2.5e7}) {
            for (int32_t trial = 0; trial < 4; ++trial) {
                const std::pair<Shape, Shape> pair = kind.make(rng, at);
                SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(at) + ", trial " +
                             std::to_string(trial));
                // Built once per pair and shared by the four operations, then freed after the
                // inner loop.
                GEOSGeometry* ga = geos.Area(Flat(pair.first));
                GEOSGeometry* gb = geos.Area(Flat(pair.second));
                double areaA = 0, areaB = 0;
                GEOSArea_r(geos.H, ga, &areaA);
                GEOSArea_r(geos.H, gb, &areaB);
                for (const Operation* op : binary) {
                    SCOPED_TRACE(op->name);
                    GEOSGeometry* expected = op->reference(geos.H, ga, gb);
                    double expectedArea = 0;
                    GEOSArea_r(geos.H, expected, &expectedArea);
                    GEOSGeom_destroy_r(geos.H, expected);
                    const CompoundPtr result =
                        op->ours(ToCompound(pair.first), ToCompound(pair.second));
                    ASSERT_NE(result, nullptr);
                    const double ours = RingsArea(geos, Flat(*result));
                    // Relative to the operands, not to the result, because an intersection may be
                    // tiny or empty while rounding follows the operands' size. An area of 4e7
                    // allows 0.04, whereas an edge of 1000 units shifted by a single unit would
                    // already add 1000, so snapping has no allowance here.
                    EXPECT_NEAR(ours, expectedArea, 1e-9 * std::max(areaA, areaB));
                }
                GEOSGeom_destroy_r(geos.H, ga);
                GEOSGeom_destroy_r(geos.H, gb);
            }
        }
    }
}
