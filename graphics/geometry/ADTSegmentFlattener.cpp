#include "graphics/geometry/ADTSegmentFlattener.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ADT {

namespace {

double SquaredLength(double x, double y) {
    return x * x + y * y;
}

} // namespace

void TSegmentFlattener::Init(const TBezierSegment& segment, double tolerance) {
    const TDoublePoint* p = segment.ControlPoints;
    const int32_t n = std::clamp(segment.Degree, 0, 3);
    m_step = 0;
    m_steps = 1;
    m_current = p[0];
    m_end = p[n];
    m_d1 = m_d2 = m_d3 = TDoublePoint{};
    if (n <= 1)
        return;
    const TDoublePoint s1{p[2].x - 2.0 * p[1].x + p[0].x, p[2].y - 2.0 * p[1].y + p[0].y};
    double flatness = 0.0;
    if (n == 2) {
        flatness = SquaredLength(s1.x / 3.0, s1.y / 3.0);
    } else {
        flatness =
            std::max(SquaredLength(s1.x, s1.y),
                     SquaredLength(p[3].x - 2.0 * p[2].x + p[1].x, p[3].y - 2.0 * p[2].y + p[1].y));
    }
    if (!(flatness >= 1.77 * tolerance * tolerance))
        return;
    const double steps =
        1.0 + std::floor(1.0 / std::sqrt(1.333 * tolerance / std::max(1e-6, std::sqrt(flatness))));
    // A non-finite or absurd count from hostile coordinates must not become a near-endless walk.
    if (!(steps < double(std::numeric_limits<int32_t>::max())))
        return;
    m_steps = int32_t(steps);
    if (m_steps <= 1)
        return;
    const double h = 1.0 / m_steps;
    const TDoublePoint u{n * h * (p[1].x - p[0].x), n * h * (p[1].y - p[0].y)};
    const double vScale = n == 3 ? 3.0 * h * h : h * h;
    const TDoublePoint v{vScale * s1.x, vScale * s1.y};
    TDoublePoint w{0.0, 0.0};
    if (n == 3)
        w = {h * h * h * (3.0 * (p[1].x - p[2].x) + p[3].x - p[0].x),
             h * h * h * (3.0 * (p[1].y - p[2].y) + p[3].y - p[0].y)};
    m_d1 = {u.x + v.x + w.x, u.y + v.y + w.y};
    m_d2 = {2.0 * v.x + 6.0 * w.x, 2.0 * v.y + 6.0 * w.y};
    m_d3 = {6.0 * w.x, 6.0 * w.y};
}

bool TSegmentFlattener::Next(TDoublePoint* point, double* parameter) {
    if (m_step > m_steps)
        return false;
    ++m_step;
    if (m_step < m_steps) {
        m_current.x += m_d1.x;
        m_current.y += m_d1.y;
        m_d1.x += m_d2.x;
        m_d1.y += m_d2.y;
        m_d2.x += m_d3.x;
        m_d2.y += m_d3.y;
    } else if (m_step == m_steps) {
        m_current = m_end;
    }
    if (m_step > m_steps)
        return false;
    if (point != nullptr)
        *point = m_current;
    if (parameter != nullptr)
        *parameter = m_step == m_steps ? 1.0 : double(m_step) / m_steps;
    return true;
}

} // namespace ADT
