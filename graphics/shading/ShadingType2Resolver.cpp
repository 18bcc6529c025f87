/*
 * Turns each cell centre of a row into the parameter t of an axial shading by projecting the
 * centre, mapped through mInverse, onto the axis. The constructor stores the inverse of the axis's
 * squared length, so the projection needs no division per cell. ResolveRow evaluates the
 * projection at the row's two end centres alone and steps linearly between them, then clamps each
 * fraction to t0 or t1. AxisCells and RowsRepeat answer questions about the same projection
 * without resolving a row, and a switch common to all resolvers picks how the steps are summed.
 */
#include "graphics/shading/ShadingType2Resolver.h"

#include "core/platform/GProcessorFeatures.h"

#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace GraphicsTools {

namespace {

bool gSteppedLanes = true;

#if defined(__SSE2__)
// The values of count cells, the i-th at the axis fraction s = start + i * step: t0 before the
// axis, t1 past it and t0 + (t1 - t0) s on it, as ResolveRow takes them, four cells at a time.
// Answers the cells done, a multiple of four.
__attribute__((target("avx"))) size_t SteppedLaneValues(double start, double step, double t0,
                                                        double t1, size_t count, float* out) {
    const __m256d first = _mm256_set1_pd(start);
    const __m256d steps = _mm256_set1_pd(step);
    const __m256d before = _mm256_set1_pd(t0);
    const __m256d past = _mm256_set1_pd(t1);
    const __m256d span = _mm256_set1_pd(t1 - t0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d four = _mm256_set1_pd(4.0);
    // The lanes hold cell numbers rather than fractions. Whole numbers of this size add exactly,
    // so no rounding builds up along the row.
    __m256d index = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
    size_t i = 0;
    for (; i + 4 <= count; i += 4, index = _mm256_add_pd(index, four)) {
        const __m256d s = _mm256_add_pd(first, _mm256_mul_pd(index, steps));
        const __m256d on = _mm256_add_pd(before, _mm256_mul_pd(span, s));
        // Both comparisons are ordered, so a NaN fraction fails them and keeps the interpolated
        // value, as in ResolveRow's scalar valueAt.
        __m256d t = _mm256_blendv_pd(on, past, _mm256_cmp_pd(s, one, _CMP_GT_OQ));
        t = _mm256_blendv_pd(t, before, _mm256_cmp_pd(s, zero, _CMP_LT_OQ));
        _mm_storeu_ps(out + i, _mm256_cvtpd_ps(t));
    }
    return i;
}
#endif

} // namespace

void ShadingType2Resolver::SetSteppedLanes(bool on) {
    gSteppedLanes = on;
}

ShadingType2Resolver::ShadingType2Resolver(const double matrix[6], double x0, double y0, double x1,
                                           double y1, double t0, double t1, bool extendStart,
                                           bool extendEnd)
    : ShadingResolver(matrix), mX0(x0), mY0(y0), mX1(x1), mY1(y1), mT0(t0), mT1(t1),
      mExtendStart(extendStart), mExtendEnd(extendEnd) {
    const double squared = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    // The largest double marks an axis without length, also one so short that its squares
    // underflow to 0. The other methods test for exactly this value before they use the factor.
    mInverseSquaredLength = squared == 0.0 ? std::numeric_limits<double>::max() : 1.0 / squared;
}

void ShadingType2Resolver::ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t,
                                      float* outBegin, float* outEnd, int32_t) {
    if (outEnd <= outBegin)
        return;
    const std::ptrdiff_t count = outEnd - outBegin;
    if (mInverseSquaredLength == std::numeric_limits<double>::max()) {
        for (float* out = outBegin; out < outEnd; ++out)
            *out = float(mT1);
        return;
    }
    const double* m = mInverse;
    const double dx = mX1 - mX0;
    const double dy = mY1 - mY0;
    auto parameterAt = [&](double x) {
        const double u = m[0] * x + m[2] * y + m[4];
        const double v = m[1] * x + m[3] * y + m[5];
        return ((u - mX0) * dx + (v - mY0) * dy) * mInverseSquaredLength;
    };
    double s = parameterAt(firstCentre);
    // The division is by count, not count - 1, so lastCentre is the point count steps on, one past
    // the last cell written. With centres 0 and 4 and four cells, the cells lie at 0, 1, 2 and 3.
    const double step = (parameterAt(lastCentre) - s) / double(count);
    auto valueAt = [&](double at) {
        return float(at < 0.0 ? mT0 : (at > 1.0 ? mT1 : mT0 + (mT1 - mT0) * at));
    };
    if (gSteppedLanes) {
        size_t done = 0;
#if defined(__SSE2__)
        // The lane function is compiled for AVX whatever the rest of the file targets, so calling
        // it without this test could hit an illegal instruction.
        if (GProcessorHasAvx())
            done = SteppedLaneValues(s, step, mT0, mT1, size_t(count), outBegin);
#endif
        // Takes the up to three cells left over, or the whole row without AVX, by the same formula
        // as the lanes.
        for (size_t i = done; i < size_t(count); ++i)
            outBegin[i] = valueAt(s + double(i) * step);
        return;
    }
    for (float* out = outBegin; out < outEnd; ++out, s += step)
        *out = valueAt(s);
}

double ShadingType2Resolver::AxisCells() const {
    if (mInverseSquaredLength == std::numeric_limits<double>::max())
        return 0.0;
    const double* m = mInverse;
    const double dx = mX1 - mX0;
    const double dy = mY1 - mY0;
    // The change of the axis fraction a unit along the rows and a unit down the columns.
    const double alongRows = (m[0] * dx + m[1] * dy) * mInverseSquaredLength;
    const double downColumns = (m[2] * dx + m[3] * dy) * mInverseSquaredLength;
    const double rise = std::hypot(alongRows, downColumns);
    // With a matrix that halves coordinates and an axis from (0, 0) to (10, 0), the rise is 0.5 *
    // 10 / 100 = 0.05 a unit, which gives 20 cells. A rise of 0 divides to infinity and is turned
    // into 0 below.
    const double cells = 1.0 / rise;
    return rise > 0.0 && std::isfinite(cells) ? cells : 0.0;
}

bool ShadingType2Resolver::RowsRepeat() const {
    if (mInverseSquaredLength == std::numeric_limits<double>::max())
        return true;
    // Entries small enough that no product with a coordinate of a row or a column overflows:
    // a product with 0 is then 0.
    const double* m = mInverse;
    for (int32_t i = 0; i < 6; ++i) {
        // Written as a negated comparison so that a NaN entry is refused too.
        if (!(std::fabs(m[i]) <= 1e290))
            return false;
    }
    // An infinite start times a zero dx or dy would be NaN instead of 0.
    if (!std::isfinite(mX0) || !std::isfinite(mY0))
        return false;
    const double dx = mX1 - mX0;
    const double dy = mY1 - mY0;
    // The row number enters u through m[2] and v through m[3]. Each must be 0 or be multiplied by
    // a zero axis component; a vertical axis (dx = 0) therefore needs only m[3] to be 0.
    return (m[2] == 0.0 || dx == 0.0) && (m[3] == 0.0 || dy == 0.0);
}

} // namespace GraphicsTools
