/*
 * Finds, for each cell centre of a row, the parameter t of a radial shading by solving for the
 * circle between the start and end circles that passes through the point. ResolveRow maps the row
 * into points relative to the start centre, builds them in batches and hands each batch to
 * ValuesOf. ValuesOf solves eight, four or two points at a time where it can and leaves the rest
 * to ParameterAt, which defines the result that the wider steps must reproduce bit for bit. A
 * change to the order of operations or to a comparison in ParameterAt therefore has to be made in
 * the three vector versions as well. Two file-level switches, common to all resolvers, choose the
 * lane width and the way the points are summed.
 */
#include "graphics/shading/ShadingType3Resolver.h"

#include "core/platform/GProcessorFeatures.h"
#include "graphics/functions/NearlyEqual.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The functions under this macro rely on the target attribute, a GCC and Clang feature that
// compiles a single function for a wider instruction set than the rest of the file.
#define QZV_RADIAL_FOUR_LANES 1
#endif

namespace GraphicsTools {

namespace {

// The widest step allowed: 8 permits all widths, 4 to 7 stop at four lanes, and less than 4 leaves
// the two-lane steps. The processor tests in ValuesOf still apply.
int32_t gLanes = 8;
bool gExactSteps = true;

#if defined(QZV_RADIAL_FOUR_LANES)
// The four-lane steps below run where the processor (and the system) has these registers.
// The terms of a radial shading that the steps read.
struct RadialTerms {
    // The steps divide by a, so it must not be 0 unless the circles are concentric, when it is not
    // read. ValuesOf checks this before it fills the struct.
    double dx, dy, r0, r1, t0, t1, a;
    bool extendEnd;
    bool concentric;
};

// The blend takes its second operand where the mask is set, hence the swapped arguments. It looks
// at the sign bit of each lane alone, which a comparison result or an all-ones constant provides.
__attribute__((target("avx"))) inline __m256d SelectLanes(__m256d mask, __m256d yes, __m256d no) {
    return _mm256_blendv_pd(no, yes, mask);
}

// ShadingType3Resolver::ValuesOf's two-point steps four points a step, with the same
// operations in the same order (the comparisons as ordered or unordered as theirs): the values
// are the same, bit for bit. Answers how many points were done, a multiple of four.
__attribute__((target("avx"))) size_t FourLaneValues(const RadialTerms& k, const double* ls,
                                                     const double* fs, size_t n, float* out) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d t0 = _mm256_set1_pd(k.t0);
    const __m256d t1 = _mm256_set1_pd(k.t1);
    const __m256d span = _mm256_set1_pd(k.t1 - k.t0);
    const __m256d r0 = _mm256_set1_pd(k.r0);
    const __m256d dr = _mm256_set1_pd(k.r1 - k.r0);
    const __m256d r0Squared = _mm256_set1_pd(k.r0 * k.r0);
    const __m256d dx = _mm256_set1_pd(k.dx);
    const __m256d dy = _mm256_set1_pd(k.dy);
    const __m256d offset = _mm256_set1_pd((k.r1 - k.r0) * k.r0);
    const __m256d minusTwo = _mm256_set1_pd(-2.0);
    const __m256d minusHalf = _mm256_set1_pd(-0.5);
    const __m256d a = _mm256_set1_pd(k.a);
    const __m256d fourA = _mm256_set1_pd(4.0 * k.a);
    // Mirrors the test mR1 != mR0 in ParameterAt, which picks between a quotient and a plain
    // inside or outside choice.
    const bool equalRadii = !(k.r1 != k.r0);
    const __m256d allBits = _mm256_castsi256_pd(_mm256_set1_epi32(-1));
    // Row-wide conditions become all-ones or all-zero masks, so that they combine with the
    // per-lane comparisons without a branch in the loop.
    const __m256d extendEnd = k.extendEnd ? allBits : zero;
    const __m256d shrinking = k.extendEnd && k.r0 > k.r1 ? allBits : zero;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d l = _mm256_loadu_pd(ls + i);
        const __m256d f = _mm256_loadu_pd(fs + i);
        __m256d s;
        if (k.concentric) {
            const __m256d r =
                _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(l, l), _mm256_mul_pd(f, f)));
            if (equalRadii)
                s = SelectLanes(_mm256_cmp_pd(r0, r, _CMP_GT_OQ), zero, one);
            else
                s = _mm256_div_pd(_mm256_sub_pd(r, r0), dr);
        } else {
            const __m256d b = _mm256_mul_pd(
                minusTwo,
                _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx, l), _mm256_mul_pd(dy, f)), offset));
            const __m256d c =
                _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(l, l), _mm256_mul_pd(f, f)), r0Squared);
            const __m256d discriminant =
                _mm256_sub_pd(_mm256_mul_pd(b, b), _mm256_mul_pd(fourA, c));
            const __m256d real = _mm256_cmp_pd(discriminant, zero, _CMP_GE_OQ);
            // Lanes with a negative or NaN discriminant are cleared before the root is taken, so h
            // is 0 there. Their results are thrown away at the end by the same mask.
            const __m256d h = _mm256_sqrt_pd(_mm256_and_pd(real, discriminant));
            const __m256d q =
                _mm256_mul_pd(minusHalf, SelectLanes(_mm256_cmp_pd(b, zero, _CMP_LT_OQ),
                                                     _mm256_sub_pd(b, h), _mm256_add_pd(b, h)));
            // Both quotients are formed in every lane, even where q is 0 and the second divides by
            // zero. The selection on q below drops that result.
            const __m256d first = _mm256_div_pd(q, a);
            const __m256d second = _mm256_div_pd(c, q);
            const __m256d firstHigher = _mm256_cmp_pd(first, second, _CMP_GT_OQ);
            const __m256d high = SelectLanes(firstHigher, first, second);
            const __m256d low = SelectLanes(firstHigher, second, first);
            const __m256d highPastEnd = _mm256_cmp_pd(high, one, _CMP_GT_OQ);
            const __m256d negativeRadius =
                _mm256_cmp_pd(_mm256_add_pd(r0, _mm256_mul_pd(high, dr)), zero, _CMP_LT_OQ);
            // Each early return of the lower root in ParameterAt is one term here. As they all
            // return the same root, their order does not matter and they can be joined by or.
            const __m256d takeLow =
                _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(low, one, _CMP_GT_OQ),
                                          _mm256_andnot_pd(extendEnd, highPastEnd)),
                             _mm256_and_pd(shrinking, negativeRadius));
            const __m256d two = SelectLanes(takeLow, low, high);
            // The comparison is the unordered one because != in C++ is true for a NaN. Clearing
            // the lanes without a real root gives s = 0, the fraction ParameterAt returns when it
            // finds none.
            s = _mm256_and_pd(real, SelectLanes(_mm256_cmp_pd(q, zero, _CMP_NEQ_UQ), two, first));
        }
        const __m256d inside = _mm256_add_pd(t0, _mm256_mul_pd(span, s));
        // The test for s below 0 is the outer choice, as in the scalar expression. A NaN fails
        // both ordered tests and passes through the interpolation.
        const __m256d t = SelectLanes(_mm256_cmp_pd(s, zero, _CMP_LT_OQ), t0,
                                      SelectLanes(_mm256_cmp_pd(s, one, _CMP_GT_OQ), t1, inside));
        _mm_storeu_ps(out + i, _mm256_cvtpd_ps(t));
    }
    return i;
}

// The four-lane steps eight points a step, each choice by a mask of the lanes; the same
// values, bit for bit.
__attribute__((target("avx512f"))) size_t EightLaneValues(const RadialTerms& k, const double* ls,
                                                          const double* fs, size_t n, float* out) {
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d t0 = _mm512_set1_pd(k.t0);
    const __m512d t1 = _mm512_set1_pd(k.t1);
    const __m512d span = _mm512_set1_pd(k.t1 - k.t0);
    const __m512d r0 = _mm512_set1_pd(k.r0);
    const __m512d dr = _mm512_set1_pd(k.r1 - k.r0);
    const __m512d r0Squared = _mm512_set1_pd(k.r0 * k.r0);
    const __m512d dx = _mm512_set1_pd(k.dx);
    const __m512d dy = _mm512_set1_pd(k.dy);
    const __m512d offset = _mm512_set1_pd((k.r1 - k.r0) * k.r0);
    const __m512d minusTwo = _mm512_set1_pd(-2.0);
    const __m512d minusHalf = _mm512_set1_pd(-0.5);
    const __m512d a = _mm512_set1_pd(k.a);
    const __m512d fourA = _mm512_set1_pd(4.0 * k.a);
    const bool equalRadii = !(k.r1 != k.r0);
    // Square roots and conversions of every lane through their zero-masked forms: the plain ones
    // start from an undefined register, which some compilers take for an uninitialised read.
    const __mmask8 all = 0xff;
    // One bit a lane, so a condition that holds for the whole row is either all eight bits or
    // none.
    const __mmask8 extendEnd = k.extendEnd ? 0xff : 0;
    const __mmask8 shrinking = k.extendEnd && k.r0 > k.r1 ? 0xff : 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m512d l = _mm512_loadu_pd(ls + i);
        const __m512d f = _mm512_loadu_pd(fs + i);
        __m512d s;
        if (k.concentric) {
            const __m512d r =
                _mm512_maskz_sqrt_pd(all, _mm512_add_pd(_mm512_mul_pd(l, l), _mm512_mul_pd(f, f)));
            // The mask blend returns its last operand where the bit is set, the reverse of
            // SelectLanes, so the operands here and below stand in the opposite order to the
            // four-lane code.
            if (equalRadii)
                s = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(r0, r, _CMP_GT_OQ), one, zero);
            else
                s = _mm512_div_pd(_mm512_sub_pd(r, r0), dr);
        } else {
            const __m512d b = _mm512_mul_pd(
                minusTwo,
                _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(dx, l), _mm512_mul_pd(dy, f)), offset));
            const __m512d c =
                _mm512_sub_pd(_mm512_add_pd(_mm512_mul_pd(l, l), _mm512_mul_pd(f, f)), r0Squared);
            const __m512d discriminant =
                _mm512_sub_pd(_mm512_mul_pd(b, b), _mm512_mul_pd(fourA, c));
            const __mmask8 real = _mm512_cmp_pd_mask(discriminant, zero, _CMP_GE_OQ);
            const __m512d h = _mm512_maskz_sqrt_pd(all, _mm512_maskz_mov_pd(real, discriminant));
            const __m512d q = _mm512_mul_pd(
                minusHalf, _mm512_mask_blend_pd(_mm512_cmp_pd_mask(b, zero, _CMP_LT_OQ),
                                                _mm512_add_pd(b, h), _mm512_sub_pd(b, h)));
            const __m512d first = _mm512_div_pd(q, a);
            const __m512d second = _mm512_div_pd(c, q);
            const __mmask8 firstHigher = _mm512_cmp_pd_mask(first, second, _CMP_GT_OQ);
            const __m512d high = _mm512_mask_blend_pd(firstHigher, second, first);
            const __m512d low = _mm512_mask_blend_pd(firstHigher, first, second);
            const __mmask8 highPastEnd = _mm512_cmp_pd_mask(high, one, _CMP_GT_OQ);
            const __mmask8 negativeRadius =
                _mm512_cmp_pd_mask(_mm512_add_pd(r0, _mm512_mul_pd(high, dr)), zero, _CMP_LT_OQ);
            const __mmask8 takeLow =
                __mmask8(_mm512_cmp_pd_mask(low, one, _CMP_GT_OQ) | (~extendEnd & highPastEnd) |
                         (shrinking & negativeRadius));
            const __m512d two = _mm512_mask_blend_pd(takeLow, high, low);
            s = _mm512_maskz_mov_pd(
                real, _mm512_mask_blend_pd(_mm512_cmp_pd_mask(q, zero, _CMP_NEQ_UQ), first, two));
        }
        const __m512d inside = _mm512_add_pd(t0, _mm512_mul_pd(span, s));
        const __m512d t = _mm512_mask_blend_pd(
            _mm512_cmp_pd_mask(s, zero, _CMP_LT_OQ),
            _mm512_mask_blend_pd(_mm512_cmp_pd_mask(s, one, _CMP_GT_OQ), inside, t1), t0);
        // Narrows eight doubles to floats with the current rounding, as the scalar conversion
        // float(t) does.
        _mm256_storeu_ps(out + i, _mm512_maskz_cvtpd_ps(all, t));
    }
    return i;
}
#endif

} // namespace

void ShadingType3Resolver::SetLanes(int32_t lanes) {
    gLanes = lanes;
}

void ShadingType3Resolver::SetExactSteps(bool on) {
    gExactSteps = on;
}

ShadingType3Resolver::ShadingType3Resolver(const double matrix[6], double x0, double y0, double x1,
                                           double y1, double r0, double r1, double t0, double t1,
                                           bool extendStart, bool extendEnd)
    : ShadingResolver(matrix), mX0(x0), mY0(y0), mDx(x1 - x0), mDy(y1 - y0), mR0(r0), mR1(r1),
      mT0(t0), mT1(t1), mExtendStart(extendStart), mExtendEnd(extendEnd) {
    // Covers a circle of radius 0 lying a rounding error outside the rim of the other. There the
    // quadratic coefficient would be a tiny difference of nearly equal squares, and dividing by it
    // would give meaningless roots.
    mTouching = false;
    if (r0 == 0.0 || r1 == 0.0) {
        const double radius = r0 == 0.0 ? r1 : r0;
        const double d = std::sqrt(mDx * mDx + mDy * mDy);
        mTouching = d > radius && NearlyEqual(d, radius);
    }
    // The coefficient of s squared in |p - s d| = r0 + s (r1 - r0) after squaring. It is negative
    // when one circle lies strictly inside the other, and 0 sends ParameterAt to its linear case
    // and keeps the points out of the vector steps.
    mA = mTouching ? 0.0 : mDx * mDx + mDy * mDy - (r1 - r0) * (r1 - r0);
}

double ShadingType3Resolver::ParameterCellsBound() const {
    // On the circle of parameter s through a point p, |p - c(s)| = r(s): a unit move of p along
    // the circle's normal n changes s by 1 / |n . d + dr|, no less than 1 / (|d| + |dr|), so s
    // goes from 0 to 1 over no more than |d| + |dr| in shading space.
    double forward[6];
    // mInverse leads from cells to shading space, so its inverse turns the length found in shading
    // space into one in cells.
    InvertMatrix(mInverse, forward);
    const double a = forward[0], b = forward[1], c = forward[2], d = forward[3];
    const double squares = a * a + b * b + c * c + d * d;
    const double determinant = a * d - b * c;
    // The largest factor by which the linear part lengthens a vector, its greater singular value.
    // Scales of 2 and 3 give squares = 13 and determinant = 6, so sqrt(169 - 144) = 5 and sqrt((13
    // + 5) / 2) = 3. For a uniform scale the inner difference is 0 and may round below it, hence
    // the max.
    const double stretch = std::sqrt(
        0.5 *
        (squares + std::sqrt(std::max(0.0, squares * squares - 4.0 * determinant * determinant))));
    const double cells = (std::hypot(mDx, mDy) + std::fabs(mR1 - mR0)) * stretch;
    // 0 stands for no usable bound, which covers both an overflow and two equal circles.
    return std::isfinite(cells) && cells > 0.0 ? cells : 0.0;
}

// Returns the unclamped fraction s; callers turn values below 0 into t0 and above 1 into t1. For
// r0 = r1 = 1, d = (4, 0) and the point (2, 0), mA = 16, b = -16 and c = 3. The discriminant is
// 64, q is 12, and the roots are 0.75 and 0.25. The higher one is returned, as the later circle is
// painted over the earlier.
double ShadingType3Resolver::ParameterAt(double l, double f) const {
    if (mDx == 0.0 && mDy == 0.0) {
        const double r = std::sqrt(l * l + f * f);
        if (mR1 != mR0)
            return (r - mR0) / (mR1 - mR0);
        // Concentric circles of equal radius have no fraction between them, so a point strictly
        // inside is at the start and any other at the end.
        return mR0 > r ? 0.0 : 1.0;
    }
    const double b = -2.0 * (mDx * l + mDy * f + (mR1 - mR0) * mR0);
    const double c = l * l + f * f - mR0 * mR0;
    double roots[2];
    int count = 0;
    if (mA != 0.0) {
        const double discriminant = b * b - 4.0 * mA * c;
        if (discriminant >= 0.0) {
            const double h = std::sqrt(discriminant);
            // The sign is chosen so that b and h add in magnitude. Subtracting them would lose
            // digits when they are nearly equal; the other root follows as c / q, since the
            // product of the roots is c / mA.
            const double q = b < 0.0 ? -0.5 * (b - h) : -0.5 * (b + h);
            roots[count++] = q / mA;
            if (q != 0.0)
                roots[count++] = c / q;
        }
    } else if (b != 0.0) {
        // With r0 = 0, r1 = 5 and d = (5, 0), mA is 0. The point (2, 0) gives b = -20 and c = 4,
        // so s = 0.2: the circle about (1, 0) of radius 1.
        roots[count++] = -c / b;
    }
    if (count == 1)
        return roots[0];
    // No circle of the family passes through the point. It gets fraction 0 and so the value t0,
    // not a marker of its own.
    if (count == 0)
        return 0.0;
    const double high = roots[0] > roots[1] ? roots[0] : roots[1];
    const double low = roots[0] > roots[1] ? roots[1] : roots[0];
    if (low > 1.0)
        return low;
    // Without an extension past the end, a circle beyond it does not count. For r0 = r1 = 1 and d
    // = (4, 0), the point (4.5, 0) has roots 1.375 and 0.875: it takes 0.875 here, but clamps to
    // t1 when the end is extended.
    if (high > 1.0 && !mExtendEnd)
        return low;
    // Squaring the equation also admits circles of negative radius. For r0 = 5, r1 = 1 and d = (2,
    // 0), the start centre has roots 2.5 and 0.833; the radius at 2.5 is 5 - 10 = -5, so the lower
    // root is taken.
    if (mExtendEnd && mR0 > mR1 && mR0 + high * (mR1 - mR0) < 0.0)
        return low;
    return high;
}

namespace {

// The start and step of the points of a row relative to the start centre.
struct RowPoints {
    double l, f, dl, df;
};

// Maps both end centres and spreads their difference over count steps, so lastCentre lies one step
// past the last of the count points. Taking x0 and y0 off here lets the solver work with the start
// centre as its origin.
RowPoints PointsOfRow(const double* m, int32_t y, int32_t firstCentre, int32_t lastCentre,
                      double x0, double y0, std::ptrdiff_t count) {
    const double u0 = m[0] * firstCentre + m[2] * y + m[4] - x0;
    const double v0 = m[1] * firstCentre + m[3] * y + m[5] - y0;
    const double u1 = m[0] * lastCentre + m[2] * y + m[4] - x0;
    const double v1 = m[1] * lastCentre + m[3] * y + m[5] - y0;
    return {u0, v0, (u1 - u0) / double(count), (v1 - v0) / double(count)};
}

} // namespace

// The plain form of ResolveRow. Its running sums fix which points a row has, rounding included,
// and ResolveRow takes care to meet the same ones.
void ShadingType3Resolver::ResolveRowCellByCell(int32_t y, int32_t firstCentre, int32_t lastCentre,
                                                float* outBegin, float* outEnd) const {
    if (outEnd <= outBegin)
        return;
    const RowPoints p =
        PointsOfRow(mInverse, y, firstCentre, lastCentre, mX0, mY0, outEnd - outBegin);
    double l = p.l;
    double f = p.f;
    for (float* out = outBegin; out < outEnd; ++out, l += p.dl, f += p.df) {
        const double s = ParameterAt(l, f);
        const double t = s < 0.0 ? mT0 : (s > 1.0 ? mT1 : mT0 + (mT1 - mT0) * s);
        *out = float(t);
    }
}

void ShadingType3Resolver::ValuesOf(const double* ls, const double* fs, size_t n,
                                    float* out) const {
    size_t i = 0;
#if defined(__SSE2__)
    // Two points a step with the operations of ParameterAt in the same order, each choice made
    // by a mask: the square roots and quotients are rounded as the scalar ones are, so the
    // values match it bit for bit. A zero quadratic coefficient stays with ParameterAt.
    const bool concentric = mDx == 0.0 && mDy == 0.0;
#if defined(QZV_RADIAL_FOUR_LANES)
    // AVX-512 is tried only inside the AVX test, since the four-lane function always follows to
    // take up the remainder. With all widths available, 15 points are done as 8, 4, 2 and 1.
    if ((concentric || mA != 0.0) && gLanes >= 4 && GProcessorHasAvx()) {
        const RadialTerms terms{mDx, mDy, mR0, mR1, mT0, mT1, mA, mExtendEnd, concentric};
        if (gLanes >= 8 && GProcessorHasAvx512f())
            i = EightLaneValues(terms, ls, fs, n, out);
        i += FourLaneValues(terms, ls + i, fs + i, n - i, out + i);
    }
#endif
    if (concentric || mA != 0.0) {
        const __m128d zero = _mm_setzero_pd();
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d t0 = _mm_set1_pd(mT0);
        const __m128d t1 = _mm_set1_pd(mT1);
        const __m128d span = _mm_set1_pd(mT1 - mT0);
        const __m128d r0 = _mm_set1_pd(mR0);
        const __m128d dr = _mm_set1_pd(mR1 - mR0);
        const __m128d r0Squared = _mm_set1_pd(mR0 * mR0);
        const __m128d dx = _mm_set1_pd(mDx);
        const __m128d dy = _mm_set1_pd(mDy);
        const __m128d offset = _mm_set1_pd((mR1 - mR0) * mR0);
        const __m128d minusTwo = _mm_set1_pd(-2.0);
        const __m128d minusHalf = _mm_set1_pd(-0.5);
        const __m128d a = _mm_set1_pd(mA);
        const __m128d fourA = _mm_set1_pd(4.0 * mA);
        // Kept as a number and compared with 0 in the loop to form a mask. The ratio is computed
        // even for equal radii, where it divides by 0, and the mask then discards it.
        const __m128d equalRadii = _mm_set1_pd(mR1 != mR0 ? 0.0 : 1.0);
        const __m128d allBits = _mm_castsi128_pd(_mm_set1_epi32(-1));
        const __m128d extendEnd = mExtendEnd ? allBits : zero;
        const __m128d shrinking = mExtendEnd && mR0 > mR1 ? allBits : zero;
        auto select = [](__m128d mask, __m128d yes, __m128d no) {
            return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
        };
        for (; i + 2 <= n; i += 2) {
            const __m128d l = _mm_loadu_pd(ls + i);
            const __m128d f = _mm_loadu_pd(fs + i);
            __m128d s;
            if (concentric) {
                const __m128d r = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(l, l), _mm_mul_pd(f, f)));
                const __m128d ratio = _mm_div_pd(_mm_sub_pd(r, r0), dr);
                const __m128d outside = select(_mm_cmpgt_pd(r0, r), zero, one);
                s = select(_mm_cmpneq_pd(equalRadii, zero), outside, ratio);
            } else {
                const __m128d b = _mm_mul_pd(
                    minusTwo, _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, l), _mm_mul_pd(dy, f)), offset));
                const __m128d c =
                    _mm_sub_pd(_mm_add_pd(_mm_mul_pd(l, l), _mm_mul_pd(f, f)), r0Squared);
                const __m128d discriminant = _mm_sub_pd(_mm_mul_pd(b, b), _mm_mul_pd(fourA, c));
                const __m128d real = _mm_cmpge_pd(discriminant, zero);
                const __m128d h = _mm_sqrt_pd(_mm_and_pd(real, discriminant));
                const __m128d q = _mm_mul_pd(
                    minusHalf, select(_mm_cmplt_pd(b, zero), _mm_sub_pd(b, h), _mm_add_pd(b, h)));
                const __m128d first = _mm_div_pd(q, a);
                const __m128d second = _mm_div_pd(c, q);
                const __m128d firstHigher = _mm_cmpgt_pd(first, second);
                const __m128d high = select(firstHigher, first, second);
                const __m128d low = select(firstHigher, second, first);
                const __m128d highPastEnd = _mm_cmpgt_pd(high, one);
                const __m128d negativeRadius =
                    _mm_cmplt_pd(_mm_add_pd(r0, _mm_mul_pd(high, dr)), zero);
                const __m128d takeLow = _mm_or_pd(
                    _mm_or_pd(_mm_cmpgt_pd(low, one), _mm_andnot_pd(extendEnd, highPastEnd)),
                    _mm_and_pd(shrinking, negativeRadius));
                const __m128d two = select(takeLow, low, high);
                // One root where q is zero, none where the discriminant is negative.
                s = _mm_and_pd(real, select(_mm_cmpneq_pd(q, zero), two, first));
            }
            const __m128d inside = _mm_add_pd(t0, _mm_mul_pd(span, s));
            const __m128d t =
                select(_mm_cmplt_pd(s, zero), t0, select(_mm_cmpgt_pd(s, one), t1, inside));
            const __m128 values = _mm_cvtpd_ps(t);
            // Stores the lower two floats alone. A full four-float store would run past the end of
            // out on the last pair.
            _mm_storel_pi(reinterpret_cast<__m64*>(out + i), values);
        }
    }
#endif
    // Finishes an odd last point. It also takes the whole batch when mA is 0 for circles that are
    // not concentric, or when SSE2 is absent.
    for (; i < n; ++i) {
        const double s = ParameterAt(ls[i], fs[i]);
        const double t = s < 0.0 ? mT0 : (s > 1.0 ? mT1 : mT0 + (mT1 - mT0) * s);
        out[i] = float(t);
    }
}

void ShadingType3Resolver::ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t,
                                      float* outBegin, float* outEnd, int32_t) {
    if (outEnd <= outBegin)
        return;
    const RowPoints p =
        PointsOfRow(mInverse, y, firstCentre, lastCentre, mX0, mY0, outEnd - outBegin);
    // The points by the running sums of the cell-by-cell loop, a batch at a time: where every
    // running sum is exact, as the start plus so many steps, each point alone.
    const size_t count = size_t(outEnd - outBegin);
    // Both coordinates must qualify, because one branch below produces them together. Otherwise
    // the points are added up one by one, so that they carry the same rounding as
    // ResolveRowCellByCell.
    const bool exact =
        gExactSteps && ExactRunningSums(p.l, p.dl, count) && ExactRunningSums(p.f, p.df, count);
    constexpr size_t kBatch = 256;
    double ls[kBatch];
    double fs[kBatch];
    // Used by the summing branch and kept outside the batch loop, so that the sums run on from one
    // batch to the next.
    double l = p.l;
    double f = p.f;
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(kBatch, count - done);
        if (exact) {
            size_t i = 0;
#if defined(__SSE2__)
            const __m128d l0 = _mm_set1_pd(p.l);
            const __m128d f0 = _mm_set1_pd(p.f);
            const __m128d dl = _mm_set1_pd(p.dl);
            const __m128d df = _mm_set1_pd(p.df);
            const __m128d two = _mm_set1_pd(2.0);
            // The arguments go from the high lane to the low, so the low lane holds done. The step
            // numbers count from the start of the row, not of the batch: the second batch begins
            // with 256 and 257.
            __m128d steps = _mm_set_pd(double(done + 1), double(done));
            for (; i + 2 <= n; i += 2, steps = _mm_add_pd(steps, two)) {
                _mm_storeu_pd(ls + i, _mm_add_pd(l0, _mm_mul_pd(steps, dl)));
                _mm_storeu_pd(fs + i, _mm_add_pd(f0, _mm_mul_pd(steps, df)));
            }
#endif
            for (; i < n; ++i) {
                ls[i] = p.l + double(done + i) * p.dl;
                fs[i] = p.f + double(done + i) * p.df;
            }
            // The first point is the start itself, a start of -0 included.
            if (done == 0) {
                ls[0] = p.l;
                fs[0] = p.f;
            }
        } else {
            for (size_t i = 0; i < n; ++i, l += p.dl, f += p.df) {
                ls[i] = l;
                fs[i] = f;
            }
        }
        ValuesOf(ls, fs, n, outBegin + done);
        done += n;
    }
}

// Tells whether start + i * step, computed directly, equals the result of i additions. Start and
// step must be whole multiples of one unit, small enough that the sums and the products i * step
// fit a double's 53 bits. Start 0.5 and step 0.25 over 100 steps pass: the largest sum is 25.5 and
// the unit 2^-46. A step of 0.1 has bits below such a unit and fails.
bool ShadingType3Resolver::ExactRunningSums(double start, double step, size_t count) {
    if (!std::isfinite(start) || !std::isfinite(step))
        return false;
    if (step == 0.0)
        return true;
    const double last = start + double(count) * step;
    // The sums move in one direction from start to last, so the larger end bounds them all.
    const double largest = std::max(std::fabs(start), std::fabs(last));
    // The negated comparison refuses a NaN along with zero and subnormal magnitudes, for which the
    // unit below would not be meaningful.
    if (!std::isfinite(last) || !(largest >= std::numeric_limits<double>::min()))
        return false;
    // The unit of the last bit but two of the largest sum.
    const int unit = std::ilogb(largest) - 50;
    auto multiple = [unit](double x) {
        const double units = std::ldexp(x, -unit);
        // A tiny x can underflow to 0 when scaled by a large unit and would then pass as a whole
        // number. The second condition accepts 0 only when x itself is 0.
        return units == std::trunc(units) && (units != 0.0 || x == 0.0);
    };
    return multiple(start) && multiple(step);
}

} // namespace GraphicsTools
