#include "graphics/geometry/ADTSegmentFlattener.h"
#include "graphics/geometry/OffsetEngine.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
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
    std::vector<std::vector<TDoublePoint>> Rings;
    void MoveTo(const TDoublePoint& p) override { Rings.push_back({p}); }
    void LineTo(const TDoublePoint& p) override { Rings.back().push_back(p); }
};

struct Geos {
    GEOSContextHandle_t H = GEOS_init_r();
    ~Geos() { GEOS_finish_r(H); }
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
    GEOSGeometry* all = GEOSGeom_createCollection_r(g.H, GEOS_MULTILINESTRING, lines.data(),
                                                    unsigned(lines.size()));
    GEOSGeometry* noded = GEOSUnaryUnion_r(g.H, all);
    const GEOSGeometry* input[1] = {noded};
    GEOSGeometry* faces = GEOSPolygonize_r(g.H, input, 1);
    std::vector<GEOSGeometry*> kept;
    for (int i = 0; i < GEOSGetNumGeometries_r(g.H, faces); ++i) {
        const GEOSGeometry* face = GEOSGetGeometryN_r(g.H, faces, i);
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
    GEOSGeometry* fill = GEOSUnaryUnion_r(g.H, collection);
    for (GEOSGeometry* x : {all, noded, faces, collection})
        GEOSGeom_destroy_r(g.H, x);
    return fill;
}

TEST(OffsetReferenceTest, StrokesAgreeWithGeosBuffers) {
    const std::vector<TDoublePoint> line{{0, 0}, {10, 0}};
    const std::vector<TDoublePoint> corner{{0, 0}, {10, 0}, {10, 10}};
    const std::vector<TDoublePoint> zigzag{{0, 0}, {5, 5}, {10, 0}, {15, 5}};
    const std::vector<TDoublePoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* name;
        std::vector<TDoublePoint> path;
        bool closed;
        int32_t join, cap;     // ours
        int geosJoin, geosCap; // GEOSBUF_JOIN_*, GEOSBUF_CAP_*
        double w;
    } cases[] = {
        {"line, round", line, false, 0, 0, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_ROUND, 1},
        {"line, square", line, false, 0, 1, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_SQUARE, 1},
        {"line, butt", line, false, 0, 2, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_FLAT, 1},
        {"corner, round", corner, false, 0, 0, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_ROUND, 1},
        {"corner, miter, square", corner, false, 1, 1, GEOSBUF_JOIN_MITRE, GEOSBUF_CAP_SQUARE, 1},
        {"corner, bevel, butt", corner, false, 2, 2, GEOSBUF_JOIN_BEVEL, GEOSBUF_CAP_FLAT, 1},
        {"zigzag, round", zigzag, false, 0, 0, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_ROUND, 1},
        {"zigzag, miter, butt", zigzag, false, 1, 2, GEOSBUF_JOIN_MITRE, GEOSBUF_CAP_FLAT, 1},
        {"square, round", square, true, 0, 0, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_ROUND, 1},
        {"square, miter, w 2", square, true, 1, 0, GEOSBUF_JOIN_MITRE, GEOSBUF_CAP_ROUND, 2},
    };
    const double tol = 0.01;
    Geos g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingCollector out;
        Offset::TEngine engine(out, true);
        engine.SetDistance(c.w);
        engine.SetTolerance(tol);
        engine.SetLoopCleanup(1);
        engine.SetCap(c.cap);
        engine.SetJoin(c.join, 4);
        engine.MoveTo(c.path[0]);
        for (size_t i = 1; i < c.path.size(); ++i)
            engine.LineTo(c.path[i]);
        if (c.closed)
            engine.CloseContour();
        else
            engine.EndContour();
        ASSERT_FALSE(out.Rings.empty());
        GEOSGeometry* ours = NonzeroFill(g, out.Rings);
        GEOSGeometry* centre = GEOSGeom_createLineString_r(g.H, g.Sequence(c.path, c.closed));
        GEOSGeometry* reference =
            GEOSBufferWithStyle_r(g.H, centre, c.w, 64, c.geosCap, c.geosJoin, 4.0);
        double a = 0, b = 0, length = 0, hausdorff = 0;
        GEOSArea_r(g.H, ours, &a);
        GEOSArea_r(g.H, reference, &b);
        GEOSLength_r(g.H, centre, &length);
        EXPECT_NEAR(a, b, tol * (length + 2 * M_PI * c.w));
        GEOSGeometry* ourBoundary = GEOSBoundary_r(g.H, ours);
        GEOSGeometry* referenceBoundary = GEOSBoundary_r(g.H, reference);
        GEOSHausdorffDistanceDensify_r(g.H, ourBoundary, referenceBoundary, 0.05, &hausdorff);
        EXPECT_LT(hausdorff, 2 * tol);
        for (GEOSGeometry* x : {ours, centre, reference, ourBoundary, referenceBoundary})
            GEOSGeom_destroy_r(g.H, x);
    }
}

// The cubic through the four points at t, by its Bernstein form.
TDoublePoint CubicAt(const std::vector<TDoublePoint>& q, double t) {
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return TDoublePoint{b0 * q[0].x + b1 * q[1].x + b2 * q[2].x + b3 * q[3].x,
                        b0 * q[0].y + b1 * q[1].y + b2 * q[2].y + b3 * q[3].y};
}

TEST(OffsetReferenceTest, CurveStrokesAgreeWithGeosBuffers) {
    // Our engine strokes the cubic itself; GEOS buffers its centre line flattened at a hundredth
    // of the width.
    struct Case {
        const char* name;
        std::vector<TDoublePoint> cubic;
        int32_t cap;
        int geosCap;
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
        std::vector<TDoublePoint> centreLine{c.cubic[0]};
        TDoublePoint p;
        while (flattener.Next(&p, nullptr))
            centreLine.push_back(p);
        // GEOS buffers the chords of that line as they are: the first and last chords miss the
        // curve's end tangents by their turn, and a chord turned by θ stands out of a flat cap
        // by w·sin θ (0.03 here). The reference's end chords are halved (in parameter) until
        // their turn keeps within a tenth of the tolerance.
        const int32_t steps = flattener.Steps();
        const auto turnedBy = [&](double a, double b, const TDoublePoint& tangent) {
            const TDoublePoint pa = CubicAt(c.cubic, a), pb = CubicAt(c.cubic, b);
            const TDoublePoint d{pb.x - pa.x, pb.y - pa.y};
            return std::fabs(d.x * tangent.y - d.y * tangent.x) /
                   (std::hypot(d.x, d.y) * std::hypot(tangent.x, tangent.y));
        };
        const TDoublePoint t0{c.cubic[1].x - c.cubic[0].x, c.cubic[1].y - c.cubic[0].y};
        const TDoublePoint t1{c.cubic[3].x - c.cubic[2].x, c.cubic[3].y - c.cubic[2].y};
        std::vector<TDoublePoint> head, tail;
        for (double u = 0.5 / steps; w * turnedBy(0, 2 * u, t0) > tol / 10; u /= 2)
            head.insert(head.begin(), CubicAt(c.cubic, u));
        for (double u = 0.5 / steps; w * turnedBy(1 - 2 * u, 1, t1) > tol / 10; u /= 2)
            tail.push_back(CubicAt(c.cubic, 1 - u));
        centreLine.insert(centreLine.begin() + 1, head.begin(), head.end());
        centreLine.insert(centreLine.end() - 1, tail.begin(), tail.end());
        GEOSGeometry* centre = GEOSGeom_createLineString_r(g.H, g.Sequence(centreLine, false));
        GEOSGeometry* reference =
            GEOSBufferWithStyle_r(g.H, centre, w, 64, c.geosCap, GEOSBUF_JOIN_ROUND, 4.0);
        double a = 0, b = 0, length = 0, hausdorff = 0;
        GEOSArea_r(g.H, ours, &a);
        GEOSArea_r(g.H, reference, &b);
        GEOSLength_r(g.H, centre, &length);
        EXPECT_NEAR(a, b, tol * (length + 2 * M_PI * w));
        GEOSGeometry* ourBoundary = GEOSBoundary_r(g.H, ours);
        GEOSGeometry* referenceBoundary = GEOSBoundary_r(g.H, reference);
        GEOSHausdorffDistanceDensify_r(g.H, ourBoundary, referenceBoundary, 0.05, &hausdorff);
        EXPECT_LT(hausdorff, 2 * tol);
        for (GEOSGeometry* x : {ours, centre, reference, ourBoundary, referenceBoundary})
            GEOSGeom_destroy_r(g.H, x);
    }
}

} // namespace offsetreferencetest
