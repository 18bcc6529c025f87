/*
 * Finds where two Bezier segments of degree 1 to 3 meet and appends the contacts, as a parameter
 * on each segment and a point, to three parallel lists. Two lines are solved directly. Otherwise
 * one segment becomes an implicit equation, the other is substituted into it, and the roots of the
 * resulting Bernstein polynomial are parameters on the substituted segment; inversion then gives
 * the parameter on the implicit one. When the polynomial vanishes within its error bound, the ends
 * of the segments are matched as pieces of one curve. The implicit step may lower the degree of
 * the power basis in place, and inversion works on that same changed basis.
 */
#include "graphics/geometry/ADTSegmentIntersection.h"

#include "graphics/geometry/ADTBernsteinFixedDegree.h"
#include "graphics/geometry/ADTBezierOperations.h"

#include <algorithm>
#include <cmath>

namespace ADT {

namespace {

// 2 pi / 3, the angle between the three cosines in the three-root case of SolveCubic.
constexpr double kTwoPiThirds = 2.0943951023931953;

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// NaN fails both comparisons and so counts as outside.
bool InUnit(double t) {
    return t >= 0.0 && t <= 1.0;
}

double ADTSegmentIntersectionSquaredDistance(const TDoublePoint& a, const TDoublePoint& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Horner evaluation of the power form; t may lie outside [0, 1], which gives points on the
// extended curve.
TDoublePoint PowerPoint(const TPowerBasis& a, double t) {
    return {a.A[0].x + t * (a.A[1].x + t * (a.A[2].x + t * a.A[3].x)),
            a.A[0].y + t * (a.A[1].y + t * (a.A[2].y + t * a.A[3].y))};
}

// Roots that overflowed are no roots.
int32_t KeepFinite(double* roots, int32_t count) {
    // Compacts in place: the write index never passes the read index, so the order of the
    // surviving roots is kept.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (std::isfinite(roots[i]))
            roots[kept++] = roots[i];
    return kept;
}

// Inverts a curve whose coefficients are all nearly parallel, so that it runs along a line and one
// coordinate is enough. The roots of that coordinate's cubic are then ranked by how close the
// curve comes to q in both coordinates. Returns -1 without a root; other results may also lie
// outside [0, 1], which the caller has to test.
double InvertWithCubic(const TPowerBasis& a, const TDoublePoint& q, double e,
                       const TDoublePoint& d) {
    // The three coefficients sum to the move from t = 0 to t = 1, so the axis with the larger move
    // is solved.
    const bool useX =
        std::fabs(a.A[1].x + a.A[2].x + a.A[3].x) > std::fabs(a.A[1].y + a.A[2].y + a.A[3].y);
    double roots[3];
    const int32_t count = useX ? SolveCubic(d.x, a.A[1].x, a.A[2].x, a.A[3].x, roots)
                               : SolveCubic(d.y, a.A[1].y, a.A[2].y, a.A[3].y, roots);
    double residual[3];
    // Squared distances are raised to at least e * e, so differences below the tolerance cannot
    // decide between roots.
    for (int32_t i = 0; i < count; ++i)
        residual[i] =
            std::max(e * e, ADTSegmentIntersectionSquaredDistance(PowerPoint(a, roots[i]), q));
    if (count == 3) {
        // A root wins outright when its squared distance is over 100 times smaller than both
        // others, which is 10 times in distance.
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t j = (i + 1) % 3, k = (i + 2) % 3;
            if (residual[i] < residual[j] / 100.0 && residual[i] < residual[k] / 100.0)
                return roots[i];
        }
        // Without a clear winner, a clear loser is dropped. With residuals 1, 2 and 500 the third
        // goes, as 500 exceeds both 100 and 200, and the first of the other two inside [0, 1] is
        // taken.
        int32_t dropped = -1;
        for (int32_t i = 0; i < 3 && dropped < 0; ++i) {
            const int32_t j = (i + 1) % 3, k = (i + 2) % 3;
            if (residual[i] > residual[j] * 100.0 && residual[i] > residual[k] * 100.0)
                dropped = i;
        }
        int32_t lastKept = -1;
        for (int32_t i = 0; i < 3; ++i) {
            if (i == dropped)
                continue;
            if (InUnit(roots[i]))
                return roots[i];
            lastKept = i;
        }
        // At most one root was dropped, so lastKept has been set by the time this is reached.
        return roots[lastKept];
    }
    if (count == 2) {
        if (residual[0] < residual[1] / 2.0)
            return roots[0];
        if (residual[1] < residual[0] / 2.0)
            return roots[1];
        // Neither root is twice as good as the other, so being inside the segment decides.
        return InUnit(roots[0]) ? roots[0] : roots[1];
    }
    return count == 1 ? roots[0] : -1.0;
}

} // namespace

// Solves k0 + k1 t + k2 t^2 = 0, constant term first, and returns the number of finite roots
// written. They are not sorted, and a double root is reported twice. An equation with no usable t
// term and no t^2 term gives no roots, even if k0 is zero too.
int32_t SolveQuadratic(double k0, double k1, double k2, double roots[2]) {
    if (!AllFinite({k0, k1, k2}))
        return 0;
    const double discriminant = k1 * k1 - 4.0 * k2 * k0;
    // Written as a negation so that a NaN from overflowing products also ends here.
    if (!(discriminant >= 0.0))
        return 0;
    const double s = std::sqrt(discriminant);
    int32_t count = 0;
    // The textbook formula divides by k2, so it is kept for a k2 that is not negligible by itself
    // or beside k0. For t^2 - 3t + 2 the product k0 * k2 is 2, the discriminant is 1, and the
    // roots come out as 2 and then 1.
    if (std::fabs(k2) > 1e-30 && (std::fabs(k0 * k2) > 1e-4 || std::fabs(k2) > std::fabs(k0))) {
        if (s < 1e-10) {
            roots[0] = roots[1] = -k1 / (2.0 * k2);
        } else {
            roots[0] = (s - k1) / (2.0 * k2);
            roots[1] = (-k1 - s) / (2.0 * k2);
        }
        count = 2;
    } else {
        // The rationalised form divides by k1 + s or k1 - s; taking the larger magnitude avoids
        // cancellation between k1 and s. It also covers the linear case: for 2t - 1, s is 2, the
        // denominator is 4 and the root is 2 / 4 = 0.5.
        const double denominator = std::fabs(s + k1) > std::fabs(k1 - s) ? s + k1 : k1 - s;
        if (std::fabs(denominator) < 1e-30)
            return 0;
        roots[0] = -2.0 * k0 / denominator;
        if (std::fabs(k2) < 1e-30) {
            count = 1;
        } else {
            // The product of the roots is k0 / k2, which gives the second from the first. When the
            // first is practically zero that division fails, and the sum of the roots, -k1 / k2,
            // is the second root itself.
            roots[1] = std::fabs(roots[0] * k2) < 1e-30 ? -k1 / k2 : k0 / (roots[0] * k2);
            count = 2;
        }
    }
    return KeepFinite(roots, count);
}

// Solves k0 + k1 t + k2 t^2 + k3 t^3 = 0 by shifting t by c / 3, which removes the square term and
// leaves x^3 + p x + q = 0. The sign of d then chooses between one real root and three. Roots are
// unsorted and a multiple root is repeated, so callers have to pick for themselves.
int32_t SolveCubic(double k0, double k1, double k2, double k3, double roots[3]) {
    if (!AllFinite({k0, k1, k2, k3}))
        return 0;
    if (std::fabs(k3) < 1e-30)
        return SolveQuadratic(k0, k1, k2, roots);
    const double c = k2 / k3;
    const double linear = k1 / k3;
    const double p = linear - c * c / 3.0;
    const double q = 2.0 * c * c * c / 27.0 - linear * c / 3.0 + k0 / k3;
    const double d = p * p * p / 27.0 + q * q / 4.0;
    const double shift = c / 3.0;
    int32_t count = 0;
    // D of a monic cubic scales with the sixth power of the root spread, so a small absolute D
    // alone would merge three well-separated close roots into a double root.
    const double scale = std::max(std::fabs(p * p * p) / 27.0, q * q / 4.0);
    if (std::fabs(d) < 1e-5 && std::fabs(d) <= 1e-12 * scale) {
        // With d at zero the shifted cubic has a simple root 2u and a double root -u; a triple
        // root is the case u = 0.
        const double u = std::cbrt(-q / 2.0);
        roots[0] = 2.0 * u - shift;
        roots[1] = roots[2] = -u - shift;
        count = 3;
    } else if (d > 0.0) {
        // A positive d means one real root, given by Cardano's formula as a sum of two cube roots.
        const double root = std::sqrt(d);
        roots[0] = std::cbrt(root - q / 2.0) + std::cbrt(-q / 2.0 - root) - shift;
        count = 1;
    } else {
        // Here d is negative, which needs a negative p, so r is positive and its powers are real.
        const double r = -p / 3.0;
        // Rounding can push the quotient just beyond [-1, 1], where acos gives NaN.
        const double cosine = std::clamp(q / (2.0 * std::pow(r, 1.5)), -1.0, 1.0);
        const double phi = std::acos(cosine);
        const double m = -2.0 * std::sqrt(r);
        // Three real roots by the trigonometric form. For t^3 - t, r is 1/3, phi is pi / 2 and m
        // is about -1.155, which gives -1, 1 and 0 in that order.
        roots[0] = m * std::cos(phi / 3.0) - shift;
        roots[1] = m * std::cos(phi / 3.0 + kTwoPiThirds) - shift;
        roots[2] = m * std::cos(kTwoPiThirds - phi / 3.0) - shift;
        count = 3;
    }
    return KeepFinite(roots, count);
}

// Finds the parameter at which the curve passes through q, where q is expected to lie on or near
// it. Powers of t are eliminated by cross products, since crossing the curve equation with one
// coefficient vector removes that vector's term. The result is not clamped: -1 stands for no
// answer, and other values outside [0, 1] refer to the extended curve. Callers therefore test the
// range and, where it matters, evaluate the curve to confirm.
double InvertParameter(const TPowerBasis& a, const TDoublePoint& q, double e) {
    const TDoublePoint* A = a.A;
    if (!AllFinite({A[0].x, A[0].y, A[1].x, A[1].y, A[2].x, A[2].y, A[3].x, A[3].y, q.x, q.y, e}))
        return -1.0;
    // The curve equation becomes d + A1 t + A2 t^2 + A3 t^3 = 0, with q moved into the constant
    // term.
    const TDoublePoint d{A[0].x - q.x, A[0].y - q.y};
    const double o = A[1].y * A[2].x - A[1].x * A[2].y;
    const double u = A[2].x * d.y - A[2].y * d.x;

    // Terms below e on both axes count as missing, so a cubic may be handled as a quadratic, a
    // line or a point.
    if (std::fabs(A[3].x) < e && std::fabs(A[3].y) < e) {
        if (std::fabs(A[2].x) < e && std::fabs(A[2].y) < e) {
            // The curve has shrunk to a point: parameter 0 if q is within e of it.
            if (std::fabs(A[1].x) < e && std::fabs(A[1].y) < e)
                return d.x * d.x + d.y * d.y < e * e ? 0.0 : -1.0;
            return std::fabs(A[1].x) > std::fabs(A[1].y) ? -d.x / A[1].x : -d.y / A[1].y;
        }
        // Crossing the quadratic with A2 leaves u + o t = 0. That works as long as A1 and A2 are
        // not nearly parallel, which is what the bound on o checks.
        if (std::fabs(o) >=
            (std::fabs(A[2].x) + std::fabs(A[2].y) + std::fabs(A[1].x) + std::fabs(A[1].y)) * e)
            return -u / o;
        // A1 and A2 are nearly parallel, so the curve doubles along a line and one coordinate is
        // solved, the one with the larger move from start to end.
        const bool useX = std::fabs(A[1].x + A[2].x) > std::fabs(A[1].y + A[2].y);
        double roots[2];
        const int32_t count = useX ? SolveQuadratic(d.x, A[1].x, A[2].x, roots)
                                   : SolveQuadratic(d.y, A[1].y, A[2].y, roots);
        if (count == 0)
            return -1.0;
        if (count == 1)
            return roots[0];
        const double d1 = ADTSegmentIntersectionSquaredDistance(PowerPoint(a, roots[0]), q);
        const double d2 = ADTSegmentIntersectionSquaredDistance(PowerPoint(a, roots[1]), q);
        // A root whose squared distance is more than twice as small wins; in a near tie the first
        // is taken if inside [0, 1], else the second.
        if (d2 > 2.0 * d1 || (!(d1 > 2.0 * d2) && InUnit(roots[0])))
            return roots[0];
        return roots[1];
    }

    // Crossing with A3 gives g + c t + b t^2 = 0. Crossing with A2 gives u + o t - b t^3 = 0, and
    // replacing b t^3 through the first equation turns it into u + o2 t + c t^2 = 0. The wanted t
    // solves both quadratics.
    const double c = A[1].y * A[3].x - A[1].x * A[3].y;
    const double b = A[2].y * A[3].x - A[2].x * A[3].y;
    const double g = A[3].x * d.y - A[3].y * d.x;
    const double o2 = o + g;
    // With c * c positive and b * o2 negative, c * c - b * o2 cannot vanish, so the quadratics are
    // not proportional and the direct quotient at the end is used. Otherwise they may coincide, as
    // at a double point of the curve, where two parameters fit the same q; then both are solved
    // and their roots matched.
    if (!(c * c > 0.0 && b * o2 < 0.0)) {
        const bool bSmall =
            std::fabs(b) <
            (std::fabs(A[3].x) + std::fabs(A[3].y) + std::fabs(A[2].x) + std::fabs(A[2].y)) * e;
        const bool cSmall =
            std::fabs(c) <
            (std::fabs(A[3].x) + std::fabs(A[3].y) + std::fabs(A[1].x) + std::fabs(A[1].y)) * e;
        // A1 and A2 are both nearly parallel to A3, so the cross products carry no information and
        // one coordinate has to decide.
        if (bSmall && cSmall)
            return InvertWithCubic(a, q, e, d);
        double first[2];
        const int32_t firstCount = SolveQuadratic(g, c, b, first);
        if (firstCount == 1)
            return first[0];
        if (firstCount == 2) {
            double second[2];
            const int32_t secondCount = SolveQuadratic(u, o2, c, second);
            if (secondCount == 1)
                return second[0];
            if (secondCount == 2) {
                // Takes the closest pair, one root from each quadratic, as two estimates of the
                // same parameter. On a tie the earlier pair stays.
                int32_t bi = 0, bj = 0;
                double best = std::fabs(first[0] - second[0]);
                for (int32_t i = 0; i < 2; ++i)
                    for (int32_t j = 0; j < 2; ++j)
                        if (std::fabs(first[i] - second[j]) < best) {
                            best = std::fabs(first[i] - second[j]);
                            bi = i;
                            bj = j;
                        }
                const double mean = (first[bi] + second[bj]) / 2.0;
                // Averaging may push a result just past an end although one estimate was inside.
                // Estimates 0.001 and -0.003 average to -0.001, which is returned as 0.
                const bool oneInside = InUnit(first[bi]) || InUnit(second[bj]);
                if (oneInside && mean < 0.0)
                    return 0.0;
                if (oneInside && mean > 1.0)
                    return 1.0;
                return mean;
            }
        }
    }
    // Eliminating the constant terms of the two quadratics and dividing by t leaves bigC * t =
    // smallC.
    const double bigC = g * c - b * u;
    const double smallC = c * u - g * o2;
    // The divisor is too small to trust. The answer is 0 if the quotient would still have fallen
    // within [0, 1], and -1 otherwise.
    if (std::fabs(bigC) < e * e * e * e)
        return std::fabs(bigC) >= std::fabs(smallC) && bigC * smallC >= 0.0 ? 0.0 : -1.0;
    return smallC / bigC;
}

} // namespace ADT

namespace ADT {

namespace {

// One meeting point, with its parameter on the first segment in a and on the second in b.
struct TContact {
    double a = 0.0;
    double b = 0.0;
    TDoublePoint point;
};

// Compares per axis, so the region is a square of half-width tolerance and not a circle; the
// border counts as near.
bool Near(const TDoublePoint& p, const TDoublePoint& q, double tolerance) {
    return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
}

const TDoublePoint& First(const TBezierSegment& s) {
    return s.ControlPoints[0];
}
// The clamp keeps the index within the four control points whatever the degree says. The reference
// points into the segment and lives only as long as it does.
const TDoublePoint& Last(const TBezierSegment& s) {
    return s.ControlPoints[std::clamp(s.Degree, 0, 3)];
}

double CrossOf(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x * b.y - a.y * b.x;
}
TDoublePoint Sub(const TDoublePoint& a, const TDoublePoint& b) {
    return {a.x - b.x, a.y - b.y};
}
double Length2(const TDoublePoint& v) {
    return v.x * v.x + v.y * v.y;
}
bool Unit(double t) {
    return t >= 0.0 && t <= 1.0;
}

// The three lists run in parallel: index i in each describes the same contact, so they have to
// grow together.
void Append(TIntersections& out, const TContact& c) {
    out.ParametersA.push_back(c.a);
    out.ParametersB.push_back(c.b);
    out.Points.push_back(c.point);
}

void Insert(TIntersections& out, size_t at, const TContact& c) {
    out.ParametersA.insert(out.ParametersA.begin() + std::ptrdiff_t(at), c.a);
    out.ParametersB.insert(out.ParametersB.begin() + std::ptrdiff_t(at), c.b);
    out.Points.insert(out.Points.begin() + std::ptrdiff_t(at), c.point);
}

// Checks the stored control points regardless of the degree, so a non-finite value in an unused
// one also rejects the segment.
bool IsFiniteSegment(const TBezierSegment& s) {
    if (!std::isfinite(s.Tolerance))
        return false;
    for (const TDoublePoint& p : s.ControlPoints)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

// Finds the shared stretch of two lines already known to be collinear; ProjectOnLine does not
// check that. Contacts come from coinciding ends first, then from ends lying inside the other
// line. For a from (0,0) to (4,0) and b from (2,0) to (6,0), b's start gives (0.5, 0) and a's end
// gives (1, 0.5). Two contacts return -1 for an overlap; otherwise the count is returned.
int32_t IntersectCollinearLines(const TBezierSegment& a, const TBezierSegment& b,
                                TIntersections& out, double tol) {
    const TDoublePoint &p0 = First(a), &p1 = Last(a), &q0 = First(b), &q1 = Last(b);
    TContact contacts[2];
    int32_t count = 0;
    bool usedP0 = false, usedP1 = false, usedQ0 = false, usedQ1 = false;
    // Marks the ends a contact uses up, so a shared corner is not found again by projection. There
    // is room for two contacts, hence the count tests before the calls.
    auto add = [&](double ta, double tb, const TDoublePoint& p, bool& e1, bool* e2) {
        contacts[count++] = {ta, tb, p};
        e1 = true;
        if (e2 != nullptr)
            *e2 = true;
    };
    if (Near(p0, q0, tol))
        add(0.0, 0.0, p0, usedP0, &usedQ0);
    if (count < 2 && !usedP1 && !usedQ1 && Near(p1, q1, tol))
        add(1.0, 1.0, p1, usedP1, &usedQ1);
    // Opposite directions are tried only when no equal ends met, since one matched pair already
    // fixes how the lines run.
    if (count == 0) {
        if (Near(p0, q1, tol))
            add(0.0, 1.0, p0, usedP0, &usedQ1);
        if (count < 2 && !usedP1 && !usedQ0 && Near(p1, q0, tol))
            add(1.0, 0.0, p1, usedP1, &usedQ0);
    }
    if (count < 2 && !usedQ0) {
        const double t = ProjectOnLine(a, q0, tol);
        if (Unit(t))
            add(t, 0.0, q0, usedQ0, nullptr);
    }
    if (count < 2 && !usedQ1) {
        const double t = ProjectOnLine(a, q1, tol);
        if (Unit(t))
            add(t, 1.0, q1, usedQ1, nullptr);
    }
    if (count < 2 && !usedP0) {
        const double s = ProjectOnLine(b, p0, tol);
        if (Unit(s))
            add(0.0, s, p0, usedP0, nullptr);
    }
    if (count < 2 && !usedP1) {
        const double s = ProjectOnLine(b, p1, tol);
        if (Unit(s))
            add(1.0, s, p1, usedP1, nullptr);
    }
    // Contacts are delivered in order of the parameter on a.
    if (count == 2 && contacts[1].a < contacts[0].a)
        std::swap(contacts[0], contacts[1]);
    for (int32_t i = 0; i < count; ++i) {
        SnapToEnds(contacts[i].point, contacts[i].a, contacts[i].b, a, b, tol);
        Append(out, contacts[i]);
    }
    return count == 2 ? -1 : count;
}

// The crossing of a cubic's loop with itself, as the parameter on the curve of the basis.
bool LoopParameter(const TPowerBasis& p, double& parameter) {
    const TDoublePoint* A = p.A;
    const double d = A[2].y * A[3].x - A[2].x * A[3].y;
    // If the curve passes the double point at t1 and t2, subtracting both equations and dividing
    // by t1 - t2 leaves A1 + A2 (t1 + t2) + A3 (t1^2 + t1 t2 + t2^2) = 0. Crossing with A3 removes
    // the last term and gives s, half the sum of t1 and t2.
    const double s = -(A[1].y * A[3].x - A[1].x * A[3].y) / (2.0 * d);
    // With t1 and t2 as s minus and plus the root of l, the bracket after A3 equals 3 s^2 + l,
    // which is solved for l on the axis where A3 is larger.
    const double l = std::fabs(A[3].x) > std::fabs(A[3].y)
                         ? (-3.0 * A[3].x * s * s - 2.0 * A[2].x * s - A[1].x) / A[3].x
                         : (-3.0 * A[3].y * s * s - 2.0 * A[2].y * s - A[1].y) / A[3].y;
    // A negative l means no real crossing; the negated test also catches NaN from a zero divisor.
    if (!(l >= 0.0))
        return false;
    // The earlier passage is preferred. The later one is not range-checked here, so the caller has
    // to do it.
    parameter = s - std::sqrt(l);
    if (!Unit(parameter))
        parameter = s + std::sqrt(l);
    return true;
}

// LoopParameter divides by the cubic coefficient and by its cross product with the quadratic one,
// so both must stand clear of the tolerance.
bool HasLoopTerms(const TPowerBasis& p, double tol) {
    const TDoublePoint* A = p.A;
    if (!(std::fabs(A[3].x) >= tol || std::fabs(A[3].y) >= tol))
        return false;
    const double d = A[2].y * A[3].x - A[2].x * A[3].y;
    return std::fabs(d) >=
           (std::fabs(A[2].x) + std::fabs(A[2].y) + std::fabs(A[3].x) + std::fabs(A[3].y)) * tol;
}

// A Bezier curve stays within the hull of its control points, so this box encloses the curve
// though it need not be tight.
void ControlBox(const TBezierSegment& s, double& x0, double& y0, double& x1, double& y1) {
    x0 = x1 = s.ControlPoints[0].x;
    y0 = y1 = s.ControlPoints[0].y;
    for (int32_t i = 1; i <= std::clamp(s.Degree, 0, 3); ++i) {
        x0 = std::min(x0, s.ControlPoints[i].x);
        x1 = std::max(x1, s.ControlPoints[i].x);
        y0 = std::min(y0, s.ControlPoints[i].y);
        y1 = std::max(y1, s.ControlPoints[i].y);
    }
}

// Treats a and b as pieces of one curve and finds the ends of their common part. Returns -1 for an
// overlap with two contacts, 0 to 2 for separate contacts, and -10 when an end turns out not to
// lie on the other curve. On -10 nothing has been appended, so the caller can go on with ordinary
// roots.
int32_t IntersectCoincidentCurves(const TBezierSegment& a, const TBezierSegment& b,
                                  TIntersections& out, double tol) {
    const TPowerBasis pa = a.PowerBasis();
    const TPowerBasis pb = b.PowerBasis();
    const TDoublePoint &a0 = First(a), &a1 = Last(a), &b0 = First(b), &b1 = Last(b);
    TContact contacts[2];
    int32_t count = 0;
    bool usedA0 = false, usedA1 = false, usedB0 = false, usedB1 = false;
    auto add = [&](const TContact& c, bool& e1, bool* e2) {
        contacts[count++] = c;
        e1 = true;
        if (e2 != nullptr)
            *e2 = true;
    };
    if (Near(a0, b0, tol))
        add({0.0, 0.0, a0}, usedA0, &usedB0);
    if (count < 2 && !usedA1 && !usedB1 && Near(a1, b1, tol))
        add({1.0, 1.0, a1}, usedA1, &usedB1);
    if (count == 0) {
        if (Near(a0, b1, tol))
            add({0.0, 1.0, a0}, usedA0, &usedB1);
        if (count < 2 && !usedA1 && !usedB0 && Near(a1, b0, tol))
            add({1.0, 0.0, a1}, usedA1, &usedB0);
    }
    // Where each end lies on the other curve; kept for the verification without contacts.
    double onA[2] = {-1.0, -1.0};
    double onB[2] = {-1.0, -1.0};
    const TDoublePoint* bEnds[2] = {&b0, &b1};
    bool* bUsed[2] = {&usedB0, &usedB1};
    // Looks for b's ends inside a. The inverted parameter is kept even when outside [0, 1],
    // because the check without contacts evaluates the extended curve there.
    for (int32_t k = 0; k < 2; ++k) {
        if (count >= 2 || *bUsed[k])
            continue;
        double s = InvertParameter(pa, *bEnds[k], tol);
        onA[k] = s;
        if (!Unit(s))
            continue;
        const TDoublePoint at = a.Evaluate(s);
        // An in-range parameter whose point misses the end disproves that the curves coincide.
        if (!Near(at, *bEnds[k], tol))
            return -10;
        TDoublePoint point = *bEnds[k];
        // Pulling the contact onto an end of a gives exact parameters 0 or 1 instead of values a
        // rounding error away.
        if (Near(at, a0, tol)) {
            s = 0.0;
            point = a0;
        } else if (Near(at, a1, tol)) {
            s = 1.0;
            point = a1;
        }
        add({s, double(k), point}, *bUsed[k], nullptr);
    }
    const TDoublePoint* aEnds[2] = {&a0, &a1};
    bool* aUsed[2] = {&usedA0, &usedA1};
    for (int32_t k = 0; k < 2; ++k) {
        if (count >= 2 || *aUsed[k])
            continue;
        const double s = InvertParameter(pb, *aEnds[k], tol);
        onB[k] = s;
        if (!Unit(s))
            continue;
        if (!Near(b.Evaluate(s), *aEnds[k], tol))
            return -10;
        add({double(k), s, *aEnds[k]}, *aUsed[k], nullptr);
    }
    if (count == 2) {
        // Here the order follows the parameter on b, unlike the collinear lines.
        if (contacts[1].b < contacts[0].b)
            std::swap(contacts[0], contacts[1]);
        for (TContact& c : contacts) {
            SnapToEnds(c.point, c.a, c.b, a, b, tol);
            Append(out, c);
        }
        return -1;
    }

    // Two pieces of one cubic can also meet at its double point.
    bool loop = false;
    TContact crossing;
    double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    ControlBox(a, ax0, ay0, ax1, ay1);
    ControlBox(b, bx0, by0, bx1, by1);
    const bool overlap = ax0 <= bx1 && bx0 <= ax1 && ay0 <= by1 && by0 <= ay1;
    // Each piece may hold a different passage through the double point, so they can cross there
    // without sharing a stretch. Disjoint control boxes rule that out cheaply.
    if (b.Degree == 3 && HasLoopTerms(pa, tol) && HasLoopTerms(pb, tol) && overlap) {
        double l = 0.0, h = 0.0;
        if (LoopParameter(pa, l) && Unit(l) && LoopParameter(pb, h)) {
            const TDoublePoint atA = a.Evaluate(l);
            const TDoublePoint atB = b.Evaluate(h);
            if (Near(atA, atB, tol)) {
                crossing = {l, h, {(atA.x + atB.x) / 2.0, (atA.y + atB.y) / 2.0}};
                SnapToEnds(crossing.point, crossing.a, crossing.b, a, b, tol);
                // The parameter on a was checked before; the one on b is checked here, after
                // snapping may have moved it to 0 or 1.
                loop = Unit(crossing.b);
            }
        }
    }
    if (count == 0) {
        if (loop) {
            Append(out, crossing);
            return 1;
        }
        // With no contacts no end was skipped above, so the four stored parameters are filled in.
        // Each end must lie on the other's extended curve; then the pieces are disjoint and the
        // result is 0, otherwise they were not coincident.
        if (!Near(a.Evaluate(onA[0]), b0, tol) || !Near(a.Evaluate(onA[1]), b1, tol) ||
            !Near(b.Evaluate(onB[0]), a0, tol))
            return -10;
        return Near(b.Evaluate(onB[1]), a1, tol) ? 0 : -10;
    }
    SnapToEnds(contacts[0].point, contacts[0].a, contacts[0].b, a, b, tol);
    if (!loop) {
        Append(out, contacts[0]);
        return 1;
    }
    // Keeps the two separate contacts in order of the parameter on b.
    if (crossing.b < contacts[0].b) {
        Append(out, crossing);
        Append(out, contacts[0]);
    } else {
        Append(out, contacts[0]);
        Append(out, crossing);
    }
    return 2;
}

using TPoly = TBernsteinPolynomial;

TPoly ScaledCopy(TPoly p, double s) {
    p.ScaleBy(s);
    return p;
}

// Moves the curve so that the implicit curve's start becomes the origin, which lets the equations
// work without a constant vector. Control points above the degree keep their old values.
TBezierSegment Shifted(const TBezierSegment& s, const TDoublePoint& by) {
    TBezierSegment r = s;
    for (int32_t i = 0; i <= std::clamp(s.Degree, 0, 3); ++i)
        r.ControlPoints[i] = Sub(s.ControlPoints[i], by);
    return r;
}

// Both switches are plain process-wide bools, not atomics, so they should change only while no
// other thread is intersecting curves.
bool sCubicEquationsInOnePass = true;
bool sCubicEquationsInPairs = true;

// The zeroing of CancelsAgainst two coefficients at a time: |p| < 1e-6 |reference| as a mask
// of the lanes, which are cleared to +0.0, the zero the scalar store writes.
template <int32_t N>
void ZeroSmallPairs(double* p, const double* reference) {
    // All bits except the sign bit: masking with it gives the magnitude of both lanes without a
    // branch.
    const TMaskPair magnitude = {INT64_MAX, INT64_MAX};
    const TDoublePair factor = {1e-6, 1e-6};
#pragma GCC unroll 7
    for (int32_t i = 0; i + 1 <= N; i += 2) {
        const TMaskPair x = (TMaskPair)LoadPair(p + i);
        const TDoublePair size = (TDoublePair)(x & magnitude);
        const TDoublePair bound =
            factor * (TDoublePair)((TMaskPair)LoadPair(reference + i) & magnitude);
        // The comparison fills a lane with ones where it holds, so the inverted mask clears just
        // those lanes. A NaN compares false and stays.
        const TMaskPair small = (TMaskPair)(size < bound);
        StorePair(p + i, (TDoublePair)(x & ~small));
    }
    // An even degree has an odd number of coefficients. For N = 6 the pairs cover 0 to 5 and index
    // 6 is handled here; for N = 3 nothing is left over.
    if (N % 2 == 0 && std::fabs(p[N]) < 1e-6 * std::fabs(reference[N]))
        p[N] = 0.0;
}

// The cancellation test of a polynomial of degree N against its reference: small coefficients
// become zeros, and true when every one is small (the polynomial then cancels to zero).
template <int32_t N>
bool CancelsAgainst(double* p, const double* reference) {
    // Zeroing below 1e-6 happens even if the final answer is false. For p = {1e-8, 0.5} against
    // {1, 1}, the first becomes 0 and the second, above 0.001, makes the result false.
    if (sCubicEquationsInPairs) {
        ZeroSmallPairs<N>(p, reference);
    } else {
        for (int32_t i = 0; i <= N; ++i)
            if (std::fabs(p[i]) < 1e-6 * std::fabs(reference[i]))
                p[i] = 0.0;
    }
    // The comparison includes equality so that a zero coefficient against a zero reference counts
    // as small, while NaN does not.
    for (int32_t i = 0; i <= N; ++i)
        if (!(std::fabs(p[i]) <= 0.001 * std::fabs(reference[i])))
            return false;
    return true;
}

// r - b in r, both of degree N, the bounds added; with test set, whether it cancels against the
// sum r + b.
template <int32_t N>
bool DifferenceInto(double* r, double& bound, const double* b, double bBound, bool test) {
    // The sum shows how large the operands were, and the difference is judged against it. With r =
    // 1.0000001 and b = 1 the difference 1e-7 is below 1e-6 times 2, so it is taken as rounding
    // noise.
    double sum[N + 1];
    int32_t i = 0;
    if (sCubicEquationsInPairs) {
        const TDoublePair minusOne = {-1.0, -1.0};
#pragma GCC unroll 7
        for (; i + 1 <= N; i += 2) {
            const TDoublePair x = LoadPair(r + i), y = LoadPair(b + i);
            StorePair(sum + i, x + y);
            StorePair(r + i, x + minusOne * y);
        }
    }
    // Picks up where the pairs stopped, or does the whole range when they are off.
    for (; i <= N; ++i) {
        const double x = r[i];
        sum[i] = x;
        sum[i] += 1.0 * b[i];
        r[i] = x;
        r[i] += -1.0 * b[i];
    }
    bound += bBound;
    // Without the test the small coefficients are left in r unchanged.
    return test && CancelsAgainst<N>(r, sum);
}

// The product of FixedProductInto, two terms at a time where the pairs are on.
template <int32_t M, int32_t N>
double ProductInto(const double* a, double ea, const double* b, double eb, double* r) {
    return sCubicEquationsInPairs ? FixedProductPairsInto<M, N>(a, ea, b, eb, r)
                                  : FixedProductInto<M, N>(a, ea, b, eb, r);
}

// The cross product of the cubic a with v as a polynomial with its bound; with test set, whether
// it cancels against the dot product (a parallel to v).
bool CrossInto(const TBezierSegment& a, const TDoublePoint& v, double vErr, bool test, double* r,
               double& bound) {
    // The control points carry an error of up to the segment's tolerance and v one of vErr. The
    // bound collects, for both products, value times error on either side plus error times error.
    const double e = a.Tolerance;
    double maxX = 0.0, maxY = 0.0;
    for (int32_t i = 0; i <= 3; ++i) {
        maxX = std::max(maxX, std::fabs(a.ControlPoints[i].x));
        maxY = std::max(maxY, std::fabs(a.ControlPoints[i].y));
    }
    for (int32_t i = 0; i <= 3; ++i) {
        const double xv = a.ControlPoints[i].x * v.y;
        const double yv = a.ControlPoints[i].y * v.x;
        r[i] = xv;
        r[i] += -1.0 * yv;
    }
    bound = maxX * vErr + std::fabs(v.y) * e + e * vErr;
    bound += maxY * vErr + std::fabs(v.x) * e + e * vErr;
    if (!test)
        return false;
    // For parallel vectors the cross product vanishes while the dot product does not, which makes
    // the dot product a measure of the size of the operands.
    double dot[4];
    for (int32_t i = 0; i <= 3; ++i) {
        const double xv = a.ControlPoints[i].x * v.x;
        const double yv = a.ControlPoints[i].y * v.y;
        dot[i] = xv;
        dot[i] += 1.0 * yv;
    }
    return CancelsAgainst<3>(r, dot);
}

// CubicEquation for a cubic substituted, with every term made in place: the same products,
// raises, differences and bounds in the same order as the polynomial operations make them, with
// no polynomial of its own for each. False when a test fired: the cancelled term becomes a zero
// of degree 0, so the general path makes that pass.
bool CubicEquationInOnePass(const TPowerBasis& p, double e, const TBezierSegment& shifted,
                            bool parallelTests, bool middleTests, bool lastTest, TPoly& f) {
    const TDoublePoint* A = p.A;
    double l1[4], l2[4], l3[4];
    double b1 = 0, b2 = 0, b3 = 0;
    // The short circuit stops at the first fired test; the remaining work would be thrown away, as
    // the general path starts afresh.
    if (CrossInto(shifted, A[1], e, parallelTests, l1, b1) ||
        CrossInto(shifted, A[2], e, parallelTests, l2, b2) ||
        CrossInto(shifted, A[3], e, parallelTests, l3, b3))
        return false;
    // The result is the determinant of the symmetric matrix with rows (c32, c31, l3), (c31, l3 +
    // c21, l2) and (l3, l2, l1), expanded along the first row. The first two rows are the
    // quadratics that InvertParameter solves. It vanishes where the substituted point lies on the
    // implicit cubic.
    const double c21 = CrossOf(A[2], A[1]);
    const double c31 = CrossOf(A[3], A[1]);
    const double c32 = CrossOf(A[3], A[2]);
    double big[4];
    // The Bernstein basis sums to one, so adding a constant to the polynomial means adding it to
    // each coefficient. The constant leaves the error bound at b3.
    for (int32_t i = 0; i <= 3; ++i) {
        big[i] = l3[i];
        big[i] += c21;
    }
    // e1 = (l3 + c21) l1 - l2 l2.
    double e1[7] = {}, square[7] = {};
    double be1 = ProductInto<3, 3>(big, b3, l1, b1, e1);
    const double bSquare = ProductInto<3, 3>(l2, b2, l2, b2, square);
    if (DifferenceInto<6>(e1, be1, square, bSquare, middleTests))
        return false;
    // e2 = c31 l1 - l2 l3 and e3 = c31 l2 - l3 (l3 + c21), the scaled cubics raised.
    double scaled[4];
    // The scaled cubic has to be raised from degree 3 to 6 before it can be subtracted coefficient
    // by coefficient from the product.
    for (int32_t i = 0; i <= 3; ++i)
        scaled[i] = l1[i] * c31;
    double e2[7], product[7] = {};
    FixedRaiseInto<3, 3>(scaled, e2);
    double be2 = b1 * std::fabs(c31);
    double bProduct = ProductInto<3, 3>(l2, b2, l3, b3, product);
    if (DifferenceInto<6>(e2, be2, product, bProduct, middleTests))
        return false;
    for (int32_t i = 0; i <= 3; ++i)
        scaled[i] = l2[i] * c31;
    double e3[7];
    // The buffer still holds l2 l3 from the previous step; product buffers here start from zero.
    std::fill(product, product + 7, 0.0);
    FixedRaiseInto<3, 3>(scaled, e3);
    double be3 = b2 * std::fabs(c31);
    bProduct = ProductInto<3, 3>(l3, b3, big, b3, product);
    if (DifferenceInto<6>(e3, be3, product, bProduct, middleTests))
        return false;
    // f = c32 e1 - c31 e2 + l3 e3.
    double first[7], second[7];
    for (int32_t i = 0; i <= 6; ++i) {
        first[i] = e1[i] * c32;
        second[i] = e2[i] * c31;
    }
    double bFirst = be1 * std::fabs(c32);
    if (DifferenceInto<6>(first, bFirst, second, be2 * std::fabs(c31), lastTest))
        return false;
    double last[10] = {};
    const double bLast = ProductInto<3, 6>(l3, b3, e3, be3, last);
    f = TPoly();
    f.Degree = 9;
    // The first part has degree 6 and l3 e3 has degree 9, so the former is raised by 3 before the
    // two are added.
    FixedRaiseInto<6, 3>(first, f.Coefficients);
    for (int32_t i = 0; i <= 9; ++i)
        f.Coefficients[i] += 1.0 * last[i];
    f.ErrorBound = bFirst + bLast;
    return true;
}

// One pass of the cubic equation; reports whether any enabled test fired.
TPoly CubicEquation(const TPowerBasis& p, double e, const TBezierSegment& shifted,
                    bool parallelTests, bool middleTests, bool lastTest, bool& fired) {
    // The fast route needs a cubic to substitute. If it gives up because a test fired, its partial
    // work is dropped and the general route below recomputes everything and sets fired.
    if (sCubicEquationsInOnePass && shifted.Degree == 3 && TPoly::FixedDegreePathsOn()) {
        TPoly f;
        if (CubicEquationInOnePass(p, e, shifted, parallelTests, middleTests, lastTest, f)) {
            fired = false;
            return f;
        }
    }
    const TDoublePoint* A = p.A;
    bool par1 = false, par2 = false, par3 = false;
    const TPoly l1 = CrossWithVectorChecked(shifted, A[1], e, parallelTests, par1);
    const TPoly l2 = CrossWithVectorChecked(shifted, A[2], e, parallelTests, par2);
    const TPoly l3 = CrossWithVectorChecked(shifted, A[3], e, parallelTests, par3);
    const double c21 = CrossOf(A[2], A[1]);
    const double c31 = CrossOf(A[3], A[1]);
    const double c32 = CrossOf(A[3], A[2]);
    TPoly bigL3 = l3;
    // Added to a copy, because l3 itself is still needed for e2 and the last product.
    bigL3.AddConstant(c21);
    bool k1 = false, k2 = false, k3 = false, k4 = false;
    const TPoly e1 =
        TPoly::Difference(TPoly::Multiply(bigL3, l1), TPoly::Multiply(l2, l2), middleTests, &k1);
    const TPoly e2 =
        TPoly::Difference(ScaledCopy(l1, c31), TPoly::Multiply(l2, l3), middleTests, &k2);
    const TPoly e3 =
        TPoly::Difference(ScaledCopy(l2, c31), TPoly::Multiply(l3, bigL3), middleTests, &k3);
    TPoly f = TPoly::Difference(ScaledCopy(e1, c32), ScaledCopy(e2, c31), lastTest, &k4);
    f.Add(TPoly::Multiply(l3, e3));
    fired = par1 || par2 || par3 || k1 || k2 || k3 || k4;
    return f;
}

// Slope at t = 0 from the first two Bernstein coefficients; a constant has no second coefficient
// to read.
double Derivative0(const TPoly& f) {
    return f.Degree == 0 ? 0.0 : f.Degree * (f.Coefficients[1] - f.Coefficients[0]);
}

double Derivative1(const TPoly& f) {
    const int32_t n = f.Degree;
    return n == 0 ? 0.0 : n * (f.Coefficients[n] - f.Coefficients[n - 1]);
}

} // namespace

// Two coinciding points make any triple collinear. Otherwise the squared cross product divided by
// a side's squared length is the squared distance of the third point from that side's line, and
// one side within tol is enough. For (0,0), (10,0) and (5,0.1) with tol 0.2, the cross product
// squared is 1 and 0.04 * 100 = 4, so they count as collinear.
bool AreCollinear(const TDoublePoint& r, const TDoublePoint& p, const TDoublePoint& q, double tol) {
    if (Near(p, q, tol) || Near(q, r, tol) || Near(r, p, tol))
        return true;
    const double c = CrossOf(Sub(q, r), Sub(p, q));
    const double g = c * c;
    const double t2 = tol * tol;
    return g < t2 * Length2(Sub(p, q)) || g < t2 * Length2(Sub(q, r)) ||
           g < t2 * Length2(Sub(r, p));
}

// Returns the foot of the perpendicular from q as a parameter, unclamped and with no regard to how
// far q is from the line. A line shorter than tol acts as a point: 0 if q is close to it, -1 if
// not.
double ProjectOnLine(const TBezierSegment& line, const TDoublePoint& q, double tol) {
    const TDoublePoint& p0 = First(line);
    const TDoublePoint d = Sub(Last(line), p0);
    const double e = Length2(d);
    if (tol * tol > e)
        return Length2(Sub(q, p0)) < tol * tol ? 0.0 : -1.0;
    const TDoublePoint w = Sub(q, p0);
    return (d.x * w.x + d.y * w.y) / e;
}

bool IsInControlBox(const TDoublePoint& p, const TBezierSegment& s, double tol) {
    double x0, y0, x1, y1;
    ControlBox(s, x0, y0, x1, y1);
    return p.x >= x0 - tol && p.x <= x1 + tol && p.y >= y0 - tol && p.y <= y1 + tol;
}

// Replaces a near-end contact by the exact end, so later code can compare parameters with 0.0 and
// 1.0 directly. The point moves as it goes, and later tests see the moved point: a's ends
// therefore win over b's, and a last point over a first.
void SnapToEnds(TDoublePoint& point, double& ta, double& tb, const TBezierSegment& a,
                const TBezierSegment& b, double tol) {
    if (Near(point, First(b), tol)) {
        tb = 0.0;
        point = First(b);
    }
    if (Near(point, Last(b), tol)) {
        tb = 1.0;
        point = Last(b);
    }
    if (Near(point, First(a), tol)) {
        ta = 0.0;
        point = First(a);
    }
    if (Near(point, Last(a), tol)) {
        ta = 1.0;
        point = Last(a);
    }
}

int32_t IntersectLines(const TBezierSegment& a, const TBezierSegment& b, TIntersections& out) {
    const double tol = std::max(a.Tolerance, b.Tolerance);
    const TDoublePoint &p0 = First(a), &p1 = Last(a), &q0 = First(b), &q1 = Last(b);
    const TDoublePoint dA = Sub(p1, p0);
    const TDoublePoint dB = Sub(q1, q0);
    const bool shortA = std::fabs(dA.x) < tol && std::fabs(dA.y) < tol;
    const bool shortB = std::fabs(dB.x) < tol && std::fabs(dB.y) < tol;
    // Dividing the cross product by one line's length gives how far the other line's end departs
    // from its direction. Below tol on either side the lines count as parallel.
    const double m = dB.x * dA.y - dB.y * dA.x;
    if (!shortA && !shortB && m * m >= tol * tol * Length2(dA) &&
        m * m >= tol * tol * Length2(dB)) {
        const TDoublePoint w = Sub(q0, p0);
        // Cramer's rule for the two parameters. For (0,0)-(2,2) and (0,2)-(2,0), m is 8 and both
        // numerators are 4, so u and v are 0.5 and the point is (1,1).
        double u = CrossOf(Sub(q1, p0), w) / m;
        double v = CrossOf(dA, w) / m;
        TDoublePoint x{(1.0 - u) * p0.x + u * p1.x, (1.0 - u) * p0.y + u * p1.y};
        SnapToEnds(x, u, v, a, b, tol);
        if (Unit(u) && Unit(v)) {
            Append(out, {u, v, x});
            return 1;
        }
        // The computed crossing fell outside, but starts or ends within tolerance of each other
        // still count as a contact.
        if (Near(p0, q0, tol)) {
            Append(out, {0.0, 0.0, p0});
            return 1;
        }
        if (Near(p1, q1, tol)) {
            Append(out, {1.0, 1.0, p1});
            return 1;
        }
        return 0;
    }
    // Parallel lines overlap only if they share one carrier, so all four triples of ends have to
    // be collinear.
    if (!AreCollinear(p0, p1, q1, tol) || !AreCollinear(p0, q0, q1, tol) ||
        !AreCollinear(p0, p1, q0, tol) || !AreCollinear(p1, q0, q1, tol))
        return 0;
    return IntersectCollinearLines(a, b, out, tol);
}

// Substitutes s into the implicit equation of the curve in basis. Negligible leading terms are
// folded into lower ones, and the changed basis is left for the caller's inversion. Returns 0 when
// the curve has shrunk to a point, leaving equation untouched, and 1 otherwise. With test off, no
// cancellation tests run.
int32_t ImplicitEquation(TPowerBasis& basis, double e, const TBezierSegment& s,
                         TBernsteinPolynomial& equation, bool test) {
    TDoublePoint* A = basis.A;
    const TBezierSegment shifted = Shifted(s, A[0]);
    // The tested attempt keeps a cubic term until it is under a hundredth of e. With e = 0.01, a
    // term of 0.0005 is kept when test is on and folded away when it is off.
    const double k = test ? 100.0 : 1.0;
    if (!(std::fabs(A[3].x) * k < e && std::fabs(A[3].y) * k < e)) {
        // Relax the tests one stage at a time while one fired and the result did not cancel.
        const bool stages[4][3] = {
            {true, true, true}, {false, true, true}, {false, false, true}, {false, false, false}};
        for (int32_t pass = 0; pass < (test ? 4 : 1); ++pass) {
            bool fired = false;
            const bool* st = stages[test ? pass : 3];
            equation = CubicEquation(basis, e, shifted, st[0], st[1], st[2], fired);
            if (equation.IsZero() || !fired)
                break;
        }
        return 1;
    }
    // The shares 2/3 and 1/3 add up to the whole cubic term, so the curve's end at t = 1 does not
    // move.
    A[2] = {A[2].x + 2.0 / 3.0 * A[3].x, A[2].y + 2.0 / 3.0 * A[3].y};
    A[1] = {A[1].x + 1.0 / 3.0 * A[3].x, A[1].y + 1.0 / 3.0 * A[3].y};
    A[3] = {0.0, 0.0};
    const double k2 = test ? 10.0 : 1.0;
    if (std::fabs(A[2].x) * k2 >= e || std::fabs(A[2].y) * k2 >= e) {
        // On the curve A1 t + A2 t^2, l1 equals c21 t^2 and l2 equals -c21 t, so c21 l1 - l2^2
        // vanishes there.
        const double c21 = CrossOf(A[2], A[1]);
        bool parallelTests = test;
        for (int32_t pass = 0; pass < 2; ++pass) {
            bool par1 = false, par2 = false, cancelled = false;
            const TPoly l1 = CrossWithVectorChecked(shifted, A[1], e, parallelTests, par1);
            const TPoly l2 = CrossWithVectorChecked(shifted, A[2], e, parallelTests, par2);
            equation =
                TPoly::Difference(ScaledCopy(l1, c21), TPoly::Multiply(l2, l2), test, &cancelled);
            // The repeat without parallel tests is made only if one of them fired and the
            // difference did not cancel.
            if (!parallelTests || !(par1 || par2) || cancelled)
                break;
            parallelTests = false;
        }
        return 1;
    }
    // The whole quadratic term goes into the linear one, again keeping the end at t = 1.
    A[1] = {A[1].x + A[2].x, A[1].y + A[2].y};
    A[2] = {0.0, 0.0};
    if (std::fabs(A[1].x) < e && std::fabs(A[1].y) < e)
        return 0;
    bool parallel = false;
    equation = CrossWithVectorChecked(shifted, A[1], e, test, parallel);
    return 1;
}

namespace {

bool sValueBeforeStartOnce = true;
bool sRootListKept = true;

// Crossings met after the thread's kept roots have gone (a destructor at the thread's exit)
// gather theirs in a list of their own.
thread_local bool tKeptRootsGone = false;

// The thread's root list, keeping its room from one pair of curves to the next.
struct KeptRoots {
    std::vector<double> roots;

    // A copy would set tKeptRootsGone when destroyed, while the thread's own list is still alive;
    // so copying is ruled out.
    KeptRoots() = default;
    KeptRoots(const KeptRoots&) = delete;
    KeptRoots& operator=(const KeptRoots&) = delete;
    // The flag is a plain bool without a destructor, so it can still be read once the list is
    // gone.
    ~KeptRoots() { tKeptRootsGone = true; }
};
thread_local KeptRoots tKeptRoots;

} // namespace

void SetValueBeforeStartOnce(bool on) {
    sValueBeforeStartOnce = on;
}

void SetRootListKept(bool on) {
    sRootListKept = on;
}

void SetCubicEquationsInOnePass(bool on) {
    sCubicEquationsInOnePass = on;
}

void SetCubicEquationsInPairs(bool on) {
    sCubicEquationsInPairs = on;
}

__attribute__((flatten)) int32_t IntersectCurves(const TBezierSegment& a, const TBezierSegment& b,
                                                 TIntersections& out) {
    const double tol = std::max(a.Tolerance, b.Tolerance);
    auto extent = [](const TBezierSegment& s) {
        return std::max(std::fabs(Last(s).x - First(s).x), std::fabs(Last(s).y - First(s).y));
    };
    // The lower degree is made implicit; for a line and a cubic the equation has degree 3. At
    // equal degree the segment whose ends lie closer together is chosen, and a on a tie.
    const bool implicitIsA = a.Degree != b.Degree ? a.Degree < b.Degree : !(extent(a) > extent(b));
    const TBezierSegment& implicit = implicitIsA ? a : b;
    const TBezierSegment& param = implicitIsA ? b : a;
    TPowerBasis basis = implicit.PowerBasis();
    TPoly f;
    if (ImplicitEquation(basis, implicit.Tolerance, param, f, true) == 0)
        return 0;
    // Nothing here calls back in, so the thread's list is free for this pair.
    std::vector<double> own;
    std::vector<double>& roots = sRootListKept && !tKeptRootsGone ? tKeptRoots.roots : own;
    roots.clear();
    // An equation that is zero within its error, or one for which FindRoots reports -1, suggests
    // that the curves share their carrier.
    bool coincident = f.IsWithinErrorBound();
    if (!coincident)
        coincident = FindRoots(f, true, roots) == -1;
    if (coincident) {
        roots.clear();
        TIntersections contacts;
        int32_t code = IntersectCoincidentCurves(a, b, contacts, tol);
        bool settled = code != -10;
        // The ends disagreed, so the vanishing may have come from the cancellation tests. The
        // equation is made again without them, on the basis as the first call left it.
        if (!settled) {
            if (ImplicitEquation(basis, implicit.Tolerance, param, f, false) == 0)
                f = TPoly();
            if (FindRoots(f, true, roots) == -1) {
                roots.clear();
                contacts = TIntersections();
                code = IntersectCoincidentCurves(a, b, contacts, tol);
                settled = code != -10;
            }
        }
        if (settled) {
            for (size_t i = 0; i < contacts.Points.size(); ++i)
                Append(out, {contacts.ParametersA[i], contacts.ParametersB[i], contacts.Points[i]});
            return code;
        }
    }
    const int32_t n = f.Degree;
    // Rounding can push a contact at the very start just outside the range. A sign change before
    // 0, or a tiny value growing away from zero, hints at that, and the distance to the implicit
    // curve has to confirm it.
    if (roots.empty() || roots.front() != 0.0) {
        const double c0 = f.Coefficients[0];
        // The equation's value just before the parameter's start, the same each time it is made.
        const double v = f.Evaluate(-0.001);
        const double w = sValueBeforeStartOnce ? v : f.Evaluate(-0.001);
        const bool before = (v > 0.0 && c0 < 0.0) || (w < 0.0 && c0 > 0.0) ||
                            (std::fabs(c0) < f.ErrorBound && Derivative0(f) * c0 > 0.0);
        if (before) {
            double t = 0.0, d = 0.0;
            NearestPoint(implicit, First(param), t, d);
            // The distance is compared with tol squared, so d is a squared distance.
            if (d <= tol * tol)
                roots.insert(roots.begin(), 0.0);
        }
    }
    // The same check at the far end, where a tiny value heading towards zero hints at a root just
    // past 1. Reading front and back relies on ascending roots.
    if (roots.empty() || roots.back() < 1.0) {
        const double cn = f.Coefficients[n];
        const bool after = f.Evaluate(1.001) * cn < 0.0 ||
                           (std::fabs(cn) < f.ErrorBound && Derivative1(f) * cn < 0.0);
        if (after) {
            double t = 0.0, d = 0.0;
            NearestPoint(implicit, Last(param), t, d);
            if (d <= tol * tol)
                roots.push_back(1.0);
        }
    }
    // The output may already hold contacts from earlier pairs; entries from here on belong to this
    // one.
    const size_t start = out.Points.size();
    bool appended = false;
    bool lastHadEnd = false;
    double previousA = 0.0, previousB = 0.0;
    for (double t : roots) {
        TDoublePoint x = param.Evaluate(t);
        // For a curved implicit segment, a point outside its control box cannot lie on it and
        // inversion is skipped. The -1 then fails the range test unless snapping replaces it.
        const double inverse = implicit.Degree == 1 || IsInControlBox(x, implicit, tol)
                                   ? InvertParameter(basis, x, tol)
                                   : -1.0;
        double ta = implicitIsA ? inverse : t;
        double tb = implicitIsA ? t : inverse;
        SnapToEnds(x, ta, tb, a, b, tol);
        lastHadEnd = ta == 1.0 || tb == 1.0;
        // Exact comparison works because snapping writes exact ends, so two close roots at the
        // same end count once. The previous values are updated even for rejected roots.
        const bool repeat = appended && (ta == previousA || tb == previousB);
        previousA = ta;
        previousB = tb;
        if (!Unit(ta) || !Unit(tb) || repeat)
            continue;
        Append(out, {ta, tb, x});
        appended = true;
    }
    // Adds a shared start that the roots missed, ahead of this pair's contacts. The parameter
    // lists are read only if something was appended, as start would be past the end otherwise.
    if ((!appended || (out.ParametersA[start] != 0.0 && out.ParametersB[start] != 0.0)) &&
        Near(First(a), First(b), tol))
        Insert(out, start, {0.0, 0.0, First(a)});
    // The shared end is added unless the last root was already snapped to an end.
    const bool results = out.Points.size() > start;
    if (!(results && lastHadEnd) && Near(Last(a), Last(b), tol))
        Append(out, {1.0, 1.0, Last(a)});
    return int32_t(out.Points.size() - start);
}

// Appends to out without clearing it. Returns the number of contacts added, or -1 for an overlap,
// whose two ends are appended as well. Unsupported degrees and non-finite segments give 0, so the
// code below can rely on finite input.
int32_t IntersectBezierSegments(const TBezierSegment& a, const TBezierSegment& b,
                                TIntersections& out) {
    if (a.Degree < 1 || a.Degree > 3 || b.Degree < 1 || b.Degree > 3)
        return 0;
    if (!IsFiniteSegment(a) || !IsFiniteSegment(b))
        return 0;
    if (a.Degree == 1 && b.Degree == 1)
        return IntersectLines(a, b, out);
    return IntersectCurves(a, b, out);
}

} // namespace ADT
