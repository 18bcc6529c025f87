/*
 * Turns the graph of a one-input function into cubic segments, and a curve back into a table of
 * samples. FitFunction samples the graph, cuts the samples into runs and gives each to FitPoints,
 * which takes the end tangents for FitRange; that fits a cubic by least squares and either appends
 * it or splits the run in two. AppendCubic writes through mOutputCurve, which is set only while a
 * fit is under way, so one fitter cannot serve two fits at once. MakeSampledFunction goes the
 * other way and needs only the sample count.
 */
#include "graphics/functions/GCurveFitter.h"

#include "core/geometry/GFunction.h"
#include "core/text/GToleranceComparator.h"
#include "graphics/functions/GColorCurve.h"
#include "graphics/functions/GSampledFunction.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Point = GPointBase<double>;

constexpr double kGCurveFitterTolerance = 1e-10;
// Serves both as the slack on the length of a sampling step and as the slack in x near the
// domain's end, so steps much shorter than this cannot be told apart.
constexpr double kStepTolerance = 1e-4;
// The graph of a function on its range is rarely more than a few times longer than the
// diagonal; a pathological one stops here instead of sampling without end.
constexpr int64_t kMaxSamplesPerCount = 64;

bool GCurveFitterEqualWithin(double a, double b, double tolerance = kGCurveFitterTolerance) {
    return GToleranceComparator(GComparatorBase::kEqual, tolerance).Compare(a, b);
}

Point Add(const Point& a, const Point& b) {
    return Point(a.mX + b.mX, a.mY + b.mY);
}
Point Sub(const Point& a, const Point& b) {
    return Point(a.mX - b.mX, a.mY - b.mY);
}
Point Scale(const Point& a, double s) {
    return Point(a.mX * s, a.mY * s);
}
double Dot(const Point& a, const Point& b) {
    return a.mX * b.mX + a.mY * b.mY;
}
double Length(const Point& a) {
    return std::sqrt(Dot(a, a));
}
double Distance(const Point& a, const Point& b) {
    return Length(Sub(a, b));
}

// Keeps the direction of v and changes only its length. A zero vector has no direction and comes
// back as it is, which avoids a division by zero and lets a zero tangent put a control point on
// its end point.
Point ScaleToLength(const Point& v, double length) {
    const double current = Length(v);
    if (current == 0)
        return v;
    return Scale(v, length / current);
}

// The trailing parentheses set the elements to zero; ChordLengthParameters relies on this for its
// first entry, which it never writes.
std::unique_ptr<double[]> NewZeroedDoubles(int32_t count) {
    return std::unique_ptr<double[]>(new double[count > 0 ? count : 1]());
}

// Only the first output counts. On failure the point is left alone, so callers must test the
// result before they use it.
bool EvaluateAt(GFunction& function, double x, Point& point) {
    GTable<double> input{x};
    GTable<double> output;
    function.Evaluate(input, output);
    if (output.GetCount() < 1 || !std::isfinite(output[0]))
        return false;
    point = Point(x, output[0]);
    return true;
}

// De Casteljau's scheme: each round mixes neighbouring points and leaves one fewer, so a cubic
// goes from 4 to 3 to 2 to 1. The work is done on a copy of four points, which limits the degree
// to 3.
Point BezierPointAt(int32_t degree, const Point* points, double t) {
    Point v[4];
    for (int32_t i = 0; i <= degree; ++i)
        v[i] = points[i];
    for (int32_t i = 1; i <= degree; ++i) {
        for (int32_t j = 0; j <= degree - i; ++j)
            v[j] = Add(Scale(v[j], 1 - t), Scale(v[j + 1], t));
    }
    return v[0];
}

std::unique_ptr<double[]> ChordLengthParameters(const Point* p, int32_t first, int32_t last) {
    std::unique_ptr<double[]> u = NewZeroedDoubles(last - first + 1);
    for (int32_t k = 1; k <= last - first; ++k)
        u[k] = u[k - 1] + Distance(p[first + k], p[first + k - 1]);
    const double total = u[last - first];
    for (int32_t k = 1; k <= last - first; ++k)
        u[k] = u[k] / total;
    return u;
}

// With the ends fixed and the controls bound to the tangents, only two lengths are unknown: how
// far each control lies from its end. Setting the derivatives of the summed squared error to zero
// gives two linear equations, whose sums are gathered in the loop.
void LeastSquaresSegment(const Point* p, int32_t first, int32_t last, const double* u,
                         const Point& t1, const Point& t2, Point* cubic) {
    double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
    const Point& pFirst = p[first];
    const Point& pLast = p[last];
    for (int32_t k = 0; k <= last - first; ++k) {
        const double t = u[k];
        const double s = 1 - t;
        const Point a1 = ScaleToLength(t1, 3 * t * s * s);
        const Point a2 = ScaleToLength(t2, 3 * t * t * s);
        // What remains of the sample once the fixed part is taken away. Each end point also
        // carries the weight of its own control, since that control is the end plus an offset; at
        // t = 0.5 both ends weigh 0.125 + 0.375 = 0.5.
        const Point d = Sub(p[first + k], Add(Scale(pFirst, s * s * s + 3 * t * s * s),
                                              Scale(pLast, 3 * t * t * s + t * t * t)));
        c11 += Dot(a1, a1);
        c12 += Dot(a1, a2);
        c22 += Dot(a2, a2);
        x1 += Dot(a1, d);
        x2 += Dot(a2, d);
    }
    double det = c11 * c22 - c12 * c12;
    if (det == 0)
        det = c11 * c22 * 1e-11;
    // Cramer's rule for the two lengths.
    double alphaLeft = (x1 * c22 - x2 * c12) / det;
    double alphaRight = (c11 * x2 - c12 * x1) / det;
    // A negative length would put a control behind its end and make the curve set off against its
    // tangent. Both controls then go a third of the chord away from their ends instead.
    if (alphaLeft < 0 || alphaRight < 0)
        alphaLeft = alphaRight = Distance(pLast, pFirst) / 3;
    cubic[0] = pFirst;
    cubic[1] = Add(pFirst, ScaleToLength(t1, alphaLeft));
    cubic[2] = Add(pLast, ScaleToLength(t2, alphaRight));
    cubic[3] = pLast;
}

// The largest squared distance of an inner point from the cubic, and where; later points win
// ties. Without an inner point that compares, the middle of the range.
double MaxSquaredDeviation(const Point* p, int32_t first, int32_t last, const Point* cubic,
                           const double* u, int32_t& split) {
    double worst = 0;
    split = first + (last - first + 1) / 2;
    for (int32_t i = first + 1; i < last; ++i) {
        const double d = Dot(Sub(BezierPointAt(3, cubic, u[i - first]), p[i]),
                             Sub(BezierPointAt(3, cubic, u[i - first]), p[i]));
        if (d >= worst) {
            worst = d;
            split = i;
        }
    }
    return worst;
}

// At the nearest point of the cubic, the vector from the sample to the curve is perpendicular to
// the curve's direction, so their dot product is zero. This takes one Newton step towards that
// zero; the divisor is the derivative of the dot product.
double NewtonParameterStep(const Point* cubic, const Point& p, double t) {
    const Point q = BezierPointAt(3, cubic, t);
    Point q1[3];
    // The derivative of a cubic Bezier is a quadratic one whose controls are three times the
    // differences of neighbouring controls; the second derivative below follows in the same way
    // with a factor of 2.
    for (int32_t i = 0; i < 3; ++i)
        q1[i] = Scale(Sub(cubic[i + 1], cubic[i]), 3);
    Point q2[2];
    for (int32_t i = 0; i < 2; ++i)
        q2[i] = Scale(Sub(q1[i + 1], q1[i]), 2);
    const Point d1 = BezierPointAt(2, q1, t);
    const Point d2 = Add(Scale(q2[0], 1 - t), Scale(q2[1], t));
    const Point diff = Sub(q, p);
    return t - Dot(diff, d1) / (Dot(d1, d1) + Dot(diff, d2));
}

std::unique_ptr<double[]> RefineParameters(const Point* p, int32_t first, int32_t last,
                                           const Point* cubic, const double* u) {
    std::unique_ptr<double[]> refined = NewZeroedDoubles(last - first + 1);
    for (int32_t k = 0; k <= last - first; ++k)
        refined[k] = NewtonParameterStep(cubic, p[first + k], u[k]);
    return refined;
}

} // namespace

// A stretch of samples still to be fitted, with both indexes inclusive. Both tangents point into
// the stretch: tangent1 forward from the first sample, tangent2 backward from the last.
struct GCurveFitter::Range {
    int32_t first;
    int32_t last;
    Point tangent1;
    Point tangent2;
};

GCurveFitter::GCurveFitter(uint32_t sampleCount, double tolerance)
    : mOutputCurve(nullptr), mIterationLimit(4), mSampleCount(sampleCount), mTolerance(tolerance) {}

// Segments already in the curve stay as they are: c0 marks where the new ones begin, and both
// clean-up loops at the end start from there.
void GCurveFitter::FitFunction(GFunction& function, GColorCurve& curve) {
    const int32_t c0 = curve.segments.GetCount();
    // Two range numbers mean one output with a low and a high bound. Without them there is nothing
    // to cut at, and the whole graph is fitted as one run.
    const bool bounded = function.GetRangeSize() == 2;
    double lo = 0;
    double hi = 1;
    if (bounded) {
        const GTable<double> range = function.GetRange();
        lo = std::fmin(range[0], range[1]);
        hi = std::fmax(range[0], range[1]);
    }
    GTable<Point> p;
    if (!SampleByArcLength(function, p))
        return;
    const int32_t n = p.GetCount();
    mOutputCurve = &curve;
    int32_t start = 0;
    if (bounded) {
        // 0 means on the lower bound, 2 on the upper bound and 1 between them.
        auto stateOf = [lo, hi](double y) {
            return GCurveFitterEqualWithin(y, lo) ? 0 : GCurveFitterEqualWithin(y, hi) ? 2 : 1;
        };
        int32_t state = stateOf(p[0].mY);
        // Samples lie about one step apart along the graph, so with 1000 samples over a domain and
        // range of 0..1 a rise of more than 0.1 between two of them shows a break in the function.
        const double jump = 0.1 * (hi - lo);
        for (int32_t j = 1; j < n; ++j) {
            const double k = p[j - 1].mY;
            const double l = p[j].mY;
            if (std::fabs(k - l) > jump) {
                FitPoints(p.GetElements() + start, j - start, mTolerance);
                // The next run starts at the sample after the jump, so no segment bridges the
                // break. The cuts below start at j - 1 instead, so that both runs share a sample
                // and their segments join.
                start = j;
                state = stateOf(l);
            } else if (state == 0) {
                if (!GCurveFitterEqualWithin(l, lo)) {
                    FitPoints(p.GetElements() + start, j - start, mTolerance);
                    start = j - 1;
                    state = 1;
                }
            } else if (state == 2) {
                if (!GCurveFitterEqualWithin(l, hi)) {
                    FitPoints(p.GetElements() + start, j - start, mTolerance);
                    start = j - 1;
                    state = 1;
                }
            } else if ((GCurveFitterEqualWithin(k, lo) && GCurveFitterEqualWithin(l, lo)) ||
                       (GCurveFitterEqualWithin(k, hi) && GCurveFitterEqualWithin(l, hi))) {
                // Two samples in a row on the same bound are needed to begin a flat run; a curve
                // that merely touches the bound at one sample is not cut there.
                FitPoints(p.GetElements() + start, j - start, mTolerance);
                start = j - 1;
                state = GCurveFitterEqualWithin(l, lo) ? 0 : 2;
            }
        }
    }
    // The last run has no cut after it and is fitted here, unless it holds a single sample.
    if (start != n - 1)
        FitPoints(p.GetElements() + start, n - start, mTolerance);
    mOutputCurve = nullptr;

    GTable<GCurveSegment>& segments = curve.segments;
    // Drops new segments that are almost upright and cannot be part of a function of x. The index
    // stays put after a removal, because the next segment has moved into its place.
    for (int32_t i = c0; i < segments.GetCount();) {
        if (GCurveFitterEqualWithin(segments[i].start.mX, segments[i].end.mX, 0.001) &&
            !segments[i].IsMonotonicInX())
            segments.RemoveAt(i);
        else
            ++i;
    }
    for (int32_t i = c0 + 1; i < segments.GetCount(); ++i) {
        // Closes the gap in x that a jump or a dropped segment leaves: ends at 0.49 and 0.51 both
        // move to 0.50. The y values stay, so a jump remains a step.
        if (std::fabs(segments[i].start.mX - segments[i - 1].end.mX) > kGCurveFitterTolerance) {
            const double mean = (segments[i].start.mX + segments[i - 1].end.mX) / 2;
            segments[i].start.mX = mean;
            segments[i - 1].end.mX = mean;
        }
    }
}

// Samples go into a local table and reach the caller's only at the end, so a failure halfway adds
// nothing.
bool GCurveFitter::SampleByArcLength(GFunction& function, GTable<Point>& points) {
    const GTable<double>& domain = function.GetDomain();
    if (mSampleCount < 2 || domain.GetCount() < 2)
        return false;
    const double d0 = domain[0];
    const double d1 = domain[1];
    if (!std::isfinite(d0) || !std::isfinite(d1))
        return false;
    // The step is the spacing that the samples would have on a flat graph: 5 samples over 0..1
    // give 0.25. A steeper graph is longer and so takes more samples.
    const double a = std::fabs(d1 - d0) / (double(mSampleCount) - 1);
    Point s;
    Point e;
    if (!EvaluateAt(function, d0, s) || !EvaluateAt(function, d1, e))
        return false;
    GTable<Point> samples;
    samples.Append(s);
    Point c = s;
    const int64_t maxSamples = kMaxSamplesPerCount * int64_t(mSampleCount);
    while (samples.GetCount() < maxSamples) {
        double x = c.mX + a;
        double m = a;
        if (x >= d1 - kStepTolerance) {
            // The end lies within one step of the current sample, so walking stops and the end is
            // added after the loop. If the graph still rises or falls too far before the end, the
            // search starts at the end and works back.
            if (a >= Distance(e, c) - kStepTolerance)
                break;
            x = d1;
            m = e.mX - c.mX;
        }
        Point q;
        if (!EvaluateAt(function, x, q))
            return false;
        // Bisection on x until q is one step away from c. On a line of slope 1, the first try at a
        // is too far, so the offset goes to 0.5a, 0.75a, 0.625a and on towards 0.707a. After ten
        // halvings the nearest try is taken as it is, which is how a jump gets across.
        for (int32_t tries = 0; tries < 10; ++tries) {
            const double u = Distance(q, c);
            if (std::fabs(a - u) <= kStepTolerance)
                break;
            m = m / 2;
            x = u > a + kStepTolerance ? x - m : x + m;
            if (!EvaluateAt(function, x, q))
                return false;
        }
        samples.Append(q);
        c = q;
    }
    if (std::fabs(c.mX - e.mX) > kStepTolerance)
        samples.Append(e);
    points.AppendArray(samples.GetElements(), samples.GetCount());
    return true;
}

void GCurveFitter::FitPoints(const Point* points, int32_t count, double tolerance) {
    if (count < 2)
        return;
    // Both tangents are unit vectors pointing inwards, so the second runs from the last point back
    // to the one before it.
    const Point t1 = ScaleToLength(Sub(points[1], points[0]), 1);
    const Point t2 = ScaleToLength(Sub(points[count - 2], points[count - 1]), 1);
    FitRange(points, 0, count - 1, t1, t2, tolerance);
}

// The splits are kept on a stack of their own, left part on top, so that segments are appended
// left to right and a long run of bad splits cannot exhaust the call stack.
void GCurveFitter::FitRange(const Point* p, int32_t first, int32_t last, const Point& tangent1,
                            const Point& tangent2, double tolerance) {
    std::vector<Range> pending{Range{first, last, tangent1, tangent2}};
    while (!pending.empty()) {
        const Range r = pending.back();
        pending.pop_back();
        Point cubic[4];
        // Two samples leave nothing to measure an error against, so the controls go a third of the
        // distance along the tangents. Splitting ends here at the latest.
        if (r.last - r.first == 1) {
            const double d = Distance(p[r.last], p[r.first]) / 3;
            cubic[0] = p[r.first];
            cubic[1] = Add(p[r.first], ScaleToLength(r.tangent1, d));
            cubic[2] = Add(p[r.last], ScaleToLength(r.tangent2, d));
            cubic[3] = p[r.last];
            AppendCubic(cubic);
            continue;
        }
        std::unique_ptr<double[]> u = ChordLengthParameters(p, r.first, r.last);
        LeastSquaresSegment(p, r.first, r.last, u.get(), r.tangent1, r.tangent2, cubic);
        int32_t split = 0;
        double error = MaxSquaredDeviation(p, r.first, r.last, cubic, u.get(), split);
        if (error < tolerance) {
            AppendCubic(cubic);
            continue;
        }
        bool done = false;
        if (error < tolerance * tolerance) {
            for (int32_t round = 0; round < mIterationLimit && !done; ++round) {
                std::unique_ptr<double[]> refined =
                    RefineParameters(p, r.first, r.last, cubic, u.get());
                LeastSquaresSegment(p, r.first, r.last, refined.get(), r.tangent1, r.tangent2,
                                    cubic);
                error = MaxSquaredDeviation(p, r.first, r.last, cubic, refined.get(), split);
                if (error < tolerance) {
                    AppendCubic(cubic);
                    done = true;
                }
                u = std::move(refined);
            }
        }
        if (done)
            continue;
        // The average of the two steps around the split runs backward, from the next sample to the
        // previous one. That suits the end of the left part; the right part starts with its
        // opposite, so both meet in one direction. The split is an inner sample, so both
        // neighbours exist.
        Point center = Scale(Add(Sub(p[split - 1], p[split]), Sub(p[split], p[split + 1])), 0.5);
        const double length = Length(center);
        if (length != 0)
            center = Scale(center, 1 / length);
        pending.push_back(Range{split, r.last, Scale(center, -1), r.tangent2});
        pending.push_back(Range{r.first, split, r.tangent1, center});
    }
}

// The fit holds its points in path order, while a segment takes both ends first and then the
// controls.
void GCurveFitter::AppendCubic(const Point* cubic) {
    if (mOutputCurve)
        mOutputCurve->segments.Append(GCurveSegment(cubic[0], cubic[3], cubic[1], cubic[2]));
}

bool GCurveFitter::MakeSampledFunction(const GColorCurve& curve, GSampledFunction& function) const {
    const GTable<GCurveSegment>& segments = curve.segments;
    const int32_t count = segments.GetCount();
    if (count == 0 || mSampleCount < 2 || !curve.IsFunction())
        return false;
    const double xMin = segments[0].start.mX;
    const double xMax = segments[count - 1].end.mX;
    double low = std::fmin(segments[0].start.mY, segments[count - 1].end.mY);
    double high = std::fmax(segments[0].start.mY, segments[count - 1].end.mY);
    GTable<double> samples;
    int32_t order = 1;
    // A straight line is given exactly by its two ends with linear interpolation, whatever the
    // sample count.
    if (count == 1 && segments[0].IsStraight()) {
        samples.Append(segments[0].start.mY);
        samples.Append(segments[0].end.mY);
    } else {
        order = 3;
        if (mSampleCount > uint32_t(INT32_MAX))
            return false;
        const int32_t n = int32_t(mSampleCount);
        samples.Reserve(n);
        samples.Append(segments[0].start.mY);
        int32_t index = 0;
        // Both ends are taken from the curve itself, and only the samples between them are
        // computed: with n = 5 over 0..1 these are 0.25, 0.5 and 0.75. As x only grows, the
        // segment index never has to go back.
        for (int32_t s = 1; s <= n - 2; ++s) {
            const double x = xMin + s * (xMax - xMin) / (n - 1);
            while (index < count - 1 && segments[index].end.mX < x)
                ++index;
            const GCurveSegment& segment = segments[index];
            // At a joint the stored end value is used, since rounding can put x just outside the
            // segment, where ValueAt refuses it.
            if (GCurveFitterEqualWithin(segment.start.mX, x)) {
                samples.Append(segment.start.mY);
            } else if (GCurveFitterEqualWithin(segment.end.mX, x)) {
                samples.Append(segment.end.mY);
            } else {
                double y = 0;
                if (!segment.ValueAt(x, y))
                    return false;
                if (y < low)
                    low = y;
                else if (y > high)
                    high = y;
                samples.Append(y);
            }
        }
        samples.Append(segments[count - 1].end.mY);
    }
    const GTable<double> range{low, high};
    // Starting from a new object drops any encode and decode tables of earlier use, which the
    // calls below do not set. The caller's function is replaced only now that every sample has
    // been taken.
    function = GSampledFunction();
    function.SetDomain({xMin, xMax});
    function.SetRange(range);
    // The same bounds serve as range and sample range, so stored values decode to themselves.
    function.SetSamples(samples, GTable<int32_t>{samples.GetCount()}, range);
    function.SetOrder(order);
    return true;
}
