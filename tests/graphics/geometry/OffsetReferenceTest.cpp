/*
 * Strokes polylines, dashed polylines and cubics with the offset engine and compares the filled
 * outline with the buffers that GEOS, Clipper and Boost.Geometry make of the same centre line.
 * RingCollector gathers the engine's straight outline, and NonzeroFill turns the rings into a GEOS
 * region. The references become GEOS geometries too, Clipper's through NonzeroFill and Boost's
 * through WKT, so ExpectAgreement can judge them all by area and by boundary distance. Geometries
 * belong to the handle in a test's Geos object and have to be destroyed by hand before that object
 * goes.
 */
#include "graphics/geometry/ADTSegmentFlattener.h"
#include "graphics/geometry/OffsetEngine.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <geos_c.h>
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace offsetreferencetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;

// Collects the straight outline's contours as rings.
class RingCollector : public ADT::TDoublePointVectorContourEngine {
public:
    using ADT::TDoublePointVectorContourEngine::LineTo;
    using ADT::TDoublePointVectorContourEngine::MoveTo;
    // One entry per MoveTo. Whether a ring repeats its first point at the end does not matter to
    // the code that reads it, since that code adds the closing edge itself.
    std::vector<std::vector<TDoublePoint>> Rings;
    void MoveTo(const TDoublePoint& p) override { Rings.push_back({p}); }
    // Needs a MoveTo first, as it extends the last ring.
    void LineTo(const TDoublePoint& p) override { Rings.back().push_back(p); }
};

// Holds the GEOS context for one test. It is handed on by reference, because a copy would finish
// the same handle a second time.
struct Geos {
    GEOSContextHandle_t H = GEOS_init_r();
    ~Geos() { GEOS_finish_r(H); }
    // With close set, the first point is appended again, as GEOS requires of a ring: 4 points give
    // a sequence of 5, and index 4 wraps to point 0. Closing needs at least one point. The
    // geometry built from the sequence takes ownership of it, so callers pass the result straight
    // into a create call and never destroy it.
    GEOSCoordSequence* Sequence(const std::vector<TDoublePoint>& points, bool close) {
        const size_t n = points.size() + (close ? 1 : 0);
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(H, unsigned(n), 2);
        for (size_t i = 0; i < n; ++i) {
            const TDoublePoint& p = points[i % points.size()];
            GEOSCoordSeq_setXY_r(H, s, unsigned(i), p.x, p.y);
        }
        return s;
    }
    GEOSGeometry* Polygon(const std::vector<TDoublePoint>& ring) {
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(H, Sequence(ring, true));
        GEOSGeometry* polygon = GEOSGeom_createPolygon_r(H, shell, nullptr, 0);
        GEOSGeometry* valid = GEOSMakeValid_r(H, polygon);
        GEOSGeom_destroy_r(H, polygon);
        return valid;
    }
};

// The winding number of the rings around p.
int32_t Winding(const std::vector<std::vector<TDoublePoint>>& rings, double px, double py) {
    int32_t w = 0;
    for (const std::vector<TDoublePoint>& ring : rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            const TDoublePoint& a = ring[i];
            const TDoublePoint& b = ring[(i + 1) % ring.size()];
            // Positive when p lies to the left of the edge from a to b. An upward edge with p on
            // its left adds one, a downward edge with p on its right takes one away. The half-open
            // tests on y count a vertex at exactly py once and ignore horizontal edges. For the
            // counter-clockwise square (0, 0)-(10, 10) and p = (5, 5), the right edge gives 50 and
            // adds one; the left edge also gives 50 but runs down, so it adds nothing, and the
            // result is 1.
            const double side = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
            if (a.y <= py && b.y > py && side > 0)
                ++w;
            else if (a.y > py && b.y <= py && side < 0)
                --w;
        }
    return w;
}

// The region the rings fill under the nonzero rule: the faces of their noded line work whose
// winding number is not zero.
GEOSGeometry* NonzeroFill(Geos& g, const std::vector<std::vector<TDoublePoint>>& rings) {
    std::vector<GEOSGeometry*> lines;
    for (const std::vector<TDoublePoint>& ring : rings)
        lines.push_back(GEOSGeom_createLineString_r(g.H, g.Sequence(ring, true)));
    // The collection takes over the line strings, so destroying it later frees them as well.
    GEOSGeometry* all = GEOSGeom_createCollection_r(g.H, GEOS_MULTILINESTRING, lines.data(),
                                                    unsigned(lines.size()));
    // The union of the lines splits them wherever they cross and merges stretches that coincide.
    // Polygonizing needs this, because it finds faces from lines that meet at their ends.
    GEOSGeometry* noded = GEOSUnaryUnion_r(g.H, all);
    const GEOSGeometry* input[1] = {noded};
    GEOSGeometry* faces = GEOSPolygonize_r(g.H, input, 1);
    std::vector<GEOSGeometry*> kept;
    for (int i = 0; i < GEOSGetNumGeometries_r(g.H, faces); ++i) {
        const GEOSGeometry* face = GEOSGetGeometryN_r(g.H, faces, i);
        // The winding number is the same throughout a face, since no ring passes through its
        // interior, so one inner point decides for the whole face.
        GEOSGeometry* inside = GEOSPointOnSurface_r(g.H, face);
        double x = 0, y = 0;
        GEOSGeomGetX_r(g.H, inside, &x);
        GEOSGeomGetY_r(g.H, inside, &y);
        GEOSGeom_destroy_r(g.H, inside);
        if (Winding(rings, x, y) != 0)
            kept.push_back(GEOSGeom_clone_r(g.H, face));
    }
    GEOSGeometry* collection =
        GEOSGeom_createCollection_r(g.H, GEOS_MULTIPOLYGON, kept.data(), unsigned(kept.size()));
    // Kept faces may share edges, for example where the outline overlaps itself. The union
    // dissolves those edges, which would otherwise count as boundary in the Hausdorff comparison.
    GEOSGeometry* fill = GEOSUnaryUnion_r(g.H, collection);
    for (GEOSGeometry* x : {all, noded, faces, collection})
        GEOSGeom_destroy_r(g.H, x);
    return fill;
}

// Our outline, filled by the nonzero rule, against a reference region: areas within
// tol · (length + 2πw), boundaries within 2 tol (Hausdorff, densified).
void ExpectAgreement(Geos& g, GEOSGeometry* ours, GEOSGeometry* reference, double length, double w,
                     double tol) {
    // Ends this helper alone when a reference could not be made; the calling test goes on to its
    // own clean-up. Both regions remain the caller's.
    ASSERT_NE(reference, nullptr);
    double a = 0, b = 0, hausdorff = 0;
    GEOSArea_r(g.H, ours, &a);
    GEOSArea_r(g.H, reference, &b);
    // For the line of length 10 with w 1 the bound is 0.01 · (10 + 2π), about 0.16, against an
    // area of about 23.1 with round caps.
    EXPECT_NEAR(a, b, tol * (length + 2 * M_PI * w));
    GEOSGeometry* ourBoundary = GEOSBoundary_r(g.H, ours);
    GEOSGeometry* referenceBoundary = GEOSBoundary_r(g.H, reference);
    // Equal areas could still hide a displaced outline, so the boundaries are compared too. The
    // fraction 0.05 splits each segment into 20 parts, so the distance is also measured between
    // the vertices of long straight edges.
    GEOSHausdorffDistanceDensify_r(g.H, ourBoundary, referenceBoundary, 0.05, &hausdorff);
    EXPECT_LT(hausdorff, 2 * tol);
    for (GEOSGeometry* x : {ourBoundary, referenceBoundary})
        GEOSGeom_destroy_r(g.H, x);
}

enum class Join { Round, Miter, Bevel };
enum class Cap { Round, Square, Butt };

// One stroke to compare. For a closed path the edge from the last point to the first is implied,
// and the first point is not repeated. The width w is the distance to either side, so the band is
// 2w wide.
struct StrokeCase {
    const char* name;
    std::vector<TDoublePoint> path;
    bool closed;
    Join join;
    Cap cap;
    double w;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// turns are right angles, where a miter reaches about 1.41 w from the corner. That is well within
// the limit of 4, so no miter is cut off. The zigzag turns both ways, which makes each side the
// inner one once.
const std::vector<StrokeCase>& StrokeCases() {
    static const std::vector<TDoublePoint> line{{0, 0}, {10, 0}};
    static const std::vector<TDoublePoint> corner{{0, 0}, {10, 0}, {10, 10}};
    static const std::vector<TDoublePoint> zigzag{{0, 0}, {5, 5}, {10, 0}, {15, 5}};
    static const std::vector<TDoublePoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    static const std::vector<StrokeCase> cases{
        {"line, round", line, false, Join::Round, Cap::Round, 1},
        {"line, square", line, false, Join::Round, Cap::Square, 1},
        {"line, butt", line, false, Join::Round, Cap::Butt, 1},
        {"corner, round", corner, false, Join::Round, Cap::Round, 1},
        {"corner, miter, square", corner, false, Join::Miter, Cap::Square, 1},
        {"corner, bevel, butt", corner, false, Join::Bevel, Cap::Butt, 1},
        {"zigzag, round", zigzag, false, Join::Round, Cap::Round, 1},
        {"zigzag, miter, butt", zigzag, false, Join::Miter, Cap::Butt, 1},
        {"square, round", square, true, Join::Round, Cap::Round, 1},
        {"square, miter, w 2", square, true, Join::Miter, Cap::Round, 2},
    };
    return cases;
}

// The flattening tolerance given to our engine and also the measure for the allowed difference.
// The references are made much finer, so that nearly all of the allowance is left to our outline.
const double StrokeTolerance = 0.01;

// Our outline of the case, filled by the nonzero rule.
GEOSGeometry* OurStroke(Geos& g, const StrokeCase& c) {
    // Declared before the engine, which writes into it and must not outlive it. It takes straight
    // segments, so curves are not asked for.
    RingCollector out;
    Offset::TEngine engine(out, true);
    engine.SetDistance(c.w);
    engine.SetTolerance(StrokeTolerance);
    // Removes the pieces that run through the vertex at an inner corner, which the references do
    // not have.
    engine.SetLoopCleanup(1);
    // The engine takes numbers: for caps 0 is round, 1 square and 2 butt; for joins 0 is round, 1
    // miter and 2 bevel. The limit 4 is the one the references get as well.
    engine.SetCap(c.cap == Cap::Round ? 0 : c.cap == Cap::Square ? 1 : 2);
    engine.SetJoin(c.join == Join::Round ? 0 : c.join == Join::Miter ? 1 : 2, 4);
    engine.MoveTo(c.path[0]);
    for (size_t i = 1; i < c.path.size(); ++i)
        engine.LineTo(c.path[i]);
    if (c.closed)
        engine.CloseContour();
    else
        engine.EndContour();
    // The caller owns the region and has to check for null, which stands for an engine that sent
    // nothing.
    return out.Rings.empty() ? nullptr : NonzeroFill(g, out.Rings);
}

double CentreLength(const StrokeCase& c) {
    double length = 0;
    const size_t n = c.path.size();
    // A closed path takes one more step, i = n, where the modulo leads back to the first point:
    // the square gives 40 instead of 30.
    for (size_t i = 1; i < n + (c.closed ? 1 : 0); ++i) {
        const TDoublePoint& a = c.path[i - 1];
        const TDoublePoint& b = c.path[i % n];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

TEST(OffsetReferenceTest, StrokesAgreeWithGeosBuffers) {
    Geos g;
    for (const StrokeCase& c : StrokeCases()) {
        SCOPED_TRACE(c.name);
        GEOSGeometry* ours = OurStroke(g, c);
        ASSERT_NE(ours, nullptr);
        const int join = c.join == Join::Round   ? GEOSBUF_JOIN_ROUND
                         : c.join == Join::Miter ? GEOSBUF_JOIN_MITRE
                                                 : GEOSBUF_JOIN_BEVEL;
        const int cap = c.cap == Cap::Round    ? GEOSBUF_CAP_ROUND
                        : c.cap == Cap::Square ? GEOSBUF_CAP_SQUARE
                                               : GEOSBUF_CAP_FLAT;
        // A closed path goes in as a line string whose last point repeats the first.
        GEOSGeometry* centre = GEOSGeom_createLineString_r(g.H, g.Sequence(c.path, c.closed));
        // 64 chords per quarter circle stay within about 0.00008 w of the true arc, far below the
        // tolerance.
        GEOSGeometry* reference = GEOSBufferWithStyle_r(g.H, centre, c.w, 64, cap, join, 4.0);
        ExpectAgreement(g, ours, reference, CentreLength(c), c.w, StrokeTolerance);
        for (GEOSGeometry* x : {ours, centre, reference})
            GEOSGeom_destroy_r(g.H, x);
    }
}

// Clipper's offset of the case, filled by the nonzero rule. Clipper works on integers: the
// centre line is scaled by 2^20.
GEOSGeometry* ClipperStroke(Geos& g, const StrokeCase& c) {
    // A coordinate of 10 becomes 10485760, and rounding to whole units moves a point by less than
    // a millionth.
    const double scale = std::ldexp(1.0, 20);
    ClipperLib::Path path;
    for (const TDoublePoint& q : c.path)
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(q.x * scale)),
                                            ClipperLib::cInt(std::llround(q.y * scale))));
    // A closed line is offset to both sides and has no ends, so its cap does not matter.
    const ClipperLib::EndType end = c.closed               ? ClipperLib::etClosedLine
                                    : c.cap == Cap::Round  ? ClipperLib::etOpenRound
                                    : c.cap == Cap::Square ? ClipperLib::etOpenSquare
                                                           : ClipperLib::etOpenButt;
    // Lengths are in scaled units here, the arc tolerance too: a tenth of ours, times the scale.
    // The miter limit is a ratio and stays unscaled.
    ClipperLib::ClipperOffset offset(4, StrokeTolerance / 10 * scale);
    // Whatever is not round becomes a miter, so a caller has to leave out bevel joins beforehand.
    offset.AddPath(path, c.join == Join::Round ? ClipperLib::jtRound : ClipperLib::jtMiter, end);
    ClipperLib::Paths solution;
    offset.Execute(solution, c.w * scale);
    std::vector<std::vector<TDoublePoint>> rings;
    for (const ClipperLib::Path& ring : solution) {
        rings.emplace_back();
        for (const ClipperLib::IntPoint& q : ring)
            rings.back().push_back(TDoublePoint{q.X / scale, q.Y / scale});
    }
    // Clipper runs holes against the direction of the outer rings, so the winding number inside a
    // hole is zero and the hole stays open.
    return NonzeroFill(g, rings);
}

TEST(OffsetReferenceTest, StrokesAgreeWithClipperOffsets) {
    // Clipper has no bevel join (its square join cuts at the distance, not at the corner's ends).
    Geos g;
    for (const StrokeCase& c : StrokeCases()) {
        if (c.join == Join::Bevel)
            continue;
        SCOPED_TRACE(c.name);
        GEOSGeometry* ours = OurStroke(g, c);
        ASSERT_NE(ours, nullptr);
        GEOSGeometry* reference = ClipperStroke(g, c);
        ExpectAgreement(g, ours, reference, CentreLength(c), c.w, StrokeTolerance);
        for (GEOSGeometry* x : {ours, reference})
            GEOSGeom_destroy_r(g.H, x);
    }
}

// Boost.Geometry's buffer of the case, as WKT; empty where it has no strategy for the style
// (no square ends, no bevel joins).
std::string BoostBuffer(const StrokeCase& c) {
    namespace bg = boost::geometry;
    namespace bs = boost::geometry::strategy::buffer;
    using BPoint = bg::model::d2::point_xy<double>;
    using BPolygon = bg::model::polygon<BPoint>;
    using BMulti = bg::model::multi_polygon<BPolygon>;
    // The cap matters for an open path alone, so a closed one passes with any cap.
    if (c.join == Join::Bevel || (!c.closed && c.cap == Cap::Square))
        return std::string();
    const int32_t points = 720;
    const bs::distance_symmetric<double> distance(c.w);
    const bs::side_straight side;
    // 720 points on a full circle keep the chords within about 0.00001 w of the arc.
    const bs::point_circle circle(points);
    const bs::join_round round(points);
    const bs::join_miter miter(4);
    const bs::end_round endRound(points);
    const bs::end_flat endFlat;
    BMulti result;
    if (c.closed) {
        // The stroke of a closed path: the ring grown by w less the ring shrunk by w.
        BPolygon polygon;
        for (const TDoublePoint& q : c.path)
            bg::append(polygon.outer(), BPoint(q.x, q.y));
        // The path comes counter-clockwise and without a repeated first point, whereas this
        // polygon type is clockwise and closed by default. This call puts both right, and
        // buffering relies on it.
        bg::correct(polygon);
        // A negative distance shrinks the polygon. For the square with w 2 and miters, the outer
        // one is 14 x 14 and the inner one 6 x 6, which leaves 196 - 36 = 160.
        const bs::distance_symmetric<double> inwards(-c.w);
        BMulti outer, inner;
        if (c.join == Join::Round) {
            bg::buffer(polygon, outer, distance, side, round, endFlat, circle);
            bg::buffer(polygon, inner, inwards, side, round, endFlat, circle);
        } else {
            bg::buffer(polygon, outer, distance, side, miter, endFlat, circle);
            bg::buffer(polygon, inner, inwards, side, miter, endFlat, circle);
        }
        bg::difference(outer, inner, result);
    } else {
        bg::model::linestring<BPoint> line;
        for (const TDoublePoint& q : c.path)
            bg::append(line, BPoint(q.x, q.y));
        // The strategies are different types, so each pairing needs a call of its own. Square caps
        // and bevel joins have already returned above, so here a cap that is not round is flat and
        // a join that is not round is a miter.
        if (c.join == Join::Round && c.cap == Cap::Round)
            bg::buffer(line, result, distance, side, round, endRound, circle);
        else if (c.join == Join::Round)
            bg::buffer(line, result, distance, side, round, endFlat, circle);
        else if (c.cap == Cap::Round)
            bg::buffer(line, result, distance, side, miter, endRound, circle);
        else
            bg::buffer(line, result, distance, side, miter, endFlat, circle);
    }
    std::ostringstream text;
    text << bg::wkt(result);
    return text.str();
}

TEST(OffsetReferenceTest, StrokesAgreeWithBoostGeometryBuffers) {
    Geos g;
    int32_t compared = 0;
    for (const StrokeCase& c : StrokeCases()) {
        const std::string wkt = BoostBuffer(c);
        if (wkt.empty())
            continue;
        SCOPED_TRACE(c.name);
        GEOSGeometry* ours = OurStroke(g, c);
        ASSERT_NE(ours, nullptr);
        // Gives null for text GEOS cannot read, which ExpectAgreement reports.
        GEOSGeometry* reference = GEOSGeomFromWKT_r(g.H, wkt.c_str());
        ExpectAgreement(g, ours, reference, CentreLength(c), c.w, StrokeTolerance);
        for (GEOSGeometry* x : {ours, reference})
            GEOSGeom_destroy_r(g.H, x);
        ++compared;
    }
    // Seven of the ten cases have a Boost counterpart. Without this floor the test would also pass
    // if BoostBuffer turned them all down.
    EXPECT_GE(compared, 6);
}

// The cubic through the four points at t, by its Bernstein form.
TDoublePoint CubicAt(const std::vector<TDoublePoint>& q, double t) {
    const double u = 1 - t;
    // The four weights add up to 1. For the arch (0, 0), (0, 10), (10, 10), (10, 0) at t = 1/2
    // they are 1/8, 3/8, 3/8 and 1/8, which gives (5, 7.5).
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return TDoublePoint{b0 * q[0].x + b1 * q[1].x + b2 * q[2].x + b3 * q[3].x,
                        b0 * q[0].y + b1 * q[1].y + b2 * q[2].y + b3 * q[3].y};
}

// The dashes of a polyline by arc length: the pattern (doubled when odd) starts at the phase;
// on a closed path a dash running into the start continues with the first dash.
std::vector<std::vector<TDoublePoint>> CutDashes(const std::vector<TDoublePoint>& path, bool closed,
                                                 std::vector<double> pattern, double phase) {
    if (pattern.size() % 2 == 1)
        pattern.insert(pattern.end(), pattern.begin(), pattern.end());
    // Even entries are dashes and odd ones gaps; the even length of the pattern keeps this true
    // when the index wraps round.
    size_t index = 0;
    double left = pattern[0];
    // Uses up whole entries, so a phase that ends exactly on a boundary starts the next entry at
    // full length. With the pattern (4, 1.7) and phase 2 the path starts inside the first dash
    // with 2 left. The phase must not be negative, and the pattern must have a positive sum or the
    // loop would not end.
    while (phase >= left) {
        phase -= left;
        index = (index + 1) % pattern.size();
        left = pattern[index];
    }
    left -= phase;
    const bool startsOn = index % 2 == 0;
    std::vector<std::vector<TDoublePoint>> dashes;
    if (startsOn)
        dashes.push_back({path[0]});
    const size_t n = path.size();
    for (size_t i = 1; i < n + (closed ? 1 : 0); ++i) {
        const TDoublePoint a = path[i - 1], b = path[i % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // The position restarts with each segment, while index and left carry over, so a dash runs
        // on round a corner. With the pattern (3, 1.5) on a first edge of 10 the cuts fall at 3,
        // 4.5, 7.5 and 9; the dash begun at 9 has 2 left at the corner.
        double at = 0;
        // The strict comparison leaves a boundary exactly on a vertex to the next segment, which
        // cuts there with left at 0. At the end of the path there is no next segment, so no dash
        // without length is begun.
        while (length - at > left) {
            at += left;
            const TDoublePoint x{a.x + (b.x - a.x) * at / length, a.y + (b.y - a.y) * at / length};
            // The index still names the entry that ends at x, so this has to come before the step
            // to the next one: a dash ends here, or a gap ends and a new dash begins.
            if (index % 2 == 0)
                dashes.back().push_back(x);
            else
                dashes.push_back({x});
            index = (index + 1) % pattern.size();
            left = pattern[index];
        }
        left -= length - at;
        if (index % 2 == 0)
            dashes.back().push_back(b);
    }
    // A single dash that was never interrupted is left as it is, since it has no other dash to
    // join.
    if (closed && startsOn && index % 2 == 0 && dashes.size() > 1) {
        std::vector<TDoublePoint> joined = dashes.back();
        // Skips the first dash's first point, which the last dash already ends on. On the square
        // with pattern (4, 1.7) and phase 2, the last dash starts at 37.9, runs through the start
        // corner at 40 and ends at 2; the eight pieces become seven dashes.
        joined.insert(joined.end(), dashes.front().begin() + 1, dashes.front().end());
        dashes.front() = joined;
        dashes.pop_back();
    }
    return dashes;
}

TEST(OffsetReferenceTest, DashedStrokesAgreeWithUnionsOfGeosBuffers) {
    struct Case {
        const char* name;
        std::vector<TDoublePoint> path;
        bool closed;
        std::vector<double> pattern;
        double phase;
        // The same style is given twice, once in our engine's numbers and once in the constants of
        // GEOS, and the two must be kept in step.
        int32_t join, cap;     // ours
        int geosJoin, geosCap; // GEOSBUF_JOIN_*, GEOSBUF_CAP_*
        // Checked against both our rings and the dashes of CutDashes. The zigzag is 21.2 long and
        // has dashes starting at 0, 3.75, 8.75, 13.75 and 18.75, so 5.
        size_t dashes;
        bool cubic; // the path is one cubic's control points
    } cases[] = {
        // Dashes 0-3, 4.5-7.5, 9-12 (round the corner), 13.5-16.5 and 18-20.
        {"corner, round",
         {{0, 0}, {10, 0}, {10, 10}},
         false,
         {3, 1.5},
         0,
         0,
         0,
         GEOSBUF_JOIN_ROUND,
         GEOSBUF_CAP_ROUND,
         5,
         false},
        // The odd pattern doubles; dashes cross the corners at 10, 30 and, joined with the
        // first dash, the start corner.
        {"square, miter, butt",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         true,
         {4, 1.7},
         2,
         1,
         2,
         GEOSBUF_JOIN_MITRE,
         GEOSBUF_CAP_FLAT,
         7,
         false},
        {"zigzag, bevel, square",
         {{0, 0}, {5, 5}, {10, 0}, {15, 5}},
         false,
         {2.5},
         1.25,
         2,
         1,
         GEOSBUF_JOIN_BEVEL,
         GEOSBUF_CAP_SQUARE,
         5,
         false},
        // The arch is 20 long: 7 dashes, cut from the curve by our engine and from its finely
        // flattened centre line by the test.
        {"arch, round",
         {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
         false,
         {2, 1.1},
         0,
         0,
         0,
         GEOSBUF_JOIN_ROUND,
         GEOSBUF_CAP_ROUND,
         7,
         true},
    };
    const double tol = 0.01, w = 0.5;
    Geos g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingCollector out;
        Offset::TEngine engine(out, true);
        engine.SetDistance(w);
        engine.SetTolerance(tol);
        engine.SetLoopCleanup(1);
        engine.SetCap(c.cap);
        engine.SetJoin(c.join, 4);
        engine.SetDashArray(c.pattern);
        engine.SetDashPhase(c.phase);
        // Kept tiny because the engine moves a boundary that lies within this tolerance of the end
        // to the end itself, whereas CutDashes cuts at the exact length.
        engine.SetDashTolerance(1e-6);
        engine.MoveTo(c.path[0]);
        std::vector<TDoublePoint> centreLine = c.path;
        if (c.cubic) {
            engine.CurveTo(c.path[1], c.path[2], c.path[3]);
            // The control points are replaced by 4001 points on the curve, close enough for chord
            // lengths to stand in for arc length.
            centreLine.clear();
            for (int32_t i = 0; i <= 4000; ++i)
                centreLine.push_back(CubicAt(c.path, i / 4000.0));
        } else {
            for (size_t i = 1; i < c.path.size(); ++i)
                engine.LineTo(c.path[i]);
        }
        if (c.closed)
            engine.CloseContour();
        else
            engine.EndContour();
        // The stroke of an open dash is one closed outline, so rings and dashes correspond one to
        // one.
        EXPECT_EQ(out.Rings.size(), c.dashes);
        ASSERT_FALSE(out.Rings.empty());
        GEOSGeometry* ours = NonzeroFill(g, out.Rings);
        const std::vector<std::vector<TDoublePoint>> dashes =
            CutDashes(centreLine, c.closed, c.pattern, c.phase);
        EXPECT_EQ(dashes.size(), c.dashes);
        std::vector<GEOSGeometry*> buffers;
        // The sum over all dashes; the gaps do not add to the allowed area difference. The
        // comparison adds one dash's pair of ends itself, so the call below adds those of the
        // others.
        double length = 0;
        for (const std::vector<TDoublePoint>& dash : dashes) {
            GEOSGeometry* line = GEOSGeom_createLineString_r(g.H, g.Sequence(dash, false));
            double l = 0;
            GEOSLength_r(g.H, line, &l);
            length += l;
            buffers.push_back(GEOSBufferWithStyle_r(g.H, line, w, 64, c.geosCap, c.geosJoin, 4.0));
            GEOSGeom_destroy_r(g.H, line);
        }
        // The collection takes over the buffers, so they are freed with it and not one by one.
        GEOSGeometry* collection = GEOSGeom_createCollection_r(
            g.H, GEOS_GEOMETRYCOLLECTION, buffers.data(), unsigned(buffers.size()));
        GEOSGeometry* reference = GEOSUnaryUnion_r(g.H, collection);
        // Each dash has two ends of its own.
        ExpectAgreement(g, ours, reference, length + 2 * M_PI * w * double(dashes.size() - 1), w,
                        tol);
        for (GEOSGeometry* x : {ours, collection, reference})
            GEOSGeom_destroy_r(g.H, x);
    }
}

TEST(OffsetReferenceTest, CurveStrokesAgreeWithReferenceBuffers) {
    // Our engine strokes the cubic itself; GEOS, Clipper and Boost.Geometry buffer its centre line
    // flattened at a hundredth of the width.
    struct Case {
        const char* name;
        std::vector<TDoublePoint> cubic;
        int32_t cap;
        int geosCap;
        // Multiplied by w before it reaches the flattener: 0.01 with w 1 allows 0.01.
        double referenceFlatness; // of the reference's centre line, in widths
    } cases[] = {
        {"S curve, round", {{0, 0}, {10, 10}, {20, -10}, {30, 0}}, 0, GEOSBUF_CAP_ROUND, 0.01},
        {"arch, round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0, GEOSBUF_CAP_ROUND, 0.01},
        {"tight bend, round", {{0, 0}, {6, 0}, {6, 3}, {0, 3}}, 0, GEOSBUF_CAP_ROUND, 0.01},
        {"S curve, butt", {{0, 0}, {10, 10}, {20, -10}, {30, 0}}, 2, GEOSBUF_CAP_FLAT, 0.01},
        {"arch, butt", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2, GEOSBUF_CAP_FLAT, 0.01},
        {"tight bend, butt", {{0, 0}, {6, 0}, {6, 3}, {0, 3}}, 2, GEOSBUF_CAP_FLAT, 0.01},
        {"S curve, square", {{0, 0}, {10, 10}, {20, -10}, {30, 0}}, 1, GEOSBUF_CAP_SQUARE, 0.01},
        {"arch, square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1, GEOSBUF_CAP_SQUARE, 0.01},
    };
    // The engine below is left at its initial distance, which is 1, and at its round join. A
    // different w would therefore need a SetDistance call as well.
    const double tol = 0.01, w = 1;
    Geos g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingCollector out;
        Offset::TEngine engine(out, true);
        engine.SetTolerance(tol);
        engine.SetLoopCleanup(1);
        engine.SetCap(c.cap);
        engine.MoveTo(c.cubic[0]);
        engine.CurveTo(c.cubic[1], c.cubic[2], c.cubic[3]);
        engine.EndContour();
        ASSERT_FALSE(out.Rings.empty());
        GEOSGeometry* ours = NonzeroFill(g, out.Rings);
        ADT::TBezierSegment s;
        s.Degree = 3;
        for (int32_t i = 0; i < 4; ++i)
            s.ControlPoints[i] = c.cubic[i];
        ADT::TSegmentFlattener flattener;
        flattener.Init(s, c.referenceFlatness * w);
        // The start point is put in by hand; the flattener supplies the points after it.
        std::vector<TDoublePoint> centreLine{c.cubic[0]};
        TDoublePoint p;
        while (flattener.Next(&p, nullptr))
            centreLine.push_back(p);
        // The references buffer the chords of that line as they are: the first and last miss the
        // curve's end tangents by their turn, and a chord turned by θ stands out of a flat cap
        // by w·sin θ (0.03 here). The reference's end chords are halved (in parameter) until
        // their turn keeps within a tenth of the tolerance.
        const int32_t steps = flattener.Steps();
        // The sine of the angle between the chord over the parameters a to b and the given
        // tangent, without its sign. The tangent must not be zero, so the control points at either
        // end have to differ from their end points.
        const auto turnedBy = [&](double a, double b, const TDoublePoint& tangent) {
            const TDoublePoint pa = CubicAt(c.cubic, a), pb = CubicAt(c.cubic, b);
            const TDoublePoint d{pb.x - pa.x, pb.y - pa.y};
            return std::fabs(d.x * tangent.y - d.y * tangent.x) /
                   (std::hypot(d.x, d.y) * std::hypot(tangent.x, tangent.y));
        };
        const TDoublePoint t0{c.cubic[1].x - c.cubic[0].x, c.cubic[1].y - c.cubic[0].y};
        const TDoublePoint t1{c.cubic[3].x - c.cubic[2].x, c.cubic[3].y - c.cubic[2].y};
        std::vector<TDoublePoint> head, tail;
        // Checks the chord from 0 to 2u and, while it turns too far, adds the point at u and goes
        // on with the first half. The turn roughly halves each time, so 0.03 falls below the limit
        // of 0.001 after five points. As u shrinks, later points come earlier on the curve and go
        // in at the front.
        for (double u = 0.5 / steps; w * turnedBy(0, 2 * u, t0) > tol / 10; u /= 2)
            head.insert(head.begin(), CubicAt(c.cubic, u));
        // The same from the other end. Here 1 - u grows towards the end of the curve, so appending
        // keeps the points in order.
        for (double u = 0.5 / steps; w * turnedBy(1 - 2 * u, 1, t1) > tol / 10; u /= 2)
            tail.push_back(CubicAt(c.cubic, 1 - u));
        centreLine.insert(centreLine.begin() + 1, head.begin(), head.end());
        // Goes in before the last point, which remains the curve's end. The iterators are taken
        // afresh, as the insertion above may have moved the elements.
        centreLine.insert(centreLine.end() - 1, tail.begin(), tail.end());
        GEOSGeometry* centre = GEOSGeom_createLineString_r(g.H, g.Sequence(centreLine, false));
        double length = 0;
        GEOSLength_r(g.H, centre, &length);
        {
            SCOPED_TRACE("GEOS");
            GEOSGeometry* reference =
                GEOSBufferWithStyle_r(g.H, centre, w, 64, c.geosCap, GEOSBUF_JOIN_ROUND, 4.0);
            ExpectAgreement(g, ours, reference, length, w, tol);
            GEOSGeom_destroy_r(g.H, reference);
        }
        const Cap cap = c.cap == 0 ? Cap::Round : c.cap == 1 ? Cap::Square : Cap::Butt;
        // The refined centre line as an open polyline case, so that the Clipper and Boost helpers
        // of the polyline tests serve here too.
        const StrokeCase flat{c.name, centreLine, false, Join::Round, cap, w};
        {
            SCOPED_TRACE("Clipper");
            GEOSGeometry* reference = ClipperStroke(g, flat);
            ExpectAgreement(g, ours, reference, length, w, tol);
            GEOSGeom_destroy_r(g.H, reference);
        }
        const std::string wkt = BoostBuffer(flat);
        // The two square-capped cases have no Boost counterpart and are compared with GEOS and
        // Clipper alone.
        if (!wkt.empty()) {
            SCOPED_TRACE("Boost.Geometry");
            GEOSGeometry* reference = GEOSGeomFromWKT_r(g.H, wkt.c_str());
            ExpectAgreement(g, ours, reference, length, w, tol);
            GEOSGeom_destroy_r(g.H, reference);
        }
        // Freed last, because all the comparisons share our region and the GEOS buffer is made
        // from the centre line.
        for (GEOSGeometry* x : {ours, centre})
            GEOSGeom_destroy_r(g.H, x);
    }
}

} // namespace offsetreferencetest
