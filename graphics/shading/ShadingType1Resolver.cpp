#include "graphics/shading/ShadingType1Resolver.h"

#include "graphics/functions/Function.h"
#include "graphics/functions/FunctionType0.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include "core/platform/GProcessorFeatures.h"

#include <immintrin.h>
#endif

namespace GraphicsTools {

namespace {

// The grid position of x along one input of a sampled function, with the operations the
// function's own evaluation uses, so that the very same position comes out.
struct SampledAxis {
    double d0, d1, e0, e1, last;
    bool encoded;
    bool unitDomain;

    double Position(double x) const {
        const double clipped = ClipToInterval(x, d0, d1);
        double e;
        if (!encoded) {
            if (unitDomain)
                e = clipped * last;
            else
                e = last / (d1 - d0) * (clipped - d0);
            if (std::isnan(e))
                e = 0.0;
        } else {
            e = (e1 - e0) / (d1 - d0) * (clipped - d0) + e0;
            if (std::isnan(e))
                e = e0;
        }
        e = ClipToInterval(e, 0.0, last);
        return std::isnan(e) ? 0.0 : e;
    }
};

struct PairedTerms;

// A sampled function's table and the row's mapping into its inputs.
struct SampledTable {
    const double* samples;
    int64_t stride0, stride1;
    int32_t size0, size1, n;
    const double *low, *high, *decodeLow, *decodeSpan;
    const SampledAxis* axes;
    const double* inverse;
    const double* rect;
    // Whether rows whose second input stays put resolve two cells at a time.
    bool pairedCells;
    // The corner terms those rows' pieces keep from one to the next (none: each piece finds its
    // own).
    PairedTerms* keptTerms = nullptr;
    // Whether those rows go four cells at a time where the processor has the registers.
    bool fourCells = false;
};

// The table interval of one input's grid position e: its lower and upper offsets and the
// fraction past the lower, as the function's own evaluation takes them.
struct AxisCell {
    int64_t lower, upper;
    double f;
};

inline AxisCell CellOnAxis(double e, int32_t size, int64_t stride) {
    const int32_t k = static_cast<int32_t>(e);
    const bool last = k + 1 >= size;
    return {stride * k, stride * (last ? k : k + 1), last ? 0.0 : e - k};
}

#if defined(__SSE2__)
// Per output, the corners of a table interval whose samples are not 0, and the interval (its
// lower offset along the first input, its offsets along the second) they were found for.
struct CornerTerms {
    uint8_t count;
    uint8_t corner[4];
    __m128d value[4];
};
struct PairedTerms {
    int64_t lower = -1;
    int64_t secondLower = -1;
    int64_t secondUpper = -1;
    CornerTerms terms[4];
};

// x < low ? low : (high < x ? high : x) in both lanes, as ClipToInterval: a NaN stays, and so
// does the sign of a zero (min and max would not keep either).
inline __m128d ClipLanes(__m128d x, __m128d low, __m128d high) {
    const __m128d below = _mm_cmpgt_pd(low, x);
    const __m128d above = _mm_cmplt_pd(high, x);
    const __m128d upper = _mm_or_pd(_mm_and_pd(above, high), _mm_andnot_pd(above, x));
    return _mm_or_pd(_mm_and_pd(below, low), _mm_andnot_pd(below, upper));
}

// value where it is no NaN, otherwise instead.
inline __m128d UnlessNaN(__m128d value, __m128d instead) {
    const __m128d ordered = _mm_cmpord_pd(value, value);
    return _mm_or_pd(_mm_and_pd(ordered, value), _mm_andnot_pd(ordered, instead));
}

// The grid positions of two first inputs, with SampledAxis::Position's operations.
inline __m128d PositionLanes(const SampledAxis& axis, __m128d x) {
    const __m128d d0 = _mm_set1_pd(axis.d0);
    const __m128d clipped = ClipLanes(x, d0, _mm_set1_pd(axis.d1));
    __m128d e;
    if (!axis.encoded) {
        if (axis.unitDomain)
            e = _mm_mul_pd(clipped, _mm_set1_pd(axis.last));
        else
            e = _mm_mul_pd(_mm_set1_pd(axis.last / (axis.d1 - axis.d0)), _mm_sub_pd(clipped, d0));
        e = UnlessNaN(e, _mm_setzero_pd());
    } else {
        e = _mm_add_pd(_mm_mul_pd(_mm_set1_pd((axis.e1 - axis.e0) / (axis.d1 - axis.d0)),
                                  _mm_sub_pd(clipped, d0)),
                       _mm_set1_pd(axis.e0));
        e = UnlessNaN(e, _mm_set1_pd(axis.e0));
    }
    e = ClipLanes(e, _mm_setzero_pd(), _mm_set1_pd(axis.last));
    return UnlessNaN(e, _mm_setzero_pd());
}

// Per output, the corners of the interval (lower, upper along the first input; b along the
// second) whose samples are not 0, into held.
template <int32_t N>
inline void FindCornerTerms(const SampledTable& t, const AxisCell& b, int64_t lower, int64_t upper,
                            PairedTerms& held) {
    held.lower = lower;
    const double* samples = t.samples;
    const double* corners[4] = {samples + lower + b.lower, samples + lower + b.upper,
                                samples + upper + b.lower, samples + upper + b.upper};
    for (size_t i = 0; i < size_t(N); ++i) {
        CornerTerms& terms = held.terms[i];
        terms.count = 0;
        for (uint8_t c = 0; c < 4; ++c) {
            if (corners[c][i] == 0.0)
                continue;
            terms.corner[terms.count] = c;
            terms.value[terms.count] = _mm_set1_pd(corners[c][i]);
            ++terms.count;
        }
    }
}

// The cells of a row of a table of finite samples and N outputs (N > 0, the cells holding at
// least N values) whose second input is the same for every cell, two cells at a time: where
// both lie in one interval of the first input, their four corners are shared and each of the
// cells' sums takes, lane by lane, the operations FiniteSampledCells takes but for the terms
// of corners whose sample is 0, which add nothing, so that the same floats come out. A pair
// across intervals, and an odd last cell, take those of FiniteSampledCells itself.
//
// The cells of several pieces of such a row, one after another from out on: piece i of counts[i]
// cells from the centre firsts[i] on. The values are those of each piece resolved alone.
template <int32_t N>
void RowConstantSampledPieces(const SampledTable& t, double yu, const AxisCell& b,
                              const double* firsts, const int32_t* counts, int32_t pieces,
                              int32_t step, float* out, size_t k) {
    const double* m = t.inverse;
    const double* samples = t.samples;
    const SampledAxis& axis = t.axes[0];
    const double bKeep = 1.0 - b.f;
    // One cell as FiniteSampledCells resolves it.
    auto single = [&](float* cell, double at) {
        const double u = ClipToInterval(m[0] * at + yu + m[4], t.rect[0], t.rect[2]);
        const AxisCell a = CellOnAxis(axis.Position(u), t.size0, t.stride0);
        const double w0 = 1.0 * (1.0 - a.f);
        const double w1 = 1.0 * a.f;
        const double w00 = w0 * bKeep, w01 = w0 * b.f;
        const double w10 = w1 * bKeep, w11 = w1 * b.f;
        const double* c00 = samples + a.lower + b.lower;
        const double* c01 = samples + a.lower + b.upper;
        const double* c10 = samples + a.upper + b.lower;
        const double* c11 = samples + a.upper + b.upper;
        for (size_t i = 0; i < size_t(N); ++i) {
            const double sum = 0.0 + w00 * c00[i] + w01 * c01[i] + w10 * c10[i] + w11 * c11[i];
            cell[i] =
                float(ClipToInterval(sum * t.decodeSpan[i] + t.decodeLow[i], t.low[i], t.high[i]));
        }
        for (size_t i = size_t(N); i < k; ++i)
            cell[i] = 0.0f;
    };
    const __m128d m0 = _mm_set1_pd(m[0]);
    const __m128d rowPart = _mm_set1_pd(yu);
    const __m128d m4 = _mm_set1_pd(m[4]);
    const __m128d rect0 = _mm_set1_pd(t.rect[0]);
    const __m128d rect2 = _mm_set1_pd(t.rect[2]);
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d keep = _mm_set1_pd(bKeep);
    const __m128d move = _mm_set1_pd(b.f);
    const __m128d zero = _mm_setzero_pd();
    const __m128d twoSteps = _mm_set1_pd(2.0 * step);
    // Per output, the corners of the interval last met whose samples are not 0, kept from the
    // piece before on the same row of intervals. The upper corners follow from the lower ones.
    static_assert(N <= 4, "four outputs at most");
    PairedTerms own;
    PairedTerms& held = t.keptTerms ? *t.keptTerms : own;
    CornerTerms* terms = held.terms;
    int64_t& termsLower = held.lower;
    const std::ptrdiff_t pair = std::ptrdiff_t(2 * k);
    for (int32_t piece = 0; piece < pieces; ++piece) {
        if (counts[piece] <= 0)
            continue;
        // A piece without kept terms finds its own, as a piece resolved alone does.
        if (!t.keptTerms || held.secondLower != b.lower || held.secondUpper != b.upper) {
            held.lower = -1;
            held.secondLower = b.lower;
            held.secondUpper = b.upper;
        }
        const double x = firsts[piece];
        __m128d lanes = _mm_setr_pd(x, x + step);
        float* cell = out;
        float* const outEnd = out + size_t(counts[piece]) * k;
        out = outEnd;
        for (; outEnd - cell >= pair; cell += pair) {
            const __m128d at = lanes;
            lanes = _mm_add_pd(lanes, twoSteps);
            const __m128d u =
                ClipLanes(_mm_add_pd(_mm_add_pd(_mm_mul_pd(m0, at), rowPart), m4), rect0, rect2);
            const __m128d e = PositionLanes(axis, u);
            const __m128i ks = _mm_cvttpd_epi32(e);
            const int32_t k0 = _mm_cvtsi128_si32(ks);
            const int32_t k1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(ks, 1));
            if (k0 != k1) {
                single(cell, _mm_cvtsd_f64(at));
                single(cell + k, _mm_cvtsd_f64(_mm_unpackhi_pd(at, at)));
                continue;
            }
            // The one interval: its lower and upper offsets and the fractions past the lower.
            const bool last = k0 + 1 >= t.size0;
            const int64_t lower = t.stride0 * k0;
            const int64_t upper = t.stride0 * (last ? k0 : k0 + 1);
            const __m128d f = last ? zero : _mm_sub_pd(e, _mm_cvtepi32_pd(ks));
            const __m128d w0 = _mm_mul_pd(one, _mm_sub_pd(one, f));
            const __m128d w1 = _mm_mul_pd(one, f);
            const __m128d w00 = _mm_mul_pd(w0, keep), w01 = _mm_mul_pd(w0, move);
            const __m128d w10 = _mm_mul_pd(w1, keep), w11 = _mm_mul_pd(w1, move);
            if (lower != termsLower)
                FindCornerTerms<N>(t, b, lower, upper, held);
            const __m128d weights[4] = {w00, w01, w10, w11};
            float values[2][N];
            for (size_t i = 0; i < size_t(N); ++i) {
                // The corners' terms in their order from +0 on: a sample of 0 adds a zero of either
                // sign (the weights are finite), which leaves the sum as it is, as it is never -0.
                __m128d sum = zero;
                const CornerTerms& own = terms[i];
                for (uint8_t j = 0; j < own.count; ++j)
                    sum = _mm_add_pd(sum, _mm_mul_pd(weights[own.corner[j]], own.value[j]));
                const __m128d decoded = _mm_add_pd(_mm_mul_pd(sum, _mm_set1_pd(t.decodeSpan[i])),
                                                   _mm_set1_pd(t.decodeLow[i]));
                const __m128 narrowed =
                    _mm_cvtpd_ps(ClipLanes(decoded, _mm_set1_pd(t.low[i]), _mm_set1_pd(t.high[i])));
                values[0][i] = _mm_cvtss_f32(narrowed);
                values[1][i] = _mm_cvtss_f32(_mm_shuffle_ps(narrowed, narrowed, 1));
            }
            for (size_t c = 0; c < 2; ++c) {
                float* to = cell + c * k;
                for (size_t i = 0; i < size_t(N); ++i)
                    to[i] = values[c][i];
                for (size_t i = size_t(N); i < k; ++i)
                    to[i] = 0.0f;
            }
        }
        if (outEnd - cell >= std::ptrdiff_t(k))
            single(cell, _mm_cvtsd_f64(lanes));
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// ClipLanes in four lanes, the same comparisons lane by lane.
__attribute__((target("avx2"))) inline __m256d ClipFourLanes(__m256d x, __m256d low, __m256d high) {
    const __m256d below = _mm256_cmp_pd(low, x, _CMP_GT_OS);
    const __m256d above = _mm256_cmp_pd(high, x, _CMP_LT_OS);
    const __m256d upper = _mm256_or_pd(_mm256_and_pd(above, high), _mm256_andnot_pd(above, x));
    return _mm256_or_pd(_mm256_and_pd(below, low), _mm256_andnot_pd(below, upper));
}

// UnlessNaN in four lanes.
__attribute__((target("avx2"))) inline __m256d UnlessNaNFour(__m256d value, __m256d instead) {
    const __m256d ordered = _mm256_cmp_pd(value, value, _CMP_ORD_Q);
    return _mm256_or_pd(_mm256_and_pd(ordered, value), _mm256_andnot_pd(ordered, instead));
}

// PositionLanes in four lanes.
__attribute__((target("avx2"))) inline __m256d PositionFourLanes(const SampledAxis& axis,
                                                                 __m256d x) {
    const __m256d d0 = _mm256_set1_pd(axis.d0);
    const __m256d clipped = ClipFourLanes(x, d0, _mm256_set1_pd(axis.d1));
    __m256d e;
    if (!axis.encoded) {
        if (axis.unitDomain)
            e = _mm256_mul_pd(clipped, _mm256_set1_pd(axis.last));
        else
            e = _mm256_mul_pd(_mm256_set1_pd(axis.last / (axis.d1 - axis.d0)),
                              _mm256_sub_pd(clipped, d0));
        e = UnlessNaNFour(e, _mm256_setzero_pd());
    } else {
        e = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd((axis.e1 - axis.e0) / (axis.d1 - axis.d0)),
                                        _mm256_sub_pd(clipped, d0)),
                          _mm256_set1_pd(axis.e0));
        e = UnlessNaNFour(e, _mm256_set1_pd(axis.e0));
    }
    e = ClipFourLanes(e, _mm256_setzero_pd(), _mm256_set1_pd(axis.last));
    return UnlessNaNFour(e, _mm256_setzero_pd());
}

// RowConstantSampledPieces four cells at a time: where all four lie in one interval of the
// first input, each of their sums takes, lane by lane, the very operations of a pair's, so that
// the same floats come out. Four cells across intervals, and the last fewer than four, go as
// two cells at a time and one by one, as RowConstantSampledPieces takes them.
template <int32_t N>
__attribute__((target("avx2"))) void
RowConstantSampledPiecesFour(const SampledTable& t, double yu, const AxisCell& b,
                             const double* firsts, const int32_t* counts, int32_t pieces,
                             int32_t step, float* out, size_t k) {
    const double* m = t.inverse;
    const SampledAxis& axis = t.axes[0];
    const __m256d m0 = _mm256_set1_pd(m[0]);
    const __m256d rowPart = _mm256_set1_pd(yu);
    const __m256d m4 = _mm256_set1_pd(m[4]);
    const __m256d rect0 = _mm256_set1_pd(t.rect[0]);
    const __m256d rect2 = _mm256_set1_pd(t.rect[2]);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d keep = _mm256_set1_pd(1.0 - b.f);
    const __m256d move = _mm256_set1_pd(b.f);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d fourSteps = _mm256_set1_pd(4.0 * step);
    PairedTerms own;
    PairedTerms& held = t.keptTerms ? *t.keptTerms : own;
    CornerTerms* terms = held.terms;
    const std::ptrdiff_t four = std::ptrdiff_t(4 * k);
    // The pieces' cells past their last four, and the fours across intervals, as pieces of
    // their own: RowConstantSampledPieces gives each cell the same values wherever it starts.
    SampledTable rest = t;
    rest.keptTerms = &held;
    for (int32_t piece = 0; piece < pieces; ++piece) {
        if (counts[piece] <= 0)
            continue;
        if (!t.keptTerms || held.secondLower != b.lower || held.secondUpper != b.upper) {
            held.lower = -1;
            held.secondLower = b.lower;
            held.secondUpper = b.upper;
        }
        const double x = firsts[piece];
        __m256d lanes = _mm256_setr_pd(x, x + step, x + 2.0 * step, x + 3.0 * step);
        float* cell = out;
        float* const outEnd = out + size_t(counts[piece]) * k;
        out = outEnd;
        for (; outEnd - cell >= four; cell += four) {
            const __m256d at = lanes;
            lanes = _mm256_add_pd(lanes, fourSteps);
            const __m256d u = ClipFourLanes(
                _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m0, at), rowPart), m4), rect0, rect2);
            const __m256d e = PositionFourLanes(axis, u);
            const __m128i ks = _mm256_cvttpd_epi32(e);
            const int32_t k0 = _mm_cvtsi128_si32(ks);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(ks, _mm_shuffle_epi32(ks, 0))) != 0xFFFF) {
                double centres[4];
                _mm256_storeu_pd(centres, at);
                const double pairFirsts[2] = {centres[0], centres[2]};
                const int32_t pairCounts[2] = {2, 2};
                RowConstantSampledPieces<N>(rest, yu, b, pairFirsts, pairCounts, 2, step, cell, k);
                continue;
            }
            const bool last = k0 + 1 >= t.size0;
            const int64_t lower = t.stride0 * k0;
            const int64_t upper = t.stride0 * (last ? k0 : k0 + 1);
            const __m256d f = last ? zero : _mm256_sub_pd(e, _mm256_cvtepi32_pd(ks));
            const __m256d w0 = _mm256_mul_pd(one, _mm256_sub_pd(one, f));
            const __m256d w1 = _mm256_mul_pd(one, f);
            const __m256d weights[4] = {_mm256_mul_pd(w0, keep), _mm256_mul_pd(w0, move),
                                        _mm256_mul_pd(w1, keep), _mm256_mul_pd(w1, move)};
            if (lower != held.lower)
                FindCornerTerms<N>(t, b, lower, upper, held);
            alignas(16) float values[N][4];
            for (size_t i = 0; i < size_t(N); ++i) {
                __m256d sum = zero;
                const CornerTerms& corners = terms[i];
                for (uint8_t j = 0; j < corners.count; ++j)
                    sum =
                        _mm256_add_pd(sum, _mm256_mul_pd(weights[corners.corner[j]],
                                                         _mm256_broadcastsd_pd(corners.value[j])));
                const __m256d decoded =
                    _mm256_add_pd(_mm256_mul_pd(sum, _mm256_set1_pd(t.decodeSpan[i])),
                                  _mm256_set1_pd(t.decodeLow[i]));
                _mm_store_ps(values[i],
                             _mm256_cvtpd_ps(ClipFourLanes(decoded, _mm256_set1_pd(t.low[i]),
                                                           _mm256_set1_pd(t.high[i]))));
            }
            if (N == 1 && k == 1) {
                _mm_storeu_ps(cell, _mm_load_ps(values[0]));
                continue;
            }
            if (N == 4 && k == 4) {
                // The four cells' values are the columns of the outputs' rows.
                __m128 rows[4];
                for (size_t i = 0; i < 4; ++i)
                    rows[i] = _mm_load_ps(values[i % size_t(N)]);
                _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
                for (size_t c = 0; c < 4; ++c)
                    _mm_storeu_ps(cell + 4 * c, rows[c]);
                continue;
            }
            for (size_t c = 0; c < 4; ++c) {
                float* to = cell + c * k;
                for (size_t i = 0; i < size_t(N); ++i)
                    to[i] = values[i][c];
                for (size_t i = size_t(N); i < k; ++i)
                    to[i] = 0.0f;
            }
        }
        if (cell < outEnd) {
            const double left = _mm256_cvtsd_f64(lanes);
            const int32_t cells = int32_t((outEnd - cell) / std::ptrdiff_t(k));
            RowConstantSampledPieces<N>(rest, yu, b, &left, &cells, 1, step, cell, k);
        }
    }
}
#endif

// RowConstantSampledPieces, or its four cells at a time where the table asks for them and the
// processor has the registers.
template <int32_t N>
void RowSampledPieces(const SampledTable& t, double yu, const AxisCell& b, const double* firsts,
                      const int32_t* counts, int32_t pieces, int32_t step, float* out, size_t k) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (t.fourCells && GProcessorHasAvx2()) {
        RowConstantSampledPiecesFour<N>(t, yu, b, firsts, counts, pieces, step, out, k);
        return;
    }
#endif
    RowConstantSampledPieces<N>(t, yu, b, firsts, counts, pieces, step, out, k);
}

template <int32_t N>
void RowConstantSampledCells(const SampledTable& t, double yu, const AxisCell& b, double x,
                             int32_t step, float* outBegin, float* outEnd, size_t k) {
    const int32_t cells = int32_t((outEnd - outBegin) / std::ptrdiff_t(k));
    RowSampledPieces<N>(t, yu, b, &x, &cells, 1, step, outBegin, k);
}
#endif

// The k floats of cell at the table's cell (a, b) of finite samples: all four corners added
// without a branch, the first written outputs Range-clipped and decoded, the rest 0.
inline void FiniteSampledCell(const SampledTable& t, const AxisCell& a, const AxisCell& b,
                              size_t written, float* cell, size_t k) {
    const double* samples = t.samples;
    const double w0 = 1.0 * (1.0 - a.f);
    const double w1 = 1.0 * a.f;
    const double w00 = w0 * (1.0 - b.f), w01 = w0 * b.f;
    const double w10 = w1 * (1.0 - b.f), w11 = w1 * b.f;
    const double* c00 = samples + a.lower + b.lower;
    const double* c01 = samples + a.lower + b.upper;
    const double* c10 = samples + a.upper + b.lower;
    const double* c11 = samples + a.upper + b.upper;
    for (size_t i = 0; i < written; ++i) {
        const double sum = 0.0 + w00 * c00[i] + w01 * c01[i] + w10 * c10[i] + w11 * c11[i];
        cell[i] =
            float(ClipToInterval(sum * t.decodeSpan[i] + t.decodeLow[i], t.low[i], t.high[i]));
    }
    for (size_t i = written; i < k; ++i)
        cell[i] = 0.0f;
}

// The cells of a row of a table of finite samples and N outputs (N > 0), with the operations
// of SampledCells below. Where the second input does not move along the row (the mapping gives
// it no share of x), its interval is found once.
template <int32_t N>
void FiniteSampledCells(const SampledTable& t, int32_t y, double x, int32_t step, float* outBegin,
                        float* outEnd, size_t k) {
    const size_t written = std::min(size_t(N), k);
    const double* m = t.inverse;
    if (outEnd - outBegin < std::ptrdiff_t(k))
        return;
    const double yu = m[2] * y;
    const double yv = m[3] * y;
    auto secondInput = [&](double at) {
        return ClipToInterval(m[1] * at + yv + m[5], t.rect[1], t.rect[3]);
    };
    // 0 * x has the sign of x, which changes at most once along the row: the first and the last
    // cell's second inputs, the same bits, are those of every cell.
    const size_t cells = size_t((outEnd - outBegin) / std::ptrdiff_t(k));
    const double vFirst = secondInput(x);
    const double vLast = secondInput(x + double(cells - 1) * step);
    const bool rowConstant = m[1] == 0.0 && std::memcmp(&vFirst, &vLast, sizeof vFirst) == 0;
    const AxisCell row = CellOnAxis(t.axes[1].Position(vFirst), t.size1, t.stride1);
#if defined(__SSE2__)
    if (rowConstant && k >= size_t(N) && t.pairedCells) {
        RowConstantSampledCells<N>(t, yu, row, x, step, outBegin, outEnd, k);
        return;
    }
#endif
    for (float* cell = outBegin; outEnd - cell >= std::ptrdiff_t(k); cell += k, x += step) {
        const double u = ClipToInterval(m[0] * x + yu + m[4], t.rect[0], t.rect[2]);
        const AxisCell a = CellOnAxis(t.axes[0].Position(u), t.size0, t.stride0);
        const AxisCell b =
            rowConstant ? row : CellOnAxis(t.axes[1].Position(secondInput(x)), t.size1, t.stride1);
        FiniteSampledCell(t, a, b, written, cell, k);
    }
}

// The values of the table at the domain point (u, b's second input), N outputs (0: the table's
// count), with the operations of the function's own multilinear evaluation in their order, into
// the k floats of cell (those past the outputs 0).
template <int32_t N>
inline void SampledValue(const SampledTable& t, double u, const AxisCell& b, float* cell,
                         size_t k) {
    const int32_t n = N ? N : t.n;
    const size_t written = std::min(size_t(n), k);
    const double* samples = t.samples;
    const AxisCell a = CellOnAxis(t.axes[0].Position(u), t.size0, t.stride0);
    // The corners in the order the function adds them: lower before upper along the first
    // input, and within each along the second; a corner of weight 0 adds nothing. Each output
    // is summed on its own, in that order.
    const double w0 = 1.0 * (1.0 - a.f);
    const double w1 = 1.0 * a.f;
    const double w00 = w0 * (1.0 - b.f), w01 = w0 * b.f;
    const double w10 = w1 * (1.0 - b.f), w11 = w1 * b.f;
    const bool use00 = w0 != 0.0 && w00 != 0.0, use01 = w0 != 0.0 && w01 != 0.0;
    const bool use10 = w1 != 0.0 && w10 != 0.0, use11 = w1 != 0.0 && w11 != 0.0;
    const double* c00 = samples + a.lower + b.lower;
    const double* c01 = samples + a.lower + b.upper;
    const double* c10 = samples + a.upper + b.lower;
    const double* c11 = samples + a.upper + b.upper;
    for (size_t i = 0; i < written; ++i) {
        double sum = 0.0;
        if (use00)
            sum += w00 * c00[i];
        if (use01)
            sum += w01 * c01[i];
        if (use10)
            sum += w10 * c10[i];
        if (use11)
            sum += w11 * c11[i];
        cell[i] =
            float(ClipToInterval(sum * t.decodeSpan[i] + t.decodeLow[i], t.low[i], t.high[i]));
    }
    for (size_t i = written; i < k; ++i)
        cell[i] = 0.0f;
}

// The interval of the second input v.
inline AxisCell SecondInputCell(const SampledTable& t, double v) {
    return CellOnAxis(t.axes[1].Position(v), t.size1, t.stride1);
}

// The cells of a row from the centre x on, N outputs (0: the table's count, at most
// ShadingType1Resolver::kMaxSampledOutputs), each SampledValue at its centre's clamped point.
template <int32_t N>
void SampledCells(const SampledTable& t, int32_t y, double x, int32_t step, float* outBegin,
                  float* outEnd, size_t k) {
    const double* m = t.inverse;
    for (float* cell = outBegin; outEnd - cell >= std::ptrdiff_t(k); cell += k, x += step) {
        const double u = ClipToInterval(m[0] * x + m[2] * y + m[4], t.rect[0], t.rect[2]);
        const double v = ClipToInterval(m[1] * x + m[3] * y + m[5], t.rect[1], t.rect[3]);
        SampledValue<N>(t, u, SecondInputCell(t, v), cell, k);
    }
}

// The points (us[i], v) of the domain, each SampledValue as it is (the function clamps it to
// its own domain).
template <int32_t N>
void SampledPoints(const SampledTable& t, double v, const double* us, int32_t n, float* out,
                   size_t k) {
    const AxisCell b = SecondInputCell(t, v);
    for (int32_t i = 0; i < n; ++i)
        SampledValue<N>(t, us[i], b, out + size_t(i) * k, k);
}

// SampledPoints for a table of finite samples and N outputs (N > 0): all four corners added
// without a branch, as FiniteSampledCells adds them, which gives the same floats.
template <int32_t N>
void FiniteSampledPoints(const SampledTable& t, double v, const double* us, int32_t n, float* out,
                         size_t k) {
    const AxisCell b = SecondInputCell(t, v);
    const size_t written = std::min(size_t(N), k);
    for (int32_t p = 0; p < n; ++p) {
        float* cell = out + size_t(p) * k;
        const AxisCell a = CellOnAxis(t.axes[0].Position(us[p]), t.size0, t.stride0);
        FiniteSampledCell(t, a, b, written, cell, k);
    }
}

// What the table of a sampled function that ShadingType1Resolver::ResolvesOwnSamples takes
// reads: its axes, per output the Range clip and the Decode line, and the table over them.
struct SampledSetUp {
    SampledAxis axes[2];
    double low[ShadingType1Resolver::kMaxSampledOutputs];
    double high[ShadingType1Resolver::kMaxSampledOutputs];
    double decodeLow[ShadingType1Resolver::kMaxSampledOutputs];
    double decodeSpan[ShadingType1Resolver::kMaxSampledOutputs];
    SampledTable table;

    SampledSetUp(const FunctionType0& f, const double* inverse, const double* rect,
                 bool pairedCells, bool fourCells) {
        const int32_t n = f.outputCount;
        for (size_t j = 0; j < 2; ++j) {
            SampledAxis& axis = axes[j];
            axis.d0 = f.domain[j].first;
            axis.d1 = f.domain[j].second;
            axis.encoded = !f.encode.empty();
            axis.e0 = axis.encoded ? f.encode[j].first : 0.0;
            axis.e1 = axis.encoded ? f.encode[j].second : 0.0;
            axis.last = f.size[j] - 1;
            axis.unitDomain = axis.d0 == 0.0 && axis.d1 == 1.0;
        }
        for (int32_t i = 0; i < n; ++i) {
            low[i] = f.range[size_t(2 * i)];
            high[i] = f.range[size_t(2 * i + 1)];
            const double d0 = f.decode.empty() ? low[i] : f.decode[size_t(i)].first;
            const double d1 = f.decode.empty() ? high[i] : f.decode[size_t(i)].second;
            decodeLow[i] = d0;
            decodeSpan[i] = d1 - d0;
        }
        table.samples = f.samples.data();
        table.stride0 = n;
        table.stride1 = int64_t(n) * f.size[0];
        table.size0 = f.size[0];
        table.size1 = f.size[1];
        table.n = n;
        table.low = low;
        table.high = high;
        table.decodeLow = decodeLow;
        table.decodeSpan = decodeSpan;
        table.axes = axes;
        table.inverse = inverse;
        table.rect = rect;
        table.pairedCells = pairedCells;
        table.fourCells = fourCells;
    }
    SampledSetUp(const SampledSetUp&) = delete;
    SampledSetUp& operator=(const SampledSetUp&) = delete;
};

} // namespace

ShadingType1Resolver::ShadingType1Resolver(const double matrix[6], const double domainMatrix[6],
                                           const double domainRect[4],
                                           std::vector<std::shared_ptr<Function>> functions)
    : ShadingResolver(matrix), mFunctions(std::move(functions)) {
    std::copy(domainMatrix, domainMatrix + 6, mDomainMatrix);
    std::copy(domainRect, domainRect + 4, mDomainRect);
    double domainInverse[6];
    InvertMatrix(mDomainMatrix, domainInverse);
    double composed[6];
    Concatenate(mInverse, domainInverse, composed);
    std::copy(composed, composed + 6, mInverse);
    mSampled =
        mFunctions.size() == 1 ? dynamic_cast<const FunctionType0*>(mFunctions[0].get()) : nullptr;
}

ShadingType1Resolver::~ShadingType1Resolver() = default;

bool ShadingType1Resolver::sPieceTermsKept = true;

bool ShadingType1Resolver::sRowPiecesJoined = true;

bool ShadingType1Resolver::sFourCells = true;

bool ShadingType1Resolver::ResolvesOwnSamples(const FunctionType0& f) {
    if (f.order != 1 || f.inputCount != 2 || f.domain.size() != 2 || f.size.size() < 2 ||
        (!f.encode.empty() && f.encode.size() != 2))
        return false;
    const int32_t n = f.outputCount;
    if (n < 1 || n > kMaxSampledOutputs || f.range.size() < size_t(2 * n) ||
        (!f.decode.empty() && f.decode.size() < size_t(n)))
        return false;
    return f.size[0] >= 1 && f.size[1] >= 1 &&
           int64_t(f.samples.size()) >= int64_t(f.size[0]) * f.size[1] * n;
}

namespace {

// The row's cells from the centre firstCentre on through the table, as
// ShadingType1Resolver::ResolveSampledRow resolves them: finite tells whether every sample is
// finite, n is the function's outputs.
void ResolveSampledCells(const SampledTable& table, bool finite, int32_t n, int32_t y,
                         int32_t firstCentre, int32_t step, float* outBegin, float* outEnd,
                         size_t k) {
    // Where every sample is finite, a corner of weight 0 adds +0 or -0, which leaves every sum
    // as it is (a sum from +0 on is never -0), so all four corners are added without a branch.
    if (finite && (n == 1 || n == 3 || n == 4)) {
        if (n == 1)
            FiniteSampledCells<1>(table, y, firstCentre, step, outBegin, outEnd, k);
        else if (n == 3)
            FiniteSampledCells<3>(table, y, firstCentre, step, outBegin, outEnd, k);
        else
            FiniteSampledCells<4>(table, y, firstCentre, step, outBegin, outEnd, k);
        return;
    }
    switch (n) {
    case 1:
        SampledCells<1>(table, y, firstCentre, step, outBegin, outEnd, k);
        break;
    case 3:
        SampledCells<3>(table, y, firstCentre, step, outBegin, outEnd, k);
        break;
    case 4:
        SampledCells<4>(table, y, firstCentre, step, outBegin, outEnd, k);
        break;
    default:
        SampledCells<0>(table, y, firstCentre, step, outBegin, outEnd, k);
        break;
    }
}

#if defined(__SSE2__)
// The pieces of row y (piece i of counts[i] cells from the centre firsts[i] on, their values one
// after another from out on) through RowConstantSampledPieces, where FiniteSampledCells would take
// each of them, a table of finite samples and n outputs, through RowConstantSampledCells with the
// same interval of the second input; false, nothing written, where it would not. xs holds the
// pieces' first centres.
bool RowConstantPieces(const SampledTable& t, int32_t n, int32_t y, const int32_t* firsts,
                       const int32_t* counts, int32_t pieces, int32_t step, float* out, size_t k,
                       std::vector<double>& xs) {
    const double* m = t.inverse;
    if (!(n == 1 || n == 3 || n == 4) || k < size_t(n) || !t.pairedCells || m[1] != 0.0)
        return false;
    xs.clear();
    double lowest = 0.0, highest = 0.0;
    bool any = false;
    for (int32_t i = 0; i < pieces; ++i) {
        const double x = firsts[i];
        xs.push_back(x);
        if (counts[i] <= 0)
            continue;
        const double last = x + double(counts[i] - 1) * step;
        lowest = any ? std::min(lowest, x) : x;
        highest = any ? std::max(highest, last) : last;
        any = true;
    }
    if (!any)
        return true;
    // 0 * x has the sign of x, which changes at most once along the row: the lowest and the
    // highest cell's second inputs, the same bits, are those of every piece's cells.
    const double yv = m[3] * y;
    auto secondInput = [&](double at) {
        return ClipToInterval(m[1] * at + yv + m[5], t.rect[1], t.rect[3]);
    };
    const double vFirst = secondInput(lowest);
    const double vLast = secondInput(highest);
    if (std::memcmp(&vFirst, &vLast, sizeof vFirst) != 0)
        return false;
    const AxisCell row = CellOnAxis(t.axes[1].Position(vFirst), t.size1, t.stride1);
    const double yu = m[2] * y;
    if (n == 1)
        RowSampledPieces<1>(t, yu, row, xs.data(), counts, pieces, step, out, k);
    else if (n == 3)
        RowSampledPieces<3>(t, yu, row, xs.data(), counts, pieces, step, out, k);
    else
        RowSampledPieces<4>(t, yu, row, xs.data(), counts, pieces, step, out, k);
    return true;
}
#endif

} // namespace

bool ShadingType1Resolver::ResolvesSampledRows() const {
    return mSampledFastPath && mSampled && ResolvesOwnSamples(*mSampled);
}

bool ShadingType1Resolver::ResolveSampledRow(int32_t y, int32_t firstCentre, int32_t step,
                                             float* outBegin, float* outEnd, size_t k) {
    const FunctionType0* sampled = mSampled;
    if (!sampled || !ResolvesOwnSamples(*sampled))
        return false;
    const FunctionType0& f = *sampled;
    const SampledSetUp setUp(f, mInverse, mDomainRect, mPairedCells, sFourCells);
    ResolveSampledCells(setUp.table, HasFiniteSamples(f), f.outputCount, y, firstCentre, step,
                        outBegin, outEnd, k);
    return true;
}

void ShadingType1Resolver::ResolvePieces(int32_t y, const int32_t* firstCentres,
                                         const int32_t* counts, int32_t pieces, int32_t cellSize,
                                         float* out, int32_t valuesPerCell) {
    if (valuesPerCell <= 0 || pieces <= 0)
        return;
    const size_t k = size_t(valuesPerCell);
    if (ResolvesSampledRows()) {
        const FunctionType0& f = *mSampled;
        SampledSetUp setUp(f, mInverse, mDomainRect, mPairedCells, sFourCells);
#if defined(__SSE2__)
        // The pieces of the row share one row of table intervals: their corner terms are found
        // once an interval (SetPieceTermsKept).
        PairedTerms kept;
        if (sPieceTermsKept)
            setUp.table.keptTerms = &kept;
#endif
        const bool finite = HasFiniteSamples(f);
        const int32_t step = cellSize < 1 ? 1 : cellSize;
#if defined(__SSE2__)
        // A row along which the second input stays put takes its pieces in one pass, the set-up
        // of two cells at a time made once for them all (SetRowPiecesJoined).
        if (sRowPiecesJoined && finite &&
            RowConstantPieces(setUp.table, f.outputCount, y, firstCentres, counts, pieces, step,
                              out, k, mPieceFirsts))
            return;
#endif
        for (int32_t i = 0; i < pieces; ++i) {
            if (counts[i] <= 0)
                continue;
            float* end = out + size_t(counts[i]) * k;
            ResolveSampledCells(setUp.table, finite, f.outputCount, y, firstCentres[i], step, out,
                                end, k);
            out = end;
        }
        return;
    }
    for (int32_t i = 0; i < pieces; ++i) {
        if (counts[i] <= 0)
            continue;
        float* end = out + size_t(counts[i]) * k;
        ResolveRow(y, firstCentres[i],
                   int32_t(int64_t(firstCentres[i]) + int64_t(counts[i]) * cellSize), cellSize, out,
                   end, valuesPerCell);
        out = end;
    }
}

void ShadingType1Resolver::ValuesAlong(double v, const double* us, int32_t n, float* out,
                                       int32_t valuesPerCell) {
    if (valuesPerCell <= 0 || n <= 0)
        return;
    const size_t k = size_t(valuesPerCell);
    const FunctionType0* sampled = mSampled;
    if (!mSampledFastPath || !sampled || !ResolvesOwnSamples(*sampled)) {
        for (int32_t i = 0; i < n; ++i)
            ValuesAt(us[i], v, out + size_t(i) * k, valuesPerCell);
        return;
    }
    const SampledSetUp setUp(*sampled, mInverse, mDomainRect, mPairedCells, sFourCells);
    const int32_t outputs = sampled->outputCount;
    if (HasFiniteSamples(*sampled) && (outputs == 1 || outputs == 3 || outputs == 4)) {
        if (outputs == 1)
            FiniteSampledPoints<1>(setUp.table, v, us, n, out, k);
        else if (outputs == 3)
            FiniteSampledPoints<3>(setUp.table, v, us, n, out, k);
        else
            FiniteSampledPoints<4>(setUp.table, v, us, n, out, k);
        return;
    }
    switch (outputs) {
    case 1:
        SampledPoints<1>(setUp.table, v, us, n, out, k);
        break;
    case 3:
        SampledPoints<3>(setUp.table, v, us, n, out, k);
        break;
    case 4:
        SampledPoints<4>(setUp.table, v, us, n, out, k);
        break;
    default:
        SampledPoints<0>(setUp.table, v, us, n, out, k);
        break;
    }
}

bool ShadingType1Resolver::HasFiniteSamples(const FunctionType0& f) {
    if (mFiniteSamplesOf != &f) {
        mFiniteSamplesOf = &f;
        mFiniteSamples = std::all_of(f.samples.begin(), f.samples.end(),
                                     [](double sample) { return std::isfinite(sample); });
    }
    return mFiniteSamples;
}

void ShadingType1Resolver::PrepareInputs() {
    size_t inputCount = 2;
    for (const std::shared_ptr<Function>& function : mFunctions) {
        if (function)
            inputCount = std::max(inputCount, size_t(std::max(function->inputCount, 0)));
    }
    mInputs.assign(inputCount, 0.0);
}

void ShadingType1Resolver::EvaluateInputs(float* out, size_t k) {
    const double* inputs = mInputs.data();
    if (mFunctions.size() == 1 && mFunctions[0]) {
        Function& function = *mFunctions[0];
        const size_t outputs = size_t(std::max(function.outputCount, 1));
        if (mOutputs.size() < outputs)
            mOutputs.resize(outputs);
        function.Evaluate(inputs, mOutputs.data());
        for (size_t i = 0; i < std::min(outputs, k); ++i)
            out[i] = float(mOutputs[i]);
    } else if (mFunctions.size() > 1) {
        for (size_t i = 0; i < std::min(mFunctions.size(), k); ++i) {
            if (!mFunctions[i])
                continue;
            Function& function = *mFunctions[i];
            const size_t outputs = size_t(std::max(function.outputCount, 1));
            if (mOutputs.size() < outputs)
                mOutputs.resize(outputs);
            function.Evaluate(inputs, mOutputs.data());
            out[i] = float(mOutputs[0]);
        }
    }
}

void ShadingType1Resolver::ValuesAt(double u, double v, float* out, int32_t valuesPerCell) {
    if (valuesPerCell <= 0)
        return;
    const size_t k = size_t(valuesPerCell);
    std::fill(out, out + k, 0.0f);
    PrepareInputs();
    mInputs[0] = u;
    mInputs[1] = v;
    EvaluateInputs(out, k);
}

bool ShadingType1Resolver::AppendValuesKey(std::vector<double>& key) const {
    key.push_back(double(mFunctions.size()));
    key.push_back(mSampledFastPath ? 1.0 : 0.0);
    key.push_back(mPairedCells ? 1.0 : 0.0);
    auto appendPairs = [&key](const std::vector<std::pair<double, double>>& pairs) {
        key.push_back(double(pairs.size()));
        for (const std::pair<double, double>& pair : pairs) {
            key.push_back(pair.first);
            key.push_back(pair.second);
        }
    };
    for (const std::shared_ptr<Function>& function : mFunctions) {
        if (!function) {
            key.push_back(-1.0);
            continue;
        }
        const auto* sampled = dynamic_cast<const FunctionType0*>(function.get());
        if (!sampled || sampled->samples.size() > kMaxKeyedSamples)
            return false;
        key.push_back(double(sampled->inputCount));
        key.push_back(double(sampled->outputCount));
        key.push_back(double(sampled->order));
        key.push_back(double(sampled->sampleCount));
        appendPairs(sampled->domain);
        key.push_back(double(sampled->range.size()));
        key.insert(key.end(), sampled->range.begin(), sampled->range.end());
        appendPairs(sampled->encode);
        appendPairs(sampled->decode);
        key.push_back(double(sampled->size.size()));
        for (const int32_t samples : sampled->size)
            key.push_back(double(samples));
        key.push_back(double(sampled->samples.size()));
        key.insert(key.end(), sampled->samples.begin(), sampled->samples.end());
    }
    return true;
}

bool ShadingType1Resolver::SampleIntervals(int32_t& alongU, int32_t& alongV) const {
    alongU = 0;
    alongV = 0;
    constexpr double kLimit = 1 << 30;
    for (const std::shared_ptr<Function>& function : mFunctions) {
        if (!function)
            continue;
        const auto* sampled = dynamic_cast<const FunctionType0*>(function.get());
        if (!sampled || sampled->size.size() < 2)
            return false;
        // Decoded values that the Range clips bend inside a sample interval, anywhere.
        for (size_t i = 0; 2 * i + 1 < sampled->range.size(); ++i) {
            const double low = sampled->range[2 * i], high = sampled->range[2 * i + 1];
            double d0 = low, d1 = high;
            if (i < sampled->decode.size()) {
                d0 = sampled->decode[i].first;
                d1 = sampled->decode[i].second;
            }
            if (!(std::min(d0, d1) >= low && std::max(d0, d1) <= high))
                return false;
        }
        double intervals[2];
        for (size_t j = 0; j < 2; ++j) {
            // Encoded inputs cross the intervals at the rate their encoded span gives over the
            // function's own domain: an Encode reaching past the table's ends packs all of its
            // intervals into part of the domain, as densely as an equally long table would lie
            // over all of it. The shading's domain holds as many more as it is wider (inputs
            // past the function's domain are clamped to it).
            const int32_t last = std::max(sampled->size[j] - 1, 0);
            double span = last;
            if (sampled->encode.size() > j)
                span = last > 0 ? std::fabs(sampled->encode[j].second - sampled->encode[j].first)
                                : 0.0;
            const double shadingSpan = std::fabs(mDomainRect[j + 2] - mDomainRect[j]);
            double functionSpan = shadingSpan;
            if (sampled->domain.size() > j)
                functionSpan = std::fabs(sampled->domain[j].second - sampled->domain[j].first);
            double count = 0;
            if (span > 0 && shadingSpan > 0)
                count = functionSpan > 0 ? span * (shadingSpan / functionSpan) : kLimit;
            if (!(count < kLimit))
                count = kLimit;
            intervals[j] = std::ceil(count);
        }
        alongU = std::max(alongU, int32_t(intervals[0]));
        alongV = std::max(alongV, int32_t(intervals[1]));
    }
    return true;
}

void ShadingType1Resolver::ResolveRow(int32_t y, int32_t firstCentre, int32_t, int32_t cellSize,
                                      float* outBegin, float* outEnd, int32_t valuesPerCell) {
    if (valuesPerCell <= 0 || outEnd <= outBegin)
        return;
    const size_t k = size_t(valuesPerCell);
    const int32_t step = cellSize < 1 ? 1 : cellSize;
    if (mSampledFastPath && ResolveSampledRow(y, firstCentre, step, outBegin, outEnd, k))
        return;
    mScratch.assign(k, 0.0f);
    PrepareInputs();
    double x = firstCentre;
    const double* m = mInverse;
    for (float* cell = outBegin; outEnd - cell >= std::ptrdiff_t(k); cell += k, x += step) {
        // Functions read as many inputs as they declare: the two past the first are 0.
        mInputs[0] = ClipToInterval(m[0] * x + m[2] * y + m[4], mDomainRect[0], mDomainRect[2]);
        mInputs[1] = ClipToInterval(m[1] * x + m[3] * y + m[5], mDomainRect[1], mDomainRect[3]);
        EvaluateInputs(mScratch.data(), k);
        std::copy(mScratch.begin(), mScratch.end(), cell);
    }
}

} // namespace GraphicsTools
