#include "graphics/geometry/ADTSegmentIntersection.h"

#include <algorithm>
#include <cmath>

namespace ADT {

namespace {

constexpr double kTwoPiThirds = 2.0943951023931953;

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool InUnit(double t) { return t >= 0.0 && t <= 1.0; }

double SquaredDistance(const TDoublePoint& a, const TDoublePoint& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

TDoublePoint PowerPoint(const TPowerBasis& a, double t) {
    return {a.A[0].x + t * (a.A[1].x + t * (a.A[2].x + t * a.A[3].x)),
            a.A[0].y + t * (a.A[1].y + t * (a.A[2].y + t * a.A[3].y))};
}

// Roots that overflowed are no roots.
int32_t KeepFinite(double* roots, int32_t count) {
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (std::isfinite(roots[i]))
            roots[kept++] = roots[i];
    return kept;
}

double InvertWithCubic(const TPowerBasis& a, const TDoublePoint& q, double e,
                       const TDoublePoint& d) {
    const bool useX = std::fabs(a.A[1].x + a.A[2].x + a.A[3].x) >
                      std::fabs(a.A[1].y + a.A[2].y + a.A[3].y);
    double roots[3];
    const int32_t count = useX ? SolveCubic(d.x, a.A[1].x, a.A[2].x, a.A[3].x, roots)
                               : SolveCubic(d.y, a.A[1].y, a.A[2].y, a.A[3].y, roots);
    double residual[3];
    for (int32_t i = 0; i < count; ++i)
        residual[i] = std::max(e * e, SquaredDistance(PowerPoint(a, roots[i]), q));
    if (count == 3) {
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t j = (i + 1) % 3, k = (i + 2) % 3;
            if (residual[i] < residual[j] / 100.0 && residual[i] < residual[k] / 100.0)
                return roots[i];
        }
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
        return roots[lastKept];
    }
    if (count == 2) {
        if (residual[0] < residual[1] / 2.0)
            return roots[0];
        if (residual[1] < residual[0] / 2.0)
            return roots[1];
        return InUnit(roots[0]) ? roots[0] : roots[1];
    }
    return count == 1 ? roots[0] : -1.0;
}

}  // namespace

int32_t SolveQuadratic(double k0, double k1, double k2, double roots[2]) {
    if (!AllFinite({k0, k1, k2}))
        return 0;
    const double discriminant = k1 * k1 - 4.0 * k2 * k0;
    if (!(discriminant >= 0.0))
        return 0;
    const double s = std::sqrt(discriminant);
    int32_t count = 0;
    if (std::fabs(k2) > 1e-30 && (std::fabs(k0 * k2) > 1e-4 || std::fabs(k2) > std::fabs(k0))) {
        if (s < 1e-10) {
            roots[0] = roots[1] = -k1 / (2.0 * k2);
        } else {
            roots[0] = (s - k1) / (2.0 * k2);
            roots[1] = (-k1 - s) / (2.0 * k2);
        }
        count = 2;
    } else {
        const double denominator = std::fabs(s + k1) > std::fabs(k1 - s) ? s + k1 : k1 - s;
        if (std::fabs(denominator) < 1e-30)
            return 0;
        roots[0] = -2.0 * k0 / denominator;
        if (std::fabs(k2) < 1e-30) {
            count = 1;
        } else {
            roots[1] = std::fabs(roots[0] * k2) < 1e-30 ? -k1 / k2 : k0 / (roots[0] * k2);
            count = 2;
        }
    }
    return KeepFinite(roots, count);
}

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
        const double u = std::cbrt(-q / 2.0);
        roots[0] = 2.0 * u - shift;
        roots[1] = roots[2] = -u - shift;
        count = 3;
    } else if (d > 0.0) {
        const double root = std::sqrt(d);
        roots[0] = std::cbrt(root - q / 2.0) + std::cbrt(-q / 2.0 - root) - shift;
        count = 1;
    } else {
        const double r = -p / 3.0;
        // Rounding can push the quotient just beyond [-1, 1], where acos gives NaN.
        const double cosine = std::clamp(q / (2.0 * std::pow(r, 1.5)), -1.0, 1.0);
        const double phi = std::acos(cosine);
        const double m = -2.0 * std::sqrt(r);
        roots[0] = m * std::cos(phi / 3.0) - shift;
        roots[1] = m * std::cos(phi / 3.0 + kTwoPiThirds) - shift;
        roots[2] = m * std::cos(kTwoPiThirds - phi / 3.0) - shift;
        count = 3;
    }
    return KeepFinite(roots, count);
}

double InvertParameter(const TPowerBasis& a, const TDoublePoint& q, double e) {
    const TDoublePoint* A = a.A;
    if (!AllFinite({A[0].x, A[0].y, A[1].x, A[1].y, A[2].x, A[2].y, A[3].x, A[3].y, q.x, q.y, e}))
        return -1.0;
    const TDoublePoint d{A[0].x - q.x, A[0].y - q.y};
    const double o = A[1].y * A[2].x - A[1].x * A[2].y;
    const double u = A[2].x * d.y - A[2].y * d.x;

    if (std::fabs(A[3].x) < e && std::fabs(A[3].y) < e) {
        if (std::fabs(A[2].x) < e && std::fabs(A[2].y) < e) {
            if (std::fabs(A[1].x) < e && std::fabs(A[1].y) < e)
                return d.x * d.x + d.y * d.y < e * e ? 0.0 : -1.0;
            return std::fabs(A[1].x) > std::fabs(A[1].y) ? -d.x / A[1].x : -d.y / A[1].y;
        }
        if (std::fabs(o) >=
            (std::fabs(A[2].x) + std::fabs(A[2].y) + std::fabs(A[1].x) + std::fabs(A[1].y)) * e)
            return -u / o;
        const bool useX = std::fabs(A[1].x + A[2].x) > std::fabs(A[1].y + A[2].y);
        double roots[2];
        const int32_t count = useX ? SolveQuadratic(d.x, A[1].x, A[2].x, roots)
                                   : SolveQuadratic(d.y, A[1].y, A[2].y, roots);
        if (count == 0)
            return -1.0;
        if (count == 1)
            return roots[0];
        const double d1 = SquaredDistance(PowerPoint(a, roots[0]), q);
        const double d2 = SquaredDistance(PowerPoint(a, roots[1]), q);
        if (d2 > 2.0 * d1 || (!(d1 > 2.0 * d2) && InUnit(roots[0])))
            return roots[0];
        return roots[1];
    }

    const double c = A[1].y * A[3].x - A[1].x * A[3].y;
    const double b = A[2].y * A[3].x - A[2].x * A[3].y;
    const double g = A[3].x * d.y - A[3].y * d.x;
    const double o2 = o + g;
    if (!(c * c > 0.0 && b * o2 < 0.0)) {
        const bool bSmall =
            std::fabs(b) < (std::fabs(A[3].x) + std::fabs(A[3].y) + std::fabs(A[2].x) + std::fabs(A[2].y)) * e;
        const bool cSmall =
            std::fabs(c) < (std::fabs(A[3].x) + std::fabs(A[3].y) + std::fabs(A[1].x) + std::fabs(A[1].y)) * e;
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
                const bool oneInside = InUnit(first[bi]) || InUnit(second[bj]);
                if (oneInside && mean < 0.0)
                    return 0.0;
                if (oneInside && mean > 1.0)
                    return 1.0;
                return mean;
            }
        }
    }
    const double bigC = g * c - b * u;
    const double smallC = c * u - g * o2;
    if (std::fabs(bigC) < e * e * e * e)
        return std::fabs(bigC) >= std::fabs(smallC) && bigC * smallC >= 0.0 ? 0.0 : -1.0;
    return smallC / bigC;
}

}  // namespace ADT
