/*
 * Maps subpaths through a matrix, either streaming them into a contour engine or rebuilding them
 * as new subpaths. Both ways walk the source with a SegmentIterator and share the same point
 * mapping, but treat extreme values differently: Feed clamps to the feed limit and turns NaN into
 * zero, while TransformSubpath only does the latter. TransformSubpath also skips the work for a
 * matrix that is practically the identity.
 */
#include "graphics/geometry/YAGLSubpathOperations.h"

#include "core/geometry/GMatrix.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace YAGL {

namespace {

// A zero entry contributes nothing, also against an infinite or NaN coordinate: (inf, 1)
// under the identity stays (inf, 1) instead of turning its y into 0 * inf = NaN.
double MapSubpathTerm(double factor, double v) {
    return factor == 0.0 ? 0.0 : factor * v;
}

// mA and mC weigh x and y for the new x, mB and mD for the new y. With mA = 2, mC = 0 and mE = 3,
// the point (5, 7) gets x = 13.
Point MapSubpathPoint(const GMatrix& m, const Point& p) {
    return {MapSubpathTerm(m.mA, p.x) + MapSubpathTerm(m.mC, p.y) + m.mE,
            MapSubpathTerm(m.mB, p.x) + MapSubpathTerm(m.mD, p.y) + m.mF};
}

// Doubles as integers in the order of the values (negative values mirrored below zero).
int64_t OrderedBitsOfDouble(double v) {
    int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Both zeros map to 0, and the negative value closest to zero maps to -1, so neighbouring
    // doubles differ by one across zero too.
    return bits < 0 ? INT64_MIN - bits : bits;
}

bool WithinFiveUlps(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return false;
    const int64_t ia = OrderedBitsOfDouble(a);
    const int64_t ib = OrderedBitsOfDouble(b);
    // The difference of two int64 values always fits an unsigned 64-bit value.
    const uint64_t distance = ia > ib ? static_cast<uint64_t>(ia) - static_cast<uint64_t>(ib)
                                      : static_cast<uint64_t>(ib) - static_cast<uint64_t>(ia);
    return distance <= 5;
}

double NaNAsZero(double v) {
    return std::isnan(v) ? 0.0 : v;
}

} // namespace

double ClampFeedCoordinate(double v) {
    // Infinities end up at the limits, whereas NaN fails both comparisons and passes through to
    // become zero below.
    const double clipped = -kFeedLimit > v ? -kFeedLimit : (kFeedLimit < v ? kFeedLimit : v);
    return NaNAsZero(clipped);
}

void Feed(const Subpath& subpath, ADT::TContourEngine& engine, bool forceClose,
          const GMatrix& matrix) {
    if (subpath.points.empty())
        return;
    const Point start = MapSubpathPoint(matrix, subpath.points.front());
    engine.MoveTo(ClampFeedCoordinate(start.x), ClampFeedCoordinate(start.y));
    for (SegmentIterator it(subpath); !it.AtEnd(); ++it) {
        const SubpathSegment segment = it.Segment();
        const Point end = MapSubpathPoint(matrix, segment.p1);
        if (it.IsCurve()) {
            const Point c1 = MapSubpathPoint(matrix, segment.c1);
            const Point c2 = MapSubpathPoint(matrix, segment.c2);
            engine.CurveTo(ClampFeedCoordinate(c1.x), ClampFeedCoordinate(c1.y),
                           ClampFeedCoordinate(c2.x), ClampFeedCoordinate(c2.y),
                           ClampFeedCoordinate(end.x), ClampFeedCoordinate(end.y));
        } else {
            engine.LineTo(ClampFeedCoordinate(end.x), ClampFeedCoordinate(end.y));
        }
    }
    // An appended closing line has already been fed as an ordinary segment by now, so the engine
    // gets it as well as the close.
    if (forceClose || subpath.closed != Subpath::kOpen)
        engine.CloseContour();
    else
        engine.EndContour();
}

void Feed(const Compound& compound, ADT::TContourEngine& engine, bool forceClose,
          const GMatrix& matrix) {
    for (const SubpathPtr& subpath : compound.subpaths)
        if (subpath)
            Feed(*subpath, engine, forceClose, matrix);
}

void FeedRectangle(ADT::TContourEngine& engine, double x0, double x1, double y0, double y1,
                   bool orientation) {
    engine.SetContourFlag(false);
    if (orientation) {
        engine.MoveTo(x0, y0);
        engine.LineTo(x1, y0);
        engine.LineTo(x1, y1);
        engine.LineTo(x0, y1);
    } else {
        // The same four corners the other way round: for x from 0 to 10 and y from 0 to 5, this
        // starts (0, 5), (10, 5), the branch above (0, 0), (10, 0).
        engine.MoveTo(x0, y1);
        engine.LineTo(x1, y1);
        engine.LineTo(x1, y0);
        engine.LineTo(x0, y0);
    }
    engine.CloseContour();
}

// Five steps are about 1e-15 around 1 but only denormal numbers around 0, so even a tiny shift
// such as 1e-300 is no identity.
bool IsIdentityWithinUlps(const GMatrix& m) {
    return WithinFiveUlps(m.mA, 1.0) && WithinFiveUlps(m.mB, 0.0) && WithinFiveUlps(m.mC, 0.0) &&
           WithinFiveUlps(m.mD, 1.0) && WithinFiveUlps(m.mE, 0.0) && WithinFiveUlps(m.mF, 0.0);
}

SubpathPtr TransformSubpath(const SubpathPtr& subpath, const GMatrix& matrix) {
    // The caller gets the same shared subpath, not a copy.
    if (!subpath || IsIdentityWithinUlps(matrix))
        return subpath;
    if (subpath->points.empty())
        return subpath;
    auto mapped = [&matrix](const Point& p) {
        const Point q = MapSubpathPoint(matrix, p);
        return Point{NaNAsZero(q.x), NaNAsZero(q.y)};
    };
    // Going through the builder recomputes the box, which cannot simply be mapped when the matrix
    // rotates or skews.
    SubpathBuilder builder;
    builder.MoveTo(mapped(subpath->points.front()));
    for (SegmentIterator it(*subpath); !it.AtEnd(); ++it) {
        const SubpathSegment segment = it.Segment();
        if (it.IsCurve())
            builder.CurveTo(mapped(segment.c1), mapped(segment.c2), mapped(segment.p1));
        else
            builder.LineTo(mapped(segment.p1));
    }
    // The source's closing line was replayed above and ends at the mapped start, so Close appends
    // nothing more, and a source of state kClosedByLine comes out as kClosedAtStart.
    return subpath->closed != Subpath::kOpen ? builder.Close() : builder.End();
}

} // namespace YAGL
