/*
 * Keeps a tone curve as a table of cubic segments and converts it to and from text and function
 * objects. Knot edits first look up the run around a point with KnotsAround, then rebuild that run
 * through BuildFunctionSplineCurve or reshape its one segment, and write to the segment table
 * after the result has been accepted. The spline itself comes from SplineControlValues, which
 * solves x and y separately as one-dimensional problems. Points are matched by tolerance, so
 * callers need not pass bit-exact knot coordinates.
 */
#include "graphics/functions/GColorCurve.h"

#include "core/text/GBuffer.h"
#include "core/text/GBufferUtilities.h"
#include "core/text/GToleranceComparator.h"
#include "graphics/functions/GCurveFitter.h"
#include "graphics/functions/GSampledFunction.h"

#include <cmath>

namespace {

constexpr double kTolerance = 1e-10;

bool EqualWithin(double a, double b) {
    return GToleranceComparator(GComparatorBase::kEqual, kTolerance).Compare(a, b);
}

bool SamePoint(const GPointBase<double>& a, const GPointBase<double>& b) {
    return EqualWithin(a.mX, b.mX) && EqualWithin(a.mY, b.mY);
}

// Returns the first knot matching the point, or -1 when the point lies on the run without being
// one of its knots.
int32_t FindKnot(const GTable<GPointBase<double>>& knots, const GPointBase<double>& point) {
    for (int32_t i = 0; i < knots.GetCount(); ++i) {
        if (SamePoint(knots[i], point))
            return i;
    }
    return -1;
}

GPointBase<double> Midpoint(const GPointBase<double>& a, const GPointBase<double>& b) {
    return GPointBase<double>((a.mX + b.mX) / 2, (a.mY + b.mY) / 2);
}

// A single segment's controls follow its moved knot: scaled about the fixed knot where the ends
// span the segment's box, otherwise shifted in proportion to their distance from the fixed knot.
void FollowMove(GCurveSegment& s, const GPointBase<double>& fixed, const GPointBase<double>& from,
                const GPointBase<double>& to) {
    // The segment arrives with its end already moved and its controls still in their old places,
    // which is why from is passed separately. The box is measured once, before either axis
    // changes.
    GPointBase<double>* controls[2] = {&s.control1, &s.control2};
    double xMin = s.start.mX;
    double xMax = s.start.mX;
    double yMin = s.start.mY;
    double yMax = s.start.mY;
    for (const GPointBase<double>* p : {&s.end, &s.control1, &s.control2}) {
        xMin = std::fmin(xMin, p->mX);
        xMax = std::fmax(xMax, p->mX);
        yMin = std::fmin(yMin, p->mY);
        yMax = std::fmax(yMax, p->mY);
    }
    if (EqualWithin(s.start.mX, xMin) && EqualWithin(s.end.mX, xMax)) {
        // Scaling keeps the fixed knot in place: with fixed x 0 and the moved knot going from 1 to
        // 0.5, k is 0.5 and a control at 0.6 lands on 0.3.
        const double k = (to.mX - fixed.mX) / (from.mX - fixed.mX);
        for (GPointBase<double>* c : controls)
            c->mX = k * c->mX + (1 - k) * fixed.mX;
    } else {
        // A control's share of the x shift is its relative height above the fixed knot: with knot
        // heights 0 and 1, a control at height 0.25 takes a quarter of the shift.
        for (GPointBase<double>* c : controls)
            c->mX += std::fabs((c->mY - fixed.mY) / (from.mY - fixed.mY)) * (to.mX - from.mX);
    }
    if (EqualWithin(s.start.mY, yMin) && EqualWithin(s.end.mY, yMax)) {
        const double k = (to.mY - fixed.mY) / (from.mY - fixed.mY);
        for (GPointBase<double>* c : controls)
            c->mY = k * c->mY + (1 - k) * fixed.mY;
    } else {
        for (GPointBase<double>* c : controls)
            c->mY += std::fabs((c->mX - fixed.mX) / (from.mX - fixed.mX)) * (to.mY - from.mY);
    }
}

constexpr uint32_t kColorCurveSamples = 1000;
constexpr double kColorCurveTolerance = 1e-4;

} // namespace

GColorCurve::GColorCurve(const GColorCurve& other) : segments(other.segments) {}

GColorCurve& GColorCurve::operator=(const GColorCurve& other) {
    // The old function belongs to the segments being replaced, so it is dropped. Self-assignment
    // skips this and keeps it.
    if (this != &other) {
        segments = other.segments;
        function = GSmartPtr<GFunction>();
    }
    return *this;
}

GColorCurve GColorCurve::FromText(const GBuffer& text) {
    GTable<GBuffer> pieces;
    text.Split(GBuffer(";"), pieces, false);
    GColorCurve curve;
    // Integer division discards an incomplete last group: 17 numbers give two segments and the
    // last number is ignored.
    const int32_t count = pieces.GetCount() / 8;
    curve.segments.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        double v[8];
        for (int32_t k = 0; k < 8; ++k)
            v[k] = pieces[8 * i + k].ToDouble();
        curve.segments.Append(GCurveSegment(GPointBase<double>(v[0], v[1]),
                                            GPointBase<double>(v[2], v[3]),
                                            GPointBase<double>(v[4], v[5]),
                                            GPointBase<double>(v[6], v[7])));
    }
    return curve;
}

GBuffer GColorCurve::ToText() const {
    GTable<GBuffer> numbers;
    numbers.Reserve(8 * segments.GetCount());
    for (int32_t i = 0; i < segments.GetCount(); ++i) {
        const GCurveSegment& s = segments[i];
        // This order (start, end, first control, second control) must stay the one FromText reads.
        for (double v : {s.start.mX, s.start.mY, s.end.mX, s.end.mY, s.control1.mX,
                         s.control1.mY, s.control2.mX, s.control2.mY})
            numbers.Append(GBuffer(v));
    }
    GBuffer text;
    numbers.Join(GBuffer(";"), text);
    return text;
}

GColorCurve GColorCurve::FromFunction(const GSmartPtr<GFunction>& function) {
    GColorCurve curve;
    if (!function.Get())
        return curve;
    // Holding the source function here lets GetFunction return it instead of sampling the fitted
    // segments.
    curve.function = function;
    GCurveFitter(kColorCurveSamples, kColorCurveTolerance).FitFunction(*function, curve);
    return curve;
}

GSmartPtr<GFunction> GColorCurve::GetFunction() {
    if (!function.Get() && segments.GetCount() > 0) {
        GSampledFunction* sampled = new GSampledFunction();
        // The member takes the new object before sampling, and the raw pointer is just a way to
        // reach it. A failed sampling empties the member again, which is what makes the next call
        // retry.
        function = GSmartPtr<GFunction>(sampled);
        if (!GCurveFitter(kColorCurveSamples, kColorCurveTolerance)
                 .MakeSampledFunction(*this, *sampled))
            function = GSmartPtr<GFunction>();
    }
    return function;
}

bool GColorCurve::IsIdentity() const {
    for (int32_t i = 0; i < segments.GetCount(); ++i) {
        const GCurveSegment& s = segments[i];
        if (!s.IsStraight() || !(s.start.mX == s.start.mY) || !(s.end.mX == s.end.mY))
            return false;
    }
    return true;
}

bool GColorCurve::IsFunction() const {
    for (int32_t i = 0; i < segments.GetCount(); ++i) {
        // The join test looks at x alone, so a vertical step passes: an end at (0.5, 0.2) followed
        // by a start at (0.5, 0.7) is still a function.
        if (i > 0 && !EqualWithin(segments[i - 1].end.mX, segments[i].start.mX))
            return false;
        if (!segments[i].IsMonotonicInX())
            return false;
    }
    return true;
}

void GColorCurve::KnotsAround(const GPointBase<double>& point, int32_t& first, int32_t& last,
                              GTable<GPointBase<double>>& knots) const {
    const int32_t count = segments.GetCount();
    first = 0;
    last = 0;
    bool found = false;
    // Only breaks between runs matter here. Each break at or before the point moves first forward,
    // and the first break beyond it fixes last. With five segments, breaks before segments 2 and 4
    // and a point inside segment 3, first becomes 2 and last 3.
    for (int32_t i = 1; i < count && !found; ++i) {
        if (SamePoint(segments[i].start, segments[i - 1].end))
            continue;
        // This test precedes the one on the next start, and stopping here keeps the point with the
        // earlier run.
        if (SamePoint(segments[i - 1].end, point)) {
            last = i - 1;
            found = true;
        } else if (SamePoint(segments[i].start, point)) {
            first = i;
        } else if (segments[i].start.mX > point.mX) {
            last = i - 1;
            found = true;
        } else {
            first = i;
        }
    }
    // No break closed the run, so it extends to the final segment. For an empty curve this is -1,
    // hence the return before any indexing.
    if (!found)
        last = count - 1;
    if (count == 0)
        return;
    for (int32_t i = first; i <= last; ++i)
        knots.Append(segments[i].start);
    knots.Append(segments[last].end);
}

bool GColorCurve::MoveKnot(const GPointBase<double>& from, const GPointBase<double>& to) {
    const int32_t count = segments.GetCount();
    if (count == 0 || from.mX < segments[0].start.mX || from.mX > segments[count - 1].end.mX)
        return false;
    if (SamePoint(from, to))
        return true;
    int32_t first = 0;
    int32_t last = 0;
    GTable<GPointBase<double>> knots;
    KnotsAround(from, first, last, knots);

    // Two knots mean a run of one segment. The work is done on a copy, so each refusal below
    // leaves the curve as it was.
    if (knots.GetCount() == 2) {
        GCurveSegment s = segments[first];
        const bool atStart = SamePoint(s.start, from);
        const bool atEnd = SamePoint(s.end, from);
        if (!atStart && !atEnd)
            return false;
        // A knot moved onto the x of the other end would leave a segment without width in x.
        if (EqualWithin(atStart ? s.end.mX : s.start.mX, to.mX))
            return false;
        // Straightness has to be read before an end moves, while the controls still match the
        // ends.
        const bool wasStraight = s.IsStraight();
        if (atStart)
            s.start = to;
        else
            s.end = to;
        const GPointBase<double> fixed = atEnd ? s.start : s.end;
        if (wasStraight) {
            s.control1 = s.control2 = Midpoint(s.start, s.end);
        } else {
            FollowMove(s, fixed, from, to);
        }
        // A neighbour must still meet this segment in x, so a knot at an inner join can move
        // vertically but not sideways.
        if (first > 0 && !EqualWithin(segments[first - 1].end.mX, s.start.mX))
            return false;
        if (first < count - 1 && !EqualWithin(segments[first + 1].start.mX, s.end.mX))
            return false;
        // If the carried controls make the segment turn back in x, it falls back to a straight one
        // with both controls at the midpoint.
        if (!s.IsMonotonicInX())
            s.control1 = s.control2 = Midpoint(s.start, s.end);
        segments[first] = s;
        return true;
    }

    const int32_t k = FindKnot(knots, from);
    if (k < 0)
        return false;
    // A run's end knot whose x the neighbouring run shares moves only vertically.
    const bool shared = (k == 0 && first > 0) || (k == knots.GetCount() - 1 && last != count - 1);
    if (shared && !EqualWithin(to.mX, from.mX))
        return false;
    knots[k] = to;
    GColorCurve rebuilt;
    if (!BuildFunctionSplineCurve(knots, rebuilt))
        return false;
    // The knot count has not changed, so the rebuilt run has as many segments as the old one and
    // overwrites it in place.
    for (int32_t i = 0; i < rebuilt.segments.GetCount() && first + i < count; ++i)
        segments[first + i] = rebuilt.segments[i];
    return true;
}

bool GColorCurve::RemoveKnot(const GPointBase<double>& point) {
    const int32_t count = segments.GetCount();
    if (count < 2 || point.mX < segments[0].start.mX || point.mX > segments[count - 1].end.mX)
        return false;
    int32_t first = 0;
    int32_t last = 0;
    GTable<GPointBase<double>> knots;
    KnotsAround(point, first, last, knots);

    if (first > 0 && SamePoint(segments[first].start, point)) {
        // The start of a later run: it joins the previous run.
        GTable<GPointBase<double>> rest(knots.GetElements() + 1, knots.GetCount() - 1);
        knots.RemoveAll();
        int32_t previousLast = 0;
        KnotsAround(segments[first - 1].end, first, previousLast, knots);
        knots.AppendArray(rest.GetElements(), rest.GetCount());
    } else if (last != count - 1 && SamePoint(segments[last].end, point)) {
        // The end of an earlier run: the next run joins it.
        knots.RemoveLast();
        int32_t nextFirst = 0;
        KnotsAround(segments[last + 1].end, nextFirst, last, knots);
    } else {
        const int32_t k = FindKnot(knots, point);
        if (k < 0)
            return false;
        knots.RemoveAt(k);
    }

    GColorCurve rebuilt;
    // Two remaining knots get a straight segment with controls at the thirds of the chord: (0, 0)
    // and (3, 3) give (1, 1) and (2, 2).
    if (knots.GetCount() == 2) {
        const GPointBase<double>& k0 = knots[0];
        const GPointBase<double>& k1 = knots[1];
        rebuilt.segments.Append(GCurveSegment(
            k0, k1, GPointBase<double>(2 * k0.mX / 3 + k1.mX / 3, 2 * k0.mY / 3 + k1.mY / 3),
            GPointBase<double>(k0.mX / 3 + 2 * k1.mX / 3, k0.mY / 3 + 2 * k1.mY / 3)));
    } else if (knots.GetCount() < 2 || !BuildFunctionSplineCurve(knots, rebuilt)) {
        return false;
    }
    // The new table is the segments before the run, the rebuilt ones and those after it. With six
    // segments, first 2 and last 4, two are kept in front and one behind.
    GTable<GCurveSegment> joined;
    joined.Reserve(first + rebuilt.segments.GetCount() + count - last - 1);
    joined.AppendArray(segments.GetElements(), first);
    joined.AppendArray(rebuilt.segments.GetElements(), rebuilt.segments.GetCount());
    joined.AppendArray(segments.GetElements() + last + 1, count - last - 1);
    segments = joined;
    return true;
}

// Each row i of the tridiagonal system reads a * P[i-1] + b * P[i] + c * P[i+1] = r, where P[i] is
// the first control of segment i. The second controls follow from the solved first ones. Knot
// values 0, 1, 0 give the controls (0.5, 1) and (1, 0.5).
void SplineControlValues(const GTable<double>& knots, const GTable<int32_t>& straight,
                         GTable<GPointBase<double>>& out) {
    out.RemoveAll();
    const int32_t n = knots.GetCount() - 1;
    if (n < 1)
        return;
    out.Resize(n);
    GTable<double> a;
    GTable<double> b;
    GTable<double> c;
    GTable<double> r;
    a.Resize(n);
    b.Resize(n);
    c.Resize(n);
    r.Resize(n);
    const double* k = knots.GetElements();
    for (int32_t i = 0; i < n; ++i) {
        // The first row states zero second derivative at the start, and the middle rows equal
        // second derivatives on both sides of a knot.
        if (i == 0) {
            a[i] = 0, b[i] = 2, c[i] = 1, r[i] = k[0] + 2 * k[1];
        } else {
            a[i] = 1, b[i] = 4, c[i] = 1, r[i] = 4 * k[i] + 2 * k[i + 1];
        }
    }
    a[n - 1] = 2, b[n - 1] = 7, c[n - 1] = 0, r[n - 1] = 8 * k[n - 1] + k[n];
    // A listed segment's row is pinned to its chord third, and the next row to the point that
    // continues the chord: values 0 and 3 pin 1 and then 4. Indices must ascend, so that when
    // neighbours are both listed the later segment's own pin replaces the continuation.
    for (int32_t j = 0; j < straight.GetCount(); ++j) {
        const int32_t i = straight[j];
        if (i < 0 || i >= n)
            continue;
        a[i] = 0, b[i] = 1, c[i] = 0, r[i] = (2 * k[i] + k[i + 1]) / 3;
        if (i + 1 < n)
            a[i + 1] = 0, b[i + 1] = 1, c[i + 1] = 0, r[i + 1] = (4 * k[i + 1] - k[i]) / 3;
    }
    // Forward elimination leaves rows of the form P[i] + c * P[i+1] = r, solved from the last row
    // back. No pivoting is needed, because each diagonal outweighs its neighbours and the divisors
    // stay positive.
    c[0] = c[0] / b[0];
    r[0] = r[0] / b[0];
    for (int32_t i = 1; i < n; ++i) {
        const double m = 1 / (b[i] - a[i] * c[i - 1]);
        c[i] = c[i] * m;
        r[i] = (r[i] - a[i] * r[i - 1]) * m;
    }
    out[n - 1].mX = r[n - 1];
    for (int32_t i = n - 2; i >= 0; --i)
        out[i].mX = r[i] - c[i] * out[i + 1].mX;
    // Mirroring the next first control in the shared knot makes the first derivative continuous
    // there. The last segment has no successor and uses the zero second derivative at the end
    // instead.
    for (int32_t i = 0; i < n - 1; ++i)
        out[i].mY = 2 * k[i + 1] - out[i + 1].mX;
    out[n - 1].mY = (k[n] + out[n - 1].mX) / 2;
    // This must follow the mirroring, which misses the chord third when the next segment is listed
    // too: for values 0, 3, 3 with both listed it gives 3, and this step sets 2.
    for (int32_t j = 0; j < straight.GetCount(); ++j) {
        const int32_t i = straight[j];
        if (i >= 0 && i < n)
            out[i].mY = (2 * k[i + 1] + k[i]) / 3;
    }
}

void BuildSplineCurve(const GTable<GPointBase<double>>& knots, GColorCurve& curve,
                      const GTable<int32_t>& straight) {
    curve.segments.RemoveAll();
    const int32_t count = knots.GetCount();
    if (count < 2)
        return;
    GTable<double> xs;
    GTable<double> ys;
    xs.Reserve(count);
    ys.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        xs.Append(knots[i].mX);
        ys.Append(knots[i].mY);
    }
    GTable<GPointBase<double>> px;
    GTable<GPointBase<double>> py;
    SplineControlValues(xs, straight, px);
    SplineControlValues(ys, straight, py);
    curve.segments.Reserve(count - 1);
    for (int32_t i = 0; i + 1 < count; ++i) {
        // In px and py a point is a pair of control values, not a position: mX belongs to the
        // first control and mY to the second, so each real control takes one number from each
        // table.
        curve.segments.Append(GCurveSegment(knots[i], knots[i + 1],
                                            GPointBase<double>(px[i].mX, py[i].mX),
                                            GPointBase<double>(px[i].mY, py[i].mY)));
    }
}

bool BuildFunctionSplineCurve(const GTable<GPointBase<double>>& knots, GColorCurve& curve) {
    BuildSplineCurve(knots, curve, GTable<int32_t>());
    if (curve.IsFunction())
        return true;
    // The offending segments are collected before the rebuild replaces them. Straightening them
    // also changes their neighbours' controls, so the result is tested again.
    GTable<int32_t> straight;
    for (int32_t i = 0; i < curve.segments.GetCount(); ++i) {
        if (!curve.segments[i].IsMonotonicInX())
            straight.Append(i);
    }
    BuildSplineCurve(knots, curve, straight);
    return curve.IsFunction();
}
