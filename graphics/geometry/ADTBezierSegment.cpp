#include "graphics/geometry/ADTBezierSegment.h"

#include <cmath>

namespace ADT {

TDoublePoint TBezierSegment::Evaluate(double t) const {
    const TDoublePoint* p = ControlPoints;
    const double s = 1.0 - t;
    switch (Degree) {
    case 1:
        return {s * p[0].x + t * p[1].x, s * p[0].y + t * p[1].y};
    case 2: {
        const double b0 = s * s, b1 = 2.0 * s * t, b2 = t * t;
        return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x, b0 * p[0].y + b1 * p[1].y + b2 * p[2].y};
    }
    case 3: {
        const double b0 = s * s * s, b1 = 3.0 * s * s * t, b2 = 3.0 * s * t * t, b3 = t * t * t;
        return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
                b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
    }
    default:
        return p[0];
    }
}

TPowerBasis TBezierSegment::PowerBasis() const {
    const TDoublePoint* p = ControlPoints;
    const int32_t n = Degree;
    TPowerBasis b;
    b.A[0] = p[0];
    if (n >= 1)
        b.A[1] = {n * (p[1].x - p[0].x), n * (p[1].y - p[0].y)};
    if (n >= 2) {
        const double c = n * (n - 1) / 2.0;
        b.A[2] = {c * (p[0].x - 2.0 * p[1].x + p[2].x), c * (p[0].y - 2.0 * p[1].y + p[2].y)};
    }
    if (n >= 3)
        b.A[3] = {3.0 * p[1].x - p[0].x - 3.0 * p[2].x + p[3].x,
                  3.0 * p[1].y - p[0].y - 3.0 * p[2].y + p[3].y};
    return b;
}

TBezierSegment TBezierSegment::Derivative() const {
    TBezierSegment d;
    if (Degree <= 0 || Degree > 3) {
        d.Tolerance = 0.0;
        return d;
    }
    d.Degree = Degree - 1;
    d.Tolerance = 0.001 * Tolerance;
    for (int32_t i = 0; i < Degree; ++i)
        d.ControlPoints[i] = {Degree * (ControlPoints[i + 1].x - ControlPoints[i].x),
                              Degree * (ControlPoints[i + 1].y - ControlPoints[i].y)};
    return d;
}

void TBezierSegment::CurvatureTerms(double t, double& cross, double& speedCubed) const {
    const TDoublePoint* p = ControlPoints;
    const double u = 1.0 - t;
    TDoublePoint d1{0.0, 0.0};
    TDoublePoint d2{0.0, 0.0};
    switch (Degree) {
    case 1:
        d1 = {p[1].x - p[0].x, p[1].y - p[0].y};
        break;
    case 2:
        d1 = {2.0 * ((p[1].x - p[0].x) * u + (p[2].x - p[1].x) * t),
              2.0 * ((p[1].y - p[0].y) * u + (p[2].y - p[1].y) * t)};
        d2 = {2.0 * (p[2].x - 2.0 * p[1].x + p[0].x), 2.0 * (p[2].y - 2.0 * p[1].y + p[0].y)};
        break;
    case 3:
        d1 = {3.0 * ((p[1].x - p[0].x) * u * u + 2.0 * t * u * (p[2].x - p[1].x) +
                     (p[3].x - p[2].x) * t * t),
              3.0 * ((p[1].y - p[0].y) * u * u + 2.0 * t * u * (p[2].y - p[1].y) +
                     (p[3].y - p[2].y) * t * t)};
        d2 = {6.0 * ((p[2].x - 2.0 * p[1].x + p[0].x) * u + (p[3].x - 2.0 * p[2].x + p[1].x) * t),
              6.0 * ((p[2].y - 2.0 * p[1].y + p[0].y) * u + (p[3].y - 2.0 * p[2].y + p[1].y) * t)};
        break;
    default:
        break;
    }
    cross = d1.x * d2.y - d1.y * d2.x;
    const double speed = std::hypot(d1.x, d1.y);
    speedCubed = speed * speed * speed;
}

} // namespace ADT
