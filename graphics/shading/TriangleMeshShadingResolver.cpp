#include "graphics/shading/TriangleMeshShadingResolver.h"

#include "core/platform/GProcessorFeatures.h"
#include "graphics/shading/GourardShadedTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace GraphicsTools {

namespace {

// Whether the span loops leave out the clamp where it changes no cell.
bool gClampFreeSpans = true;

// Whether a row's spans are shaded by code of the VEX encoding where the processor has AVX.
bool gRowSpansVex = true;

// Whether that code is made for rows of three and of four values a cell each.
bool gRowSpansByCount = true;

// The cells [start, end) of one triangle's span, at centres xf + cell * step, row cells k floats
// apart: the weights as WeightsAt gives them, each in the slot of its vertex (SA the lone
// vertex's, SQ and SP the others'), and the colours summed in slot order, so the values are
// those of the cell-by-cell loop bit for bit. The weights and (for a fixed count M) the colours
// sit in locals: nothing a cell stores is read again. The last cells of a span short of four
// take the loop's lanes too, only their own stored.
template <size_t M, int SA, int SQ, int SP>
void ShadeTriangleSpan(const GourardShadedTriangle& triangle, double xf, double step, int64_t start,
                       int64_t end, float* row, size_t k, size_t m) {
    const GourardShadedTriangle::RowTerms terms = triangle.Terms();
    const double low = triangle.RowLeft();
    const double high = triangle.RowRight();
    constexpr size_t kLocal = M ? M : 1;
    float c0[kLocal], c1[kLocal], c2[kLocal];
    for (size_t i = 0; i != M; ++i) {
        c0[i] = triangle.colours[0][i];
        c1[i] = triangle.colours[1][i];
        c2[i] = triangle.colours[2][i];
    }
    const float* p0 = M ? c0 : triangle.colours[0];
    const float* p1 = M ? c1 : triangle.colours[1];
    const float* p2 = M ? c2 : triangle.colours[2];
    const size_t count = M ? M : m;
    int64_t cell = start;
#if defined(__SSE2__)
    // Four cells at a time, two to a register of doubles, by the same operations in the same
    // order: the clamp as max(low, x) and min(high, x) answers what the comparisons answer,
    // NaN included.
    if (M != 0 && (k == M || M == 1)) {
        const __m128d vLow = _mm_set1_pd(low);
        const __m128d vHigh = _mm_set1_pd(high);
        const __m128d vXf = _mm_set1_pd(xf);
        const __m128d vStep = _mm_set1_pd(step);
        const __m128d vXa = _mm_set1_pd(terms.xa);
        const __m128d vXb = _mm_set1_pd(terms.xb);
        const __m128d vKq = _mm_set1_pd(terms.kq);
        const __m128d vKp = _mm_set1_pd(terms.kp);
        const __m128d vOne = _mm_set1_pd(1.0);
        // Without the clamp where it changes no cell of the span.
        auto weightsOfTwo = [&](auto clamp, double first, __m128& wq, __m128& wp, __m128& wa) {
            __m128d x = _mm_add_pd(vXf, _mm_mul_pd(_mm_set_pd(first + 1.0, first), vStep));
            if constexpr (decltype(clamp)::value)
                x = _mm_min_pd(vHigh, _mm_max_pd(vLow, x));
            const __m128d q = _mm_mul_pd(_mm_sub_pd(x, vXb), vKq);
            const __m128d p = _mm_mul_pd(_mm_sub_pd(vXa, x), vKp);
            const __m128d a = _mm_sub_pd(_mm_sub_pd(vOne, q), p);
            wq = _mm_cvtpd_ps(q);
            wp = _mm_cvtpd_ps(p);
            wa = _mm_cvtpd_ps(a);
        };
        // The cells at to at + count - 1 (count 1 to 4): the lanes of cells past them are
        // computed but not stored, as a later triangle's cells may lie there.
        auto shadeFour = [&](auto clamp, int64_t at, int64_t count) {
            __m128 q01, p01, a01, q23, p23, a23;
            weightsOfTwo(clamp, double(at), q01, p01, a01);
            weightsOfTwo(clamp, double(at + 2), q23, p23, a23);
            const __m128 byRole[3] = {_mm_movelh_ps(a01, a23), _mm_movelh_ps(q01, q23),
                                      _mm_movelh_ps(p01, p23)};
            // The role of each slot: 0 the lone vertex, 1 and 2 the others.
            const __m128 w0 = byRole[SA == 0 ? 0 : (SQ == 0 ? 1 : 2)];
            const __m128 w1 = byRole[SA == 1 ? 0 : (SQ == 1 ? 1 : 2)];
            const __m128 w2 = byRole[SA == 2 ? 0 : (SQ == 2 ? 1 : 2)];
            __m128 v[kLocal];
            for (size_t i = 0; i != M; ++i)
                v[i] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(c0[i]), w0),
                                             _mm_mul_ps(_mm_set1_ps(c1[i]), w1)),
                                  _mm_mul_ps(_mm_set1_ps(c2[i]), w2));
            float* out = row + size_t(at) * k;
            if (M == 1 && k == 1) {
                if (count == 4) {
                    _mm_storeu_ps(out, v[0]);
                } else {
                    if (count >= 2)
                        _mm_storel_pi(reinterpret_cast<__m64*>(out), v[0]);
                    else
                        _mm_store_ss(out, v[0]);
                    if (count == 3)
                        _mm_store_ss(out + 2, _mm_movehl_ps(v[0], v[0]));
                }
            } else if (M == 3) {
                const __m128 rg = _mm_unpacklo_ps(v[0], v[1 % kLocal]);
                const __m128 b0r1 = _mm_shuffle_ps(v[2 % kLocal], v[0], _MM_SHUFFLE(1, 1, 0, 0));
                const __m128 g1b1 =
                    _mm_shuffle_ps(v[1 % kLocal], v[2 % kLocal], _MM_SHUFFLE(1, 1, 1, 1));
                const __m128 r2g2 = _mm_shuffle_ps(v[0], v[1 % kLocal], _MM_SHUFFLE(2, 2, 2, 2));
                const __m128 b2r3 = _mm_shuffle_ps(v[2 % kLocal], v[0], _MM_SHUFFLE(3, 3, 2, 2));
                const __m128 g3b3 =
                    _mm_shuffle_ps(v[1 % kLocal], v[2 % kLocal], _MM_SHUFFLE(3, 3, 3, 3));
                const __m128 first = _mm_shuffle_ps(rg, b0r1, _MM_SHUFFLE(2, 0, 1, 0));
                const __m128 second = _mm_shuffle_ps(g1b1, r2g2, _MM_SHUFFLE(2, 0, 2, 0));
                const __m128 third = _mm_shuffle_ps(b2r3, g3b3, _MM_SHUFFLE(2, 0, 2, 0));
                if (count == 4) {
                    _mm_storeu_ps(out, first);
                    _mm_storeu_ps(out + 4, second);
                    _mm_storeu_ps(out + 8, third);
                } else if (count == 1) {
                    _mm_storel_pi(reinterpret_cast<__m64*>(out), first);
                    _mm_store_ss(out + 2, _mm_movehl_ps(first, first));
                } else if (count == 2) {
                    _mm_storeu_ps(out, first);
                    _mm_storel_pi(reinterpret_cast<__m64*>(out + 4), second);
                } else {
                    _mm_storeu_ps(out, first);
                    _mm_storeu_ps(out + 4, second);
                    _mm_store_ss(out + 8, third);
                }
            } else if (M == 4) {
                __m128 a = v[0], b = v[1 % kLocal], c = v[2 % kLocal], d = v[3 % kLocal];
                _MM_TRANSPOSE4_PS(a, b, c, d);
                _mm_storeu_ps(out, a);
                if (count >= 2)
                    _mm_storeu_ps(out + 4, b);
                if (count >= 3)
                    _mm_storeu_ps(out + 8, c);
                if (count == 4)
                    _mm_storeu_ps(out + 12, d);
            } else {
                alignas(16) float lanes[4];
                _mm_store_ps(lanes, v[0]);
                for (int64_t j = 0; j < count; ++j)
                    out[size_t(j) * k] = lanes[j];
            }
        };
        auto sweep = [&](auto clamp) {
            for (; cell + 4 <= end; cell += 4)
                shadeFour(clamp, cell, 4);
            if (cell < end) {
                shadeFour(clamp, cell, end - cell);
                cell = end;
            }
        };
        // The cells' centres rise with the cell: where the first and the last lie between the
        // crossings, so do all of them, and the clamp leaves each as it is.
        if (gClampFreeSpans && start < end && xf + double(start) * step >= low &&
            xf + double(end - 1) * step <= high)
            sweep(std::false_type());
        else
            sweep(std::true_type());
    }
#endif
    for (; cell < end; ++cell) {
        double x = xf + double(cell) * step;
        x = x < low ? low : (x > high ? high : x);
        const double wq = (x - terms.xb) * terms.kq;
        const double wp = (terms.xa - x) * terms.kp;
        const double wa = 1.0 - wq - wp;
        float w[3];
        w[SQ] = float(wq);
        w[SP] = float(wp);
        w[SA] = float(wa);
        float* out = row + size_t(cell) * k;
        for (size_t i = 0; i < count; ++i)
            out[i] = p0[i] * w[0] + p1[i] * w[1] + p2[i] * w[2];
    }
}

using TriangleSpanKernel = void (*)(const GourardShadedTriangle&, double, double, int64_t, int64_t,
                                    float*, size_t, size_t);

// Whether spans whose centres all lie between the crossings take their colours as linear in the
// cell.
bool gLinearSpans = true;

// Whether the last cells of a linear span, fewer than four, take the lanes of a step of four cells
// too, stored through a block of their own, rather than a loop over the cells.
bool gLinearTailLanes = true;

// Whether short spans of three or four values a cell take a register a cell rather than the
// lanes of a step of four cells.
bool gShortSpansByCell = true;

// Whether short spans take their cells two a step.
bool gShortSpansByPairs = true;

// Whether the two cells of a step of a short span of three values a cell are found in the lanes
// of one register of eight where the row's spans are shaded in the VEX encoding, rather than in
// two of four.
bool gShortPairsInOneRegister = true;

#if defined(__SSE2__)
// Spans of three or four values a cell shorter than this take a register a cell: the lanes of a
// step of four cells cost more to set up than such a span's cells.
constexpr int64_t kShortSpanCells = 16;

// The M (3 or 4) values at v in the lanes of a register, a fourth lane of 0 for three.
template <size_t M>
__m128 LoadCellValues(const float* v) {
    if constexpr (M == 4)
        return _mm_loadu_ps(v);
    else
        return _mm_setr_ps(v[0], v[1], v[2], 0.0f);
}

// The turn r (0, 1 or 2) of three values at v in the lanes of a register: (0 1 2 0), (1 2 0 1)
// or (2 0 1 2), the components of lanes 4 r to 4 r + 3 of cells of three values side by side.
inline __m128 TurnOfThree(const float* v, size_t r) {
    const __m128 loaded = LoadCellValues<3>(v);
    if (r == 0)
        return _mm_shuffle_ps(loaded, loaded, _MM_SHUFFLE(0, 2, 1, 0));
    if (r == 1)
        return _mm_shuffle_ps(loaded, loaded, _MM_SHUFFLE(1, 0, 2, 1));
    return _mm_shuffle_ps(loaded, loaded, _MM_SHUFFLE(2, 1, 0, 2));
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// The cells before the two crossings of a row by each of two planes' halves (the lone vertex's
// x and y, the other two's dy and dx less its own, as TrianglePlane::Half keeps them), the first
// half's in lanes 0 and 1 of a register of four and the second's in 2 and 3: the operations of
// ShadeRowSpansOf's crossings in lanes, lane for lane in their order, so the same cells, stored
// as the pairs first, end. The offsets are not divided by a step of 1 where unitCells; n, the
// row's cell count, is at most 2^30. Inlined only into code compiled for AVX.
template <typename Half>
__attribute__((target("avx"))) inline void
CrossingCellsOfTwo(const Half& h0, const Half& h1, double rowPosition, double xf, double step,
                   int64_t n, bool unitCells, int64_t* firstEnd0, int64_t* firstEnd1) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d dy =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(h0.dy)), _mm_load_pd(h1.dy), 1);
    const __m256d dx =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(h0.dx)), _mm_load_pd(h1.dx), 1);
    __m256d t = _mm256_div_pd(
        _mm256_sub_pd(_mm256_set1_pd(rowPosition), _mm256_setr_pd(h0.y, h0.y, h1.y, h1.y)), dy);
    t = _mm256_min_pd(_mm256_max_pd(t, zero), _mm256_set1_pd(1.0));
    const __m256d x = _mm256_add_pd(_mm256_setr_pd(h0.x, h0.x, h1.x, h1.x), _mm256_mul_pd(t, dx));
    const __m256d offset = _mm256_sub_pd(x, _mm256_set1_pd(xf));
    const __m256d q = unitCells ? offset : _mm256_div_pd(offset, _mm256_set1_pd(step));
    // Of each half's pair the lower as qa < qb ? qa : qb and the higher as qa < qb ? qb : qa,
    // as MINSD and MAXSD pick them.
    const __m256d swapped = _mm256_permute_pd(q, 0x5);
    const __m256d lowHigh =
        _mm256_unpacklo_pd(_mm256_min_pd(q, swapped), _mm256_max_pd(swapped, q));
    const __m256d held = _mm256_min_pd(_mm256_max_pd(lowHigh, zero), _mm256_set1_pd(double(n)));
    const __m128i whole = _mm256_cvttpd_epi32(held);
    const __m256 up = _mm256_castpd_ps(_mm256_cmp_pd(_mm256_cvtepi32_pd(whole), held, _CMP_LT_OS));
    // The low 32 bits of each lane's mask, -1 where the truncation lies below.
    const __m128i up32 = _mm_castps_si128(_mm_shuffle_ps(
        _mm256_castps256_ps128(up), _mm256_extractf128_ps(up, 1), _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i cellsBefore = _mm_sub_epi32(whole, up32);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(firstEnd0), _mm_cvtepi32_epi64(cellsBefore));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(firstEnd1),
                     _mm_cvtepi32_epi64(_mm_unpackhi_epi64(cellsBefore, cellsBefore)));
}

// Pairs of cells of a short span, the first's values in lanes 0 to 3 of a register of eight and
// the second's in 4 to 7, by the operations of WriteShortLinearCellsOf's lanes in their order:
// offset times change, plus first, then max(low, v) and min(high, v). The cells before
// pairsEnd; returns where they end. Inlined only into code compiled for AVX, where it is called.
template <size_t M, bool Clamp>
__attribute__((target("avx"))) inline float*
WriteShortPairsInOneRegister(__m128 vFirst, __m128 vChange, __m128 vLow, __m128 vHigh, float* at,
                             const float* pairsEnd) {
    const __m256 first = _mm256_insertf128_ps(_mm256_castps128_ps256(vFirst), vFirst, 1);
    const __m256 change = _mm256_insertf128_ps(_mm256_castps128_ps256(vChange), vChange, 1);
    const __m256 low = _mm256_insertf128_ps(_mm256_castps128_ps256(vLow), vLow, 1);
    const __m256 high = _mm256_insertf128_ps(_mm256_castps128_ps256(vHigh), vHigh, 1);
    __m256 offset = _mm256_setr_ps(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    const __m256 two = _mm256_set1_ps(2.0f);
    for (; at != pairsEnd; at += 2 * M) {
        __m256 v = _mm256_add_ps(first, _mm256_mul_ps(offset, change));
        if constexpr (Clamp)
            v = _mm256_min_ps(high, _mm256_max_ps(low, v));
        _mm_storeu_ps(at, _mm256_castps256_ps128(v));
        _mm_storeu_ps(at + M, _mm256_extractf128_ps(v, 1));
        offset = _mm256_add_ps(offset, two);
    }
    return at;
}
#endif

// The cells 0 to cells - 1 of a span of M (3 or 4) values a cell, a register a cell, by the
// operations of the lanes in their order: the cell's offset times change, plus first, then
// max(low, v) and min(high, v). A cell of three values but the last is stored whole, its fourth
// lane written over by the next cell; the last stores its three alone. With oneRegister (only
// from code compiled for AVX) the pairs of cells of three values take WriteShortPairsInOneRegister.
template <size_t M, bool Clamp>
[[gnu::always_inline]] inline void WriteShortLinearCellsOf(__m128 vFirst, __m128 vChange,
                                                           __m128 vLow, __m128 vHigh, int64_t cells,
                                                           float* out, bool oneRegister = false) {
    // The cell's offset in every lane, raised by 1 a cell: exact, as the offsets stay far below
    // 2^24.
    __m128 offset = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    auto next = [&]() {
        __m128 v = _mm_add_ps(vFirst, _mm_mul_ps(offset, vChange));
        if constexpr (Clamp)
            v = _mm_min_ps(vHigh, _mm_max_ps(vLow, v));
        offset = _mm_add_ps(offset, one);
        return v;
    };
    float* at = out;
    if (gShortSpansByPairs) {
        // Two cells a step, the second's offset one above the first's: the same operations on
        // the same offsets, stored in the order of the cells.
        __m128 second = one;
        const __m128 two = _mm_set1_ps(2.0f);
        auto at2 = [&](__m128 o) {
            __m128 v = _mm_add_ps(vFirst, _mm_mul_ps(o, vChange));
            if constexpr (Clamp)
                v = _mm_min_ps(vHigh, _mm_max_ps(vLow, v));
            return v;
        };
        // Cells but the last, for three values (whose last stores its three alone).
        const int64_t whole = M == 4 ? cells : cells - 1;
        const float* pairsEnd = out + size_t(whole & ~int64_t(1)) * M;
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
        // The pairs' offsets are whole numbers far below 2^24, so the next cell's is exact.
        // Cells of four values keep two registers: the compiler leaves their pairs a call.
        if constexpr (M == 3) {
            if (oneRegister && at != pairsEnd) {
                at = WriteShortPairsInOneRegister<M, Clamp>(vFirst, vChange, vLow, vHigh, at,
                                                            pairsEnd);
                offset = _mm_set1_ps(float(whole & ~int64_t(1)));
            }
        }
#endif
        for (; at != pairsEnd; at += 2 * M) {
            const __m128 v0 = at2(offset);
            const __m128 v1 = at2(second);
            _mm_storeu_ps(at, v0);
            _mm_storeu_ps(at + M, v1);
            offset = _mm_add_ps(offset, two);
            second = _mm_add_ps(second, two);
        }
        if (whole & 1) {
            _mm_storeu_ps(at, next());
            at += M;
        }
        if constexpr (M == 3) {
            const __m128 v = next();
            _mm_storel_pi(reinterpret_cast<__m64*>(at), v);
            _mm_store_ss(at + 2, _mm_movehl_ps(v, v));
        }
        return;
    }
    if constexpr (M == 4) {
        for (const float* end = out + size_t(cells) * 4; at != end; at += 4)
            _mm_storeu_ps(at, next());
    } else {
        for (const float* last = out + size_t(cells - 1) * 3; at != last; at += 3)
            _mm_storeu_ps(at, next());
        const __m128 v = next();
        _mm_storel_pi(reinterpret_cast<__m64*>(at), v);
        _mm_store_ss(at + 2, _mm_movehl_ps(v, v));
    }
}

template <size_t M, bool Clamp>
void WriteShortLinearCells(const float* first, const float* change, int64_t cells, float* out,
                           const float* low, const float* high) {
    const __m128 vFirst = LoadCellValues<M>(first);
    const __m128 vChange = LoadCellValues<M>(change);
    __m128 vLow = vFirst, vHigh = vFirst;
    if constexpr (Clamp) {
        vLow = LoadCellValues<M>(low);
        vHigh = LoadCellValues<M>(high);
    }
    WriteShortLinearCellsOf<M, Clamp>(vFirst, vChange, vLow, vHigh, cells, out);
}
#endif

// Whether linear spans of sixteen cells or more take steps of eight cells in registers of eight
// lanes where the processor has AVX, rather than steps of four.
bool gLinearCellsByEights = true;

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// The M (1, 3 or 4) values at v in M registers of eight lanes, lane l of register r holding
// value (8 r + l) % M (for four, each register v twice): for three, the halves of the registers are
// the turns (0 1 2 0), (1 2 0 1) and (2 0 1 2) of one load, put together in registers rather than
// stored and loaded again.
template <size_t M>
__attribute__((target("avx"))) inline void EightLanesOf(const float* v, __m256* into) {
    static_assert(M == 1 || M == 3 || M == 4, "lanes of one, three or four values");
    if constexpr (M == 1) {
        into[0] = _mm256_set1_ps(v[0]);
    } else if constexpr (M == 4) {
        const __m256 both = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(v));
        for (size_t r = 0; r < M; ++r)
            into[r] = both;
    } else {
        const __m128 t0 = TurnOfThree(v, 0), t1 = TurnOfThree(v, 1), t2 = TurnOfThree(v, 2);
        into[0] = _mm256_insertf128_ps(_mm256_castps128_ps256(t0), t1, 1);
        into[1] = _mm256_insertf128_ps(_mm256_castps128_ps256(t2), t0, 1);
        into[2] = _mm256_insertf128_ps(_mm256_castps128_ps256(t1), t2, 1);
    }
}

// The steps of eight cells of a span that WriteLinearCells takes four cells a step, by the same
// operations lane by lane (no product fused into its sum): M registers of eight lanes in row
// order, lane l of register r holding component (8 r + l) % M of cell 8 b + (8 r + l) / M. Each
// cell's offset is its index, exact as a float in either step. Answers the cells done, a
// multiple of eight.
template <size_t M, bool Clamp>
__attribute__((target("avx"))) int64_t
WriteLinearCellEights(const float* first, const float* change, int64_t cells, float* out,
                      const float* low, const float* high) {
    __m256 firstLanes[M], changeLanes[M], offsetLanes[M], lowLanes[M], highLanes[M];
    EightLanesOf<M>(first, firstLanes);
    EightLanesOf<M>(change, changeLanes);
    if constexpr (Clamp) {
        EightLanesOf<M>(low, lowLanes);
        EightLanesOf<M>(high, highLanes);
    }
    for (size_t r = 0; r < M; ++r)
        offsetLanes[r] =
            _mm256_setr_ps(float((8 * r) / M), float((8 * r + 1) / M), float((8 * r + 2) / M),
                           float((8 * r + 3) / M), float((8 * r + 4) / M), float((8 * r + 5) / M),
                           float((8 * r + 6) / M), float((8 * r + 7) / M));
    int64_t j = 0;
    for (; j + 8 <= cells; j += 8) {
        const __m256 base = _mm256_set1_ps(float(j));
        float* into = out + size_t(j) * M;
        for (size_t r = 0; r < M; ++r) {
            const __m256 offset = _mm256_add_ps(base, offsetLanes[r]);
            __m256 v = _mm256_add_ps(firstLanes[r], _mm256_mul_ps(offset, changeLanes[r]));
            if constexpr (Clamp)
                v = _mm256_min_ps(highLanes[r], _mm256_max_ps(lowLanes[r], v));
            _mm256_storeu_ps(into + 8 * r, v);
        }
    }
    return j;
}
#endif

// The cells 0 to cells - 1 of a span, M values a cell from out on: each component is first plus
// the cell's offset times change; with Clamp, held within low ... high of its component.
template <size_t M, bool Clamp = false>
void WriteLinearCells(const float* first, const float* change, int64_t cells, float* out,
                      const float* low = nullptr, const float* high = nullptr) {
    int64_t j = 0;
#if defined(__SSE2__)
    if constexpr (M == 3 || M == 4) {
        if (gShortSpansByCell && cells > 0 && cells < kShortSpanCells) {
            WriteShortLinearCells<M, Clamp>(first, change, cells, out, low, high);
            return;
        }
    }
    // Four cells a step: M registers of their values in row order, lane l of register r holding
    // component (4 r + l) % M of cell 4 b + (4 r + l) / M.
    // The lanes are put together in registers: four floats stored and loaded again as one would
    // wait for the stores on every span.
    // For three values, the registers are those of one load turned: (0 1 2 0), (1 2 0 1) and
    // (2 0 1 2).
    auto lanes = [](const float* v, size_t r) {
        if constexpr (M == 1) {
            return _mm_set1_ps(v[0]);
        } else if constexpr (M == 4) {
            return _mm_loadu_ps(v);
        } else if constexpr (M == 3) {
            return TurnOfThree(v, r);
        } else {
            return _mm_setr_ps(v[(4 * r) % M], v[(4 * r + 1) % M], v[(4 * r + 2) % M],
                               v[(4 * r + 3) % M]);
        }
    };
    __m128 firstLanes[M], changeLanes[M], offsetLanes[M], lowLanes[M], highLanes[M];
    for (size_t r = 0; r < M; ++r) {
        firstLanes[r] = lanes(first, r);
        changeLanes[r] = lanes(change, r);
        offsetLanes[r] = _mm_setr_ps(float((4 * r) / M), float((4 * r + 1) / M),
                                     float((4 * r + 2) / M), float((4 * r + 3) / M));
        if constexpr (Clamp) {
            lowLanes[r] = lanes(low, r);
            highLanes[r] = lanes(high, r);
        }
    }
    const auto step = [&](int64_t at, float* into) {
        const __m128 base = _mm_set1_ps(float(at));
        for (size_t r = 0; r < M; ++r) {
            const __m128 offset = _mm_add_ps(base, offsetLanes[r]);
            __m128 v = _mm_add_ps(firstLanes[r], _mm_mul_ps(offset, changeLanes[r]));
            if constexpr (Clamp)
                v = _mm_min_ps(highLanes[r], _mm_max_ps(lowLanes[r], v));
            _mm_storeu_ps(into + 4 * r, v);
        }
    };
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    if (gLinearCellsByEights && cells >= kShortSpanCells && GProcessorHasAvx())
        j = WriteLinearCellEights<M, Clamp>(first, change, cells, out, low, high);
#endif
    for (; j + 4 <= cells; j += 4)
        step(j, out + size_t(j) * M);
    // The same operations as the loop below, lane by lane: the same values to the bit.
    if (j < cells && gLinearTailLanes) {
        float block[4 * M];
        step(j, block);
        const size_t rest = size_t(cells - j) * M;
        float* tail = out + size_t(j) * M;
        for (size_t i = 0; i < rest; ++i)
            tail[i] = block[i];
        j = cells;
    }
#endif
    for (; j < cells; ++j) {
        const float offset = float(j);
        for (size_t i = 0; i != M; ++i) {
            float v = first[i] + offset * change[i];
            if constexpr (Clamp)
                v = v < low[i] ? low[i] : (v > high[i] ? high[i] : v);
            out[size_t(j) * M + i] = v;
        }
    }
}

// The cells [start, end) of one triangle's span, M values a cell and M values apart, whose
// centres xf + cell * step all lie between the triangle's crossings of the row: there the
// weights, and so the colours, are linear in the cell. Each component is its value at the first
// cell plus the cell's offset from it times its change a cell, both found once in double
// precision: a few float roundings from the cell-by-cell values. False, nothing written, for a
// span not wholly between the crossings, too long for exact float offsets, or whose colour or
// change is not finite or could leave the float range at a later cell (where the weighted sums,
// of colours near the float limits, stay within it).
template <size_t M>
bool ShadeLinearSpan(const GourardShadedTriangle& triangle, double xf, double step, int64_t start,
                     int64_t end, float* row) {
    static_assert(M == 1 || M == 3 || M == 4, "a kernel for one, three or four values a cell");
    constexpr int64_t kExactOffsets = int64_t(1) << 24;
    if (!(start < end) || end - start > kExactOffsets)
        return false;
    const double x0 = xf + double(start) * step;
    if (!(x0 >= triangle.RowLeft()) || !(xf + double(end - 1) * step <= triangle.RowRight()))
        return false;
    const GourardShadedTriangle::RowTerms terms = triangle.Terms();
    // The weights at the first cell as WeightsAt gives them, and their changes a cell.
    const double wq = (x0 - terms.xb) * terms.kq;
    const double wp = (terms.xa - x0) * terms.kp;
    const double wa = 1.0 - wq - wp;
    const double dq = step * terms.kq;
    const double dp = -step * terms.kp;
    const double da = -dq - dp;
    const float* lone = triangle.colours[triangle.indices[0]];
    const float* q = triangle.colours[triangle.indices[1]];
    const float* p = triangle.colours[triangle.indices[2]];
    const int64_t cells = end - start;
    float first[M], change[M];
    bool finite = true;
    for (size_t i = 0; i != M; ++i) {
        const double c = double(lone[i]) * wa + double(q[i]) * wq + double(p[i]) * wp;
        const double d = double(lone[i]) * da + double(q[i]) * dq + double(p[i]) * dp;
        first[i] = float(c);
        change[i] = float(d);
        // The largest a cell's product and sum can be: false for a colour or a change that is
        // not finite (NaN or infinite) too.
        const double largest =
            std::fabs(double(first[i])) + double(cells - 1) * std::fabs(double(change[i]));
        finite = finite && largest <= double(std::numeric_limits<float>::max());
    }
    if (!finite)
        return false;
    WriteLinearCells<M>(first, change, cells, row + size_t(start) * M);
    return true;
}

// ShadeLinearSpan for m values a cell, the cells m values apart; false where it takes no span.
bool ShadeLinearSpanFor(const GourardShadedTriangle& triangle, double xf, double step,
                        int64_t start, int64_t end, float* row, size_t k, size_t m) {
    if (k != m)
        return false;
    switch (m) {
    case 1:
        return ShadeLinearSpan<1>(triangle, xf, step, start, end, row);
    case 3:
        return ShadeLinearSpan<3>(triangle, xf, step, start, end, row);
    case 4:
        return ShadeLinearSpan<4>(triangle, xf, step, start, end, row);
    default:
        return false;
    }
}

// ceil(v) held within 0 ... n, for a v that is not NaN: the cells of a row of n whose offsets
// lie before v, without a call to ceil.
int64_t CellsBefore(double v, int64_t n) {
    if (!(v > 0.0))
        return 0;
    if (v >= double(n))
        return n;
    const int64_t whole = int64_t(v);
    return whole + (double(whole) < v ? 1 : 0);
}

// Whether linear spans take their triangles' planes.
bool gTrianglePlanes = true;

// Whether the cells before a plane's two crossings of a row are found in the lanes of one
// register rather than crossing by crossing.
bool gCrossingCellsInLanes = true;

// Whether, with the VEX encoding, those cells are found for two planes at once in a register of
// four lanes rather than plane by plane.
bool gCrossingCellsOfTwo = true;

// Whether the sweep's step from row to row marks the triangles for the rows' preparation as it
// keeps and reaches them, rather than in a pass of its own.
bool gSweepInOnePass = true;

// Whether that sweep writes the triangles it keeps and reaches into its list in place.
bool gSweepWritesInPlace = true;

// Whether the crossings of a row of cells one unit apart are taken as their offsets in cells as
// they are, rather than divided by the cells' size.
bool gUnitCellCrossings = true;

// Whether the covered cells of a span of sixteen cells or fewer are marked by a few stores in
// place rather than a call that fills them.
bool gShortCoverMarks = true;

// Whether the short spans of a bounded plane find their first values and changes in registers.
bool gPlaneSpansInRegisters = true;

// Whether planes are written into their slots with the halves' edges kept for the crossings.
bool gPlaneEdgesKept = true;

// Whether the mesh's keys are compared as tuples and left as they are when in order.
bool gKeysAsTuples = true;

// Whether many keys whose sequences do not fall with their index are ordered by a radix sort of
// their rows.
bool gKeysByRadix = true;

// Meshes of fewer triangles are sorted by comparisons: a radix sort's passes cost more.
constexpr size_t kRadixKeys = 256;

// A row's bits as an unsigned key in the order of the rows: positive rows with the sign bit set,
// negative ones turned over. -0 is taken as 0, as the rows' comparison takes it.
uint64_t RowBits(double y) {
    const double row = y + 0.0;
    uint64_t bits;
    std::memcpy(&bits, &row, sizeof(bits));
    constexpr uint64_t kSign = uint64_t(1) << 63;
    return (bits & kSign) ? ~bits : bits | kSign;
}

// The order of n rows' bits (no NaN among the rows) by a stable radix sort of digits of eleven
// bits, the least significant first, digits that all rows share left out: rows that are equal
// keep the order they were given in.
std::vector<uint32_t> RadixOrder(const std::vector<uint64_t>& bits) {
    constexpr int32_t kDigitBits = 11;
    constexpr int32_t kDigits = (64 + kDigitBits - 1) / kDigitBits;
    constexpr size_t kBuckets = size_t(1) << kDigitBits;
    const size_t n = bits.size();
    std::vector<uint32_t> counts(size_t(kDigits) * kBuckets, 0);
    for (const uint64_t b : bits)
        for (int32_t d = 0; d < kDigits; ++d)
            ++counts[size_t(d) * kBuckets + size_t((b >> (d * kDigitBits)) & (kBuckets - 1))];
    std::vector<uint32_t> order(n), next(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = uint32_t(i);
    for (int32_t d = 0; d < kDigits; ++d) {
        uint32_t* count = counts.data() + size_t(d) * kBuckets;
        const uint64_t shared = (bits[0] >> (d * kDigitBits)) & (kBuckets - 1);
        if (count[shared] == n)
            continue;
        uint32_t sum = 0;
        for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
            const uint32_t c = count[bucket];
            count[bucket] = sum;
            sum += c;
        }
        for (const uint32_t i : order)
            next[count[(bits[i] >> (d * kDigitBits)) & (kBuckets - 1)]++] = i;
        order.swap(next);
    }
    return order;
}

// Whether the sweep merges the triangles it reaches into a list kept from row to row, and the
// triangles are sorted by a sort that needs no buffer, rather than through buffers made for them.
bool gMergeIntoKept = true;

// Whether the spans of a plane of bounded changes leave out the check that their cells stay
// within the float range.
bool gBoundedPlaneSpans = true;

// A plane's changes a unit of x and of y at most this large keep its spans within the float
// range: a span's first value, taken at most 2^33 from the plane's origin along x (the row's
// centres and the origin lie within the 32 bits of the pixel coordinates and the 2^30 of a
// plane's coordinates) and 2^32 along y, is at most 2^20 + 2^60 (2^33 + 2^32) < 2^94 off, and
// its change a cell at most 2^60 2^31 times the fewer than 2^24 cells of a span, 2^115: their
// sum lies far below the float limit of 2^128.
constexpr double kBoundedChange = double(int64_t(1) << 60);

// Whether the covered cells of a span of sixteen cells or fewer are marked by one store of
// sixteen bytes, the span's ones put in by a mask of its length, rather than stores chosen by the
// length: a row's spans come in many lengths, and the choice among the stores waits for each.
bool gCoverMarkMasks = true;

// The bytes beyond a row's cells that a mark of a short span's sixteen bytes may reach.
constexpr size_t kCoverSlack = 16;

#if defined(__SSE2__)
// Row n: n bytes of 1, then 0.
struct CoverMasks {
    alignas(16) uint8_t rows[17][16];
    CoverMasks() {
        for (size_t n = 0; n <= 16; ++n)
            for (size_t i = 0; i < 16; ++i)
                rows[n][i] = i < n ? 1 : 0;
    }
};
const CoverMasks kCoverMasks;
#endif

// Marks the cells [from, to) of a row covered, from < to; a row of cells bytes has kCoverSlack
// bytes after them, which no mark sets. masks is gCoverMarkMasks && gShortCoverMarks, which a
// caller marking many spans reads once: the marks' stores of bytes would have them loaded again.
[[gnu::always_inline]] inline void MarkCovered(uint8_t* covered, int64_t from, int64_t to,
                                               [[maybe_unused]] bool masks = gCoverMarkMasks &&
                                                                             gShortCoverMarks) {
    uint8_t* p = covered + from;
    const size_t n = size_t(to - from);
#if defined(__SSE2__)
    if (masks && n <= 16) {
        // The sixteen bytes from p, or-ed with the mask: those past the span stay as they are.
        __m128i* at = reinterpret_cast<__m128i*>(p);
        const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(kCoverMasks.rows[n]));
        _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), mask));
        return;
    }
#endif
    if (!gShortCoverMarks || n > 16) {
        std::memset(p, 1, n);
        return;
    }
    // Two stores that overlap where the count is no power of two.
    if (n >= 8) {
        const uint64_t ones = 0x0101010101010101ull;
        std::memcpy(p, &ones, sizeof(ones));
        std::memcpy(p + n - sizeof(ones), &ones, sizeof(ones));
    } else if (n >= 4) {
        const uint32_t ones = 0x01010101u;
        std::memcpy(p, &ones, sizeof(ones));
        std::memcpy(p + n - sizeof(ones), &ones, sizeof(ones));
    } else {
        p[0] = 1;
        p[n / 2] = 1;
        p[n - 1] = 1;
    }
}

// The cells [start, end) of a span of M values a cell, M values apart, at centres xf + cell *
// step on the row at y, from the triangle's colour plane: each component is its value at the
// first cell plus the cell's offset times its change a cell, held within the triangle's colours
// (a Gouraud colour lies between its vertices', which the plane's roundings may pass). False,
// nothing written, where ShadeLinearSpan takes no span for its length or the float range.
// Short spans of a bounded plane take a register a cell where shortSpans, which is
// gPlaneSpansInRegisters && gShortSpansByCell && gBoundedPlaneSpans.
template <size_t M, class Plane>
[[gnu::always_inline]] inline bool ShadePlaneSpan(const Plane& plane, double y, double xf,
                                                  double step, int64_t start, int64_t end,
                                                  float* row, [[maybe_unused]] bool shortSpans,
                                                  [[maybe_unused]] bool oneRegister = false) {
    constexpr int64_t kExactOffsets = int64_t(1) << 24;
    if (!(start < end) || end - start > kExactOffsets)
        return false;
    const double x = xf + double(start) * step - plane.origin.x;
    const double v = y - plane.origin.y;
    const int64_t cells = end - start;
#if defined(__SSE2__)
    // A short span of a bounded plane: its first values and changes found two components a
    // register by the operations below in their order, and its cells a register a cell. A
    // plane of three components holds 0 as a fourth.
    if constexpr (M == 3 || M == 4) {
        if (shortSpans && plane.bounded && cells < kShortSpanCells) {
            const __m128d vx = _mm_set1_pd(x);
            const __m128d vv = _mm_set1_pd(v);
            const __m128d vs = _mm_set1_pd(step);
            auto firstOfTwo = [&](size_t i) {
                return _mm_cvtpd_ps(
                    _mm_add_pd(_mm_add_pd(_mm_loadu_pd(plane.colour + i),
                                          _mm_mul_pd(_mm_loadu_pd(plane.dx + i), vx)),
                               _mm_mul_pd(_mm_loadu_pd(plane.dy + i), vv)));
            };
            auto changeOfTwo = [&](size_t i) {
                return _mm_cvtpd_ps(_mm_mul_pd(_mm_loadu_pd(plane.dx + i), vs));
            };
            WriteShortLinearCellsOf<M, true>(_mm_movelh_ps(firstOfTwo(0), firstOfTwo(2)),
                                             _mm_movelh_ps(changeOfTwo(0), changeOfTwo(2)),
                                             _mm_loadu_ps(plane.low), _mm_loadu_ps(plane.high),
                                             cells, row + size_t(start) * M, oneRegister);
            return true;
        }
    }
#endif
    float first[M], change[M];
    for (size_t i = 0; i != M; ++i) {
        first[i] = float(plane.colour[i] + plane.dx[i] * x + plane.dy[i] * v);
        change[i] = float(plane.dx[i] * step);
    }
    // A plane of bounded changes keeps every span's cells within the float range (see
    // kBoundedChange): the check would pass.
    if (!(gBoundedPlaneSpans && plane.bounded)) {
        bool finite = true;
        for (size_t i = 0; i != M; ++i) {
            const double largest =
                std::fabs(double(first[i])) + double(cells - 1) * std::fabs(double(change[i]));
            finite = finite && largest <= double(std::numeric_limits<float>::max());
        }
        if (!finite)
            return false;
    }
    WriteLinearCells<M, true>(first, change, cells, row + size_t(start) * M, plane.low, plane.high);
    return true;
}

// With M of 1, 3 or 4, m is M; with M of 0, any.
template <size_t M, class Plane>
[[gnu::always_inline]] inline bool
ShadePlaneSpanFor(const Plane& plane, double y, double xf, double step, int64_t start, int64_t end,
                  float* row, size_t m, bool shortSpans, bool oneRegister) {
    if constexpr (M != 0)
        return ShadePlaneSpan<M>(plane, y, xf, step, start, end, row, shortSpans, oneRegister);
    switch (m) {
    case 1:
        return ShadePlaneSpan<1>(plane, y, xf, step, start, end, row, shortSpans);
    case 3:
        return ShadePlaneSpan<3>(plane, y, xf, step, start, end, row, shortSpans, oneRegister);
    case 4:
        return ShadePlaneSpan<4>(plane, y, xf, step, start, end, row, shortSpans, oneRegister);
    default:
        return false;
    }
}

// The span loop for the triangle's present vertex order; none when the slots are no
// permutation.
template <size_t M>
TriangleSpanKernel TriangleSpanKernelFor(const int32_t indices[3]) {
    switch (indices[0] * 3 + indices[1]) {
    case 1:
        return indices[2] == 2 ? ShadeTriangleSpan<M, 0, 1, 2> : nullptr;
    case 2:
        return indices[2] == 1 ? ShadeTriangleSpan<M, 0, 2, 1> : nullptr;
    case 3:
        return indices[2] == 2 ? ShadeTriangleSpan<M, 1, 0, 2> : nullptr;
    case 5:
        return indices[2] == 0 ? ShadeTriangleSpan<M, 1, 2, 0> : nullptr;
    case 6:
        return indices[2] == 1 ? ShadeTriangleSpan<M, 2, 0, 1> : nullptr;
    case 7:
        return indices[2] == 0 ? ShadeTriangleSpan<M, 2, 1, 0> : nullptr;
    default:
        return nullptr;
    }
}

TriangleSpanKernel TriangleSpanKernelFor(const int32_t indices[3], size_t m) {
    switch (m) {
    case 1:
        return TriangleSpanKernelFor<1>(indices);
    case 3:
        return TriangleSpanKernelFor<3>(indices);
    case 4:
        return TriangleSpanKernelFor<4>(indices);
    default:
        return TriangleSpanKernelFor<0>(indices);
    }
}

// Cells from .. to - 1 of a row of k values a cell take the values of cell source.
void CopyCellOver(float* row, size_t k, size_t source, size_t from, size_t to) {
    for (size_t cell = from; cell < to; ++cell)
        std::copy(row + source * k, row + source * k + k, row + cell * k);
}

// The cells between covered cells before and after of a row of k values a cell, interpolated
// linearly between the two.
void InterpolateGap(float* row, size_t k, size_t before, size_t after) {
    const size_t gap = after - before - 1;
    for (size_t j = 1; j <= gap; ++j) {
        for (size_t i = 0; i < k; ++i) {
            const float b = row[before * k + i];
            const float a = row[after * k + i];
            row[(before + j) * k + i] = b + float(j) * (a - b) / float(gap + 1);
        }
    }
}

} // namespace

void TriangleMeshShadingResolver::SetClampFreeSpans(bool on) {
    gClampFreeSpans = on;
}

void TriangleMeshShadingResolver::SetLinearSpans(bool on) {
    gLinearSpans = on;
}

void TriangleMeshShadingResolver::SetTrianglePlanes(bool on) {
    gTrianglePlanes = on;
}

void TriangleMeshShadingResolver::SetCrossingCellsInLanes(bool on) {
    gCrossingCellsInLanes = on;
}

void TriangleMeshShadingResolver::SetCrossingCellsOfTwo(bool on) {
    gCrossingCellsOfTwo = on;
}

void TriangleMeshShadingResolver::SetSweepWritesInPlace(bool on) {
    gSweepWritesInPlace = on;
}

void TriangleMeshShadingResolver::SetSweepInOnePass(bool on) {
    gSweepInOnePass = on;
}

void TriangleMeshShadingResolver::SetUnitCellCrossings(bool on) {
    gUnitCellCrossings = on;
}

void TriangleMeshShadingResolver::SetShortCoverMarks(bool on) {
    gShortCoverMarks = on;
}

void TriangleMeshShadingResolver::SetShortSpansByCell(bool on) {
    gShortSpansByCell = on;
}

void TriangleMeshShadingResolver::SetRowSpansVex(bool on) {
    gRowSpansVex = on;
}

void TriangleMeshShadingResolver::SetRowSpansByCount(bool on) {
    gRowSpansByCount = on;
}

void TriangleMeshShadingResolver::SetPlaneSpansInRegisters(bool on) {
    gPlaneSpansInRegisters = on;
}

void TriangleMeshShadingResolver::SetCoverMarkMasks(bool on) {
    gCoverMarkMasks = on;
}

void TriangleMeshShadingResolver::SetMergeIntoKept(bool on) {
    gMergeIntoKept = on;
}

void TriangleMeshShadingResolver::SetBoundedPlaneSpans(bool on) {
    gBoundedPlaneSpans = on;
}

void TriangleMeshShadingResolver::SetLinearCellsByEights(bool on) {
    gLinearCellsByEights = on;
}

void TriangleMeshShadingResolver::SetLinearTailLanes(bool on) {
    gLinearTailLanes = on;
}

void TriangleMeshShadingResolver::SetPlaneEdgesKept(bool on) {
    gPlaneEdgesKept = on;
}

void TriangleMeshShadingResolver::SetKeysAsTuples(bool on) {
    gKeysAsTuples = on;
}

void TriangleMeshShadingResolver::SetKeysByRadix(bool on) {
    gKeysByRadix = on;
}

void TriangleMeshShadingResolver::SetShortSpansByPairs(bool on) {
    gShortSpansByPairs = on;
}

void TriangleMeshShadingResolver::SetShortPairsInOneRegister(bool on) {
    gShortPairsInOneRegister = on;
}

int32_t TriangleMeshShadingResolver::SetUpPlane(const GourardShadedTriangle& triangle) {
    const size_t m = size_t(mValuesPerVertex > 0 ? mValuesPerVertex : 0);
    if (!gTrianglePlanes || !(m == 1 || m == 3 || m == 4))
        return -1;
    // Coordinates and colours within these bounds, and a triangle at least this fraction of its
    // longest edge high, keep the plane's roundings to a few float roundings of its colours.
    constexpr double kLargestCoordinate = double(int64_t(1) << 30);
    constexpr double kLargestColour = double(int64_t(1) << 20);
    constexpr double kThinnest = 1.0 / 4096;
    const Private::RasterPoint* p[3] = {triangle.points[0], triangle.points[1], triangle.points[2]};
    const float* c[3] = {triangle.colours[triangle.indices[0]],
                         triangle.colours[triangle.indices[1]],
                         triangle.colours[triangle.indices[2]]};
    for (const Private::RasterPoint* point : p) {
        if (!(std::fabs(point->x) <= kLargestCoordinate &&
              std::fabs(point->y) <= kLargestCoordinate))
            return -1;
    }
    for (const float* colour : c)
        for (size_t i = 0; i < m; ++i) {
            if (!(std::fabs(colour[i]) <= float(kLargestColour)))
                return -1;
        }
    const double x1 = p[1]->x - p[0]->x, y1 = p[1]->y - p[0]->y;
    const double x2 = p[2]->x - p[0]->x, y2 = p[2]->y - p[0]->y;
    const double x3 = p[2]->x - p[1]->x, y3 = p[2]->y - p[1]->y;
    const double area = x1 * y2 - x2 * y1;
    const double longest = std::max({x1 * x1 + y1 * y1, x2 * x2 + y2 * y2, x3 * x3 + y3 * y3});
    // Twice the area is the height times the longest edge.
    if (!(std::fabs(area) >= kThinnest * longest) || !(longest > 0.0))
        return -1;
    if (gPlaneEdgesKept)
        return SetUpPlaneInPlace(p, c, m, area);
    // Components past m stay 0, as the spans' registers of four read them.
    TrianglePlane plane = {};
    std::sort(p, p + 3, [](const Private::RasterPoint* a, const Private::RasterPoint* b) {
        return a->y < b->y;
    });
    plane.top = *p[0];
    plane.middle = *p[1];
    plane.bottom = *p[2];
    plane.origin = *triangle.points[0];
    bool bounded = true;
    for (size_t i = 0; i < m; ++i) {
        const double d1 = double(c[1][i]) - double(c[0][i]);
        const double d2 = double(c[2][i]) - double(c[0][i]);
        plane.colour[i] = double(c[0][i]);
        plane.low[i] = std::min({c[0][i], c[1][i], c[2][i]});
        plane.high[i] = std::max({c[0][i], c[1][i], c[2][i]});
        plane.dx[i] = (d1 * y2 - d2 * y1) / area;
        plane.dy[i] = (d2 * x1 - d1 * x2) / area;
        bounded = bounded && std::fabs(plane.dx[i]) <= kBoundedChange &&
                  std::fabs(plane.dy[i]) <= kBoundedChange;
    }
    plane.bounded = bounded;
    int32_t slot;
    if (!mFreePlanes.empty()) {
        slot = mFreePlanes.back();
        mFreePlanes.pop_back();
        mPlanes[size_t(slot)] = plane;
    } else {
        slot = int32_t(mPlanes.size());
        mPlanes.push_back(plane);
    }
    return slot;
}

int32_t TriangleMeshShadingResolver::SetUpPlaneInPlace(const Private::RasterPoint* p[3],
                                                       const float* const c[3], size_t m,
                                                       double area) {
    const Private::RasterPoint* origin = p[0];
    const double x1 = p[1]->x - p[0]->x, y1 = p[1]->y - p[0]->y;
    const double x2 = p[2]->x - p[0]->x, y2 = p[2]->y - p[0]->y;
    // The insertion sort std::sort gives three elements, equal rows kept in their order.
    if (p[1]->y < p[0]->y)
        std::swap(p[0], p[1]);
    if (p[2]->y < p[1]->y) {
        std::swap(p[1], p[2]);
        if (p[1]->y < p[0]->y)
            std::swap(p[0], p[1]);
    }
    int32_t slot;
    if (!mFreePlanes.empty()) {
        slot = mFreePlanes.back();
        mFreePlanes.pop_back();
    } else {
        slot = int32_t(mPlanes.size());
        mPlanes.emplace_back();
    }
    TrianglePlane& plane = mPlanes[size_t(slot)];
    plane.top = *p[0];
    plane.middle = *p[1];
    plane.bottom = *p[2];
    plane.origin = *origin;
    bool bounded = true;
    for (size_t i = 0; i < 4; ++i) {
        if (i >= m) {
            // Components past m are 0, as the spans' registers of four read them.
            plane.colour[i] = plane.dx[i] = plane.dy[i] = 0.0;
            plane.low[i] = plane.high[i] = 0.0f;
            continue;
        }
        const double d1 = double(c[1][i]) - double(c[0][i]);
        const double d2 = double(c[2][i]) - double(c[0][i]);
        plane.colour[i] = double(c[0][i]);
        plane.low[i] = std::min({c[0][i], c[1][i], c[2][i]});
        plane.high[i] = std::max({c[0][i], c[1][i], c[2][i]});
        plane.dx[i] = (d1 * y2 - d2 * y1) / area;
        plane.dy[i] = (d2 * x1 - d1 * x2) / area;
        bounded = bounded && std::fabs(plane.dx[i]) <= kBoundedChange &&
                  std::fabs(plane.dy[i]) <= kBoundedChange;
    }
    plane.bounded = bounded;
    plane.edgesKept = true;
    // The crossings' lone vertex and edges, above the middle vertex and from it on.
    auto half = [](TrianglePlane::Half& h, const Private::RasterPoint& lone,
                   const Private::RasterPoint& a, const Private::RasterPoint& b) {
        h.x = lone.x;
        h.y = lone.y;
        h.dy[0] = a.y - lone.y;
        h.dy[1] = b.y - lone.y;
        h.dx[0] = a.x - lone.x;
        h.dx[1] = b.x - lone.x;
    };
    half(plane.halves[0], plane.top, plane.middle, plane.bottom);
    half(plane.halves[1], plane.bottom, plane.top, plane.middle);
    return slot;
}

void TriangleMeshShadingResolver::ReleasePlane(const ActiveTriangle& active) {
    if (active.plane >= 0)
        mFreePlanes.push_back(active.plane);
}

TriangleMeshShadingResolver::TriangleMeshShadingResolver(
    const double matrix[6], std::vector<Private::RasterPoint> points, std::vector<float> colours,
    const std::vector<std::shared_ptr<GourardShadedTriangle>>& triangles)
    : ShadingResolver(matrix), mPoints(std::move(points)), mColours(std::move(colours)) {
    if (!mPoints.empty())
        mValuesPerVertex = int32_t(mColours.size() / mPoints.size());
    // Sorted by keys taken once, not by the triangles' vertices at every comparison.
    struct Key {
        double lowestY;
        int64_t sequence;
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i])
            keys.push_back({triangles[i]->LowestY(), triangles[i]->sequence, i});
    }
    auto before = [](const Key& a, const Key& b) {
        if (a.lowestY != b.lowestY)
            return a.lowestY < b.lowestY;
        return a.sequence < b.sequence;
    };
    // A NaN row, which orders as no number does, leaves the sort to the stable one.
    const bool ordered = std::none_of(keys.begin(), keys.end(),
                                      [](const Key& key) { return std::isnan(key.lowestY); });
    if (gMergeIntoKept && ordered && gKeysAsTuples) {
        // The same order compared as a tuple, which no NaN leaves: a mesh whose triangles
        // come by rows is often in it already.
        auto tuple = [](const Key& a, const Key& b) {
            if (a.lowestY != b.lowestY)
                return a.lowestY < b.lowestY;
            if (a.sequence != b.sequence)
                return a.sequence < b.sequence;
            return a.index < b.index;
        };
        // Sequences that do not fall with the index order equal rows as the index does: the
        // stable order of the rows alone is the tuples' order then.
        auto sequencesRise = [&keys] {
            for (size_t i = 1; i < keys.size(); ++i)
                if (keys[i].sequence < keys[i - 1].sequence)
                    return false;
            return true;
        };
        const bool inOrder = std::is_sorted(keys.begin(), keys.end(), tuple);
        if (!inOrder && gKeysByRadix && keys.size() >= kRadixKeys &&
            keys.size() <= std::numeric_limits<uint32_t>::max() && sequencesRise()) {
            std::vector<uint64_t> bits(keys.size());
            for (size_t i = 0; i < keys.size(); ++i)
                bits[i] = RowBits(keys[i].lowestY);
            std::vector<Key> sorted;
            sorted.reserve(keys.size());
            for (const uint32_t i : RadixOrder(bits))
                sorted.push_back(keys[i]);
            keys.swap(sorted);
        } else if (!inOrder) {
            std::sort(keys.begin(), keys.end(), tuple);
        }
    } else if (gMergeIntoKept && ordered) {
        // The order of the stable sort without its buffer: equal keys by their index.
        std::sort(keys.begin(), keys.end(), [&before](const Key& a, const Key& b) {
            return before(a, b) || (!before(b, a) && a.index < b.index);
        });
    } else {
        std::stable_sort(keys.begin(), keys.end(), before);
    }
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [&before](const Key& a, const Key& b) {
                               return !before(a, b) && !before(b, a);
                           }),
               keys.end());
    mTriangles.reserve(keys.size());
    mLowestY.reserve(keys.size());
    for (const Key& key : keys) {
        mTriangles.push_back(triangles[key.index]);
        mLowestY.push_back(key.lowestY);
    }
    Restart(-1.0);
}

TriangleMeshShadingResolver::~TriangleMeshShadingResolver() = default;

void TriangleMeshShadingResolver::Restart(double rowPosition) {
    mActive.clear();
    mPlanes.clear();
    mFreePlanes.clear();
    mNext = 0;
    mRowPosition = -std::numeric_limits<double>::max();
    Advance(rowPosition);
}

void TriangleMeshShadingResolver::Advance(double rowPosition) {
    mRowPosition = rowPosition;
    if (mOrderedSweep) {
        // The list stays in sequence order: those passed are dropped in place, those reached
        // are sorted among themselves and merged in, so no row sorts the whole list.
        // In one pass, the triangles kept and reached are marked for the rows' preparation as
        // they come, and those kept stay where they are until one before them is dropped.
        const bool onePass = gSweepInOnePass;
        const bool inPlace = onePass && gSweepWritesInPlace;
        const bool planes = gTrianglePlanes && gLinearSpans && mSpanKernels;
        auto prepare = [&](ActiveTriangle& active) {
            active.prepared = !planes || active.plane < 0;
            if (active.prepared)
                active.triangle->PrepareRow(rowPosition);
        };
        size_t kept = 0;
        const size_t count = mActive.size();
        for (size_t i = 0; i != count; ++i) {
            ActiveTriangle& active = mActive[i];
            if (!(active.highestY > rowPosition)) {
                ReleasePlane(active);
                continue;
            }
            if (!onePass) {
                mActive[kept++] = active;
                continue;
            }
            if (inPlace) {
                // Marked once moved: the move reads the whole entry, which would wait for the
                // mark's store of a byte in it.
                if (kept != i)
                    mActive[kept] = active;
                prepare(mActive[kept]);
                ++kept;
                continue;
            }
            prepare(active);
            if (kept != i)
                mActive[kept] = active;
            ++kept;
        }
        mActive.resize(kept);
        while (mNext < mTriangles.size() && !(mLowestY[mNext] > rowPosition)) {
            GourardShadedTriangle* triangle = mTriangles[mNext].get();
            const double highestY = triangle->HighestY();
            if (highestY > rowPosition) {
                if (inPlace) {
                    const int32_t plane = SetUpPlane(*triangle);
                    ActiveTriangle& reached = mActive.emplace_back();
                    reached.triangle = triangle;
                    reached.highestY = highestY;
                    reached.sequence = triangle->sequence;
                    reached.plane = plane;
                    reached.prepared = false;
                } else {
                    mActive.push_back(
                        {triangle, highestY, triangle->sequence, SetUpPlane(*triangle), false});
                }
                if (onePass)
                    prepare(mActive.back());
            }
            ++mNext;
        }
        const auto reached = mActive.begin() + std::ptrdiff_t(kept);
        if (reached != mActive.end()) {
            std::sort(reached, mActive.end(), BySequence);
            if (kept > 0 && BySequence(*reached, *(reached - 1))) {
                if (gMergeIntoKept) {
                    // Into a list kept from row to row, not through a buffer made on each merge:
                    // std::merge keeps the order inplace_merge gives, the kept ones first where
                    // sequences are equal.
                    mMerged.resize(mActive.size());
                    std::merge(mActive.begin(), reached, reached, mActive.end(), mMerged.begin(),
                               BySequence);
                    mActive.swap(mMerged);
                } else {
                    std::inplace_merge(mActive.begin(), reached, mActive.end(), BySequence);
                }
            }
        }
        if (onePass)
            return;
    } else {
        while (mNext < mTriangles.size() && !(mLowestY[mNext] > rowPosition)) {
            GourardShadedTriangle* triangle = mTriangles[mNext].get();
            mActive.push_back(
                {triangle, triangle->HighestY(), triangle->sequence, SetUpPlane(*triangle), false});
            ++mNext;
        }
        for (size_t i = 0; i < mActive.size();) {
            if (!(mActive[i].highestY > rowPosition)) {
                ReleasePlane(mActive[i]);
                mActive[i] = mActive.back();
                mActive.pop_back();
            } else {
                ++i;
            }
        }
    }
    // Triangles of planes are prepared only when a row takes another way.
    const bool planes = gTrianglePlanes && gLinearSpans && mSpanKernels;
    for (ActiveTriangle& active : mActive) {
        active.prepared = !planes || active.plane < 0;
        if (active.prepared)
            active.triangle->PrepareRow(rowPosition);
    }
}

// The spans of a row: each triangle's crossings of it, then its cells, in sequence order. Made
// twice, for the processor's base registers and with the VEX encoding of AVX, whose operations of
// three operands spare the copies of registers the two-operand ones need: the same operations
// in the same order, so the same values bit for bit.
template <bool Vex, size_t M>
[[gnu::always_inline]] inline void
TriangleMeshShadingResolver::ShadeRowSpansOf(const RowSpans& row) {
    const double rowPosition = row.rowPosition;
    const double xf = row.xf;
    const double step = row.step;
    const int64_t n = row.n;
    const size_t k = row.k;
    const size_t m = row.m;
    uint8_t* const covered = row.covered;
    float* const outBegin = row.outBegin;
    const bool planes = row.planes;
    // Taken once a row: the marks' stores of bytes would have them loaded again at every span.
    const bool shortSpans = gPlaneSpansInRegisters && gShortSpansByCell && gBoundedPlaneSpans;
    const bool masks = gCoverMarkMasks && gShortCoverMarks;
    const bool oneRegister = Vex && gShortPairsInOneRegister;
    // The crossings PrepareRow finds, from the vertex alone on its side of the row, for every
    // triangle of a plane at once: the triangles' divisions do not wait for one another, nor the
    // spans for them.
    if (planes) {
#if defined(__SSE2__)
        const __m128d vRow = _mm_set1_pd(rowPosition);
        const __m128d vXf = _mm_set1_pd(xf);
        const __m128d vStep = _mm_set1_pd(step);
        const __m128d vZero = _mm_setzero_pd();
        const __m128d vOne = _mm_set1_pd(1.0);
        const __m128d vCells = _mm_set1_pd(double(n));
        const bool cellLanes = gCrossingCellsInLanes && n <= (int64_t(1) << 30);
        // A division by 1 gives what it divides, to the bit.
        const bool unitCells = gUnitCellCrossings && step == 1.0;
#endif
        // With the VEX encoding, a plane that keeps its halves' edges waits here for another
        // such plane, the two found at once.
        ActiveTriangle* waiting = nullptr;
        const TrianglePlane::Half* waitingHalf = nullptr;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
        const bool ofTwo = Vex && gCrossingCellsOfTwo && cellLanes;
        // The two's cells are stored over first and end at once.
        static_assert(offsetof(ActiveTriangle, end) == offsetof(ActiveTriangle, first) + 8);
#else
        const bool ofTwo = false;
#endif
        for (ActiveTriangle& active : mActive) {
            if (active.plane < 0)
                continue;
            const TrianglePlane& plane = mPlanes[size_t(active.plane)];
            const bool upper = rowPosition < plane.middle.y;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
            if constexpr (Vex) {
                if (ofTwo && plane.edgesKept) {
                    const TrianglePlane::Half& h = plane.halves[upper ? 0 : 1];
                    if (!waiting) {
                        waiting = &active;
                        waitingHalf = &h;
                        continue;
                    }
                    CrossingCellsOfTwo(*waitingHalf, h, rowPosition, xf, step, n, unitCells,
                                       &waiting->first, &active.first);
                    waiting = nullptr;
                    continue;
                }
            }
#endif
            const Private::RasterPoint& lone = upper ? plane.top : plane.bottom;
            const Private::RasterPoint& a = upper ? plane.middle : plane.top;
            const Private::RasterPoint& b = upper ? plane.bottom : plane.middle;
            // The offsets in cells of the crossings with the edges from the lone vertex to a and
            // b; neither edge lies along the row, as the row passes between its ends' rows.
            double qa, qb;
#if defined(__SSE2__)
            // Both crossings in the lanes of one register, by EdgeCrossing's operations in its
            // order: a t that is not NaN is clamped as max and min clamp it. A plane that keeps
            // its halves' edges has the differences of the vertices' coordinates already.
            __m128d t, x;
            if (plane.edgesKept) {
                const TrianglePlane::Half& h = plane.halves[upper ? 0 : 1];
                t = _mm_div_pd(_mm_sub_pd(vRow, _mm_set1_pd(h.y)), _mm_load_pd(h.dy));
                t = _mm_min_pd(_mm_max_pd(t, vZero), vOne);
                x = _mm_add_pd(_mm_set1_pd(h.x), _mm_mul_pd(t, _mm_load_pd(h.dx)));
            } else {
                const __m128d loneX = _mm_set1_pd(lone.x);
                const __m128d loneY = _mm_set1_pd(lone.y);
                t = _mm_div_pd(_mm_sub_pd(vRow, loneY), _mm_sub_pd(_mm_setr_pd(a.y, b.y), loneY));
                t = _mm_min_pd(_mm_max_pd(t, vZero), vOne);
                x = _mm_add_pd(loneX, _mm_mul_pd(t, _mm_sub_pd(_mm_setr_pd(a.x, b.x), loneX)));
            }
            const __m128d q =
                unitCells ? _mm_sub_pd(x, vXf) : _mm_div_pd(_mm_sub_pd(x, vXf), vStep);
            if (cellLanes) {
                // CellsBefore of both in the lanes: the lower offset as qa < qb ? qa : qb picks
                // it and the higher as qa < qb ? qb : qa, each held within 0 ... n (NaN as 0)
                // and rounded up from its truncation, which the row's cell count keeps within
                // 32 bits.
                const __m128d swapped = _mm_shuffle_pd(q, q, 1);
                const __m128d lowHigh =
                    _mm_unpacklo_pd(_mm_min_sd(q, swapped), _mm_max_sd(swapped, q));
                const __m128d held = _mm_min_pd(_mm_max_pd(lowHigh, vZero), vCells);
                const __m128i whole = _mm_cvttpd_epi32(held);
                const __m128d back = _mm_cvtepi32_pd(whole);
                const __m128i up = _mm_castpd_si128(_mm_cmplt_pd(back, held));
                // The comparison's lanes are all ones where the truncation lies below: the low
                // 32 bits of each lane, -1, raise it by one.
                const __m128i cellsBefore =
                    _mm_sub_epi32(whole, _mm_shuffle_epi32(up, _MM_SHUFFLE(3, 3, 2, 0)));
                active.first = int64_t(_mm_cvtsi128_si32(cellsBefore));
                active.end = int64_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(cellsBefore, 1)));
                continue;
            }
            qa = _mm_cvtsd_f64(q);
            qb = _mm_cvtsd_f64(_mm_unpackhi_pd(q, q));
#else
            qa = (GourardShadedTriangle::EdgeCrossing(lone, a, rowPosition) - xf) / step;
            qb = (GourardShadedTriangle::EdgeCrossing(lone, b, rowPosition) - xf) / step;
#endif
            // The cells of centres from the left crossing on, before the right one, as the
            // rows' preparation gives them (the offsets rise with the crossings).
            active.first = CellsBefore(qa < qb ? qa : qb, n);
            active.end = CellsBefore(qa < qb ? qb : qa, n);
        }
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
        if constexpr (Vex) {
            // The last one alone, beside itself.
            if (waiting) {
                int64_t unused[2];
                CrossingCellsOfTwo(*waitingHalf, *waitingHalf, rowPosition, xf, step, n, unitCells,
                                   &waiting->first, unused);
            }
        }
#endif
        (void)waiting;
        (void)waitingHalf;
        (void)ofTwo;
    }
    for (ActiveTriangle& active : mActive) {
        GourardShadedTriangle* triangle = active.triangle;
        const TrianglePlane* plane =
            planes && active.plane >= 0 ? &mPlanes[size_t(active.plane)] : nullptr;
        if (plane) {
            const int64_t kStart = active.first;
            const int64_t kEnd = active.end;
            if (!(kStart < kEnd))
                continue;
            if (covered)
                MarkCovered(covered, kStart, kEnd, masks);
            if (ShadePlaneSpanFor<M>(*plane, rowPosition, xf, step, kStart, kEnd, outBegin, m,
                                     shortSpans, oneRegister))
                continue;
        }
        if (!active.prepared) {
            triangle->PrepareRow(rowPosition);
            active.prepared = true;
        }
        const double right = std::ceil((triangle->RowRight() - xf) / step);
        const double left = std::ceil((triangle->RowLeft() - xf) / step);
        if (!(right > 0.0) || !(left < double(n)))
            continue;
        const int64_t kEnd = std::min(int64_t(std::min(right, double(n))), n);
        const int64_t kStart = std::max(int64_t(std::max(left, 0.0)), int64_t(0));
        if (covered && kStart < kEnd)
            MarkCovered(covered, kStart, kEnd);
        if (mSpanKernels && gLinearSpans &&
            ShadeLinearSpanFor(*triangle, xf, step, kStart, kEnd, outBegin, k, m))
            continue;
        const TriangleSpanKernel kernel =
            mSpanKernels ? TriangleSpanKernelFor(triangle->indices, m) : nullptr;
        if (kernel) {
            kernel(*triangle, xf, step, kStart, kEnd, outBegin, k, m);
            continue;
        }
        const float* c0 = triangle->colours[0];
        const float* c1 = triangle->colours[1];
        const float* c2 = triangle->colours[2];
        for (int64_t cell = kStart; cell < kEnd; ++cell) {
            triangle->WeightsAt(xf + double(cell) * step);
            const float w0 = triangle->weights[0];
            const float w1 = triangle->weights[1];
            const float w2 = triangle->weights[2];
            float* out = outBegin + size_t(cell) * k;
            for (size_t i = 0; i < m; ++i)
                out[i] = c0[i] * w0 + c1[i] * w1 + c2[i] * w2;
        }
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
__attribute__((target("avx"))) void
TriangleMeshShadingResolver::ShadeRowSpansVex(const RowSpans& row) {
    if (!gRowSpansByCount)
        ShadeRowSpansOf<true, 0>(row);
    else if (row.m == 3)
        ShadeRowSpansOf<true, 3>(row);
    else if (row.m == 4)
        ShadeRowSpansOf<true, 4>(row);
    else
        ShadeRowSpansOf<true, 0>(row);
}
#endif

void TriangleMeshShadingResolver::ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre,
                                             int32_t cellSize, float* outBegin, float* outEnd,
                                             int32_t valuesPerCell) {
    if (outEnd <= outBegin || valuesPerCell <= 0)
        return;
    const double rowPosition = double(y) + 0.5;
    if (rowPosition != mRowPosition) {
        if (mRowPosition > rowPosition)
            Restart(rowPosition);
        else
            Advance(rowPosition);
    }
    // Rows after the first mostly find the list in order already.
    if (!mOrderedSweep && !std::is_sorted(mActive.begin(), mActive.end(), BySequence))
        std::sort(mActive.begin(), mActive.end(), BySequence);
    const size_t k = size_t(valuesPerCell);
    const size_t cells = size_t(outEnd - outBegin) / k;
    const double step = cellSize < 1 ? 1.0 : double(cellSize);
    const double xf = double(firstCentre) + 0.5;
    double span = std::floor((double(lastCentre) + 0.5 - xf) / step);
    span = span < 0.0 ? 0.0 : std::min(span, double(cells));
    const int64_t n = int64_t(span);
    // Colours beyond the vertex's values, or beyond the cell, are not read or written.
    const size_t m = std::min(size_t(mValuesPerVertex > 0 ? mValuesPerVertex : 0), k);
    // Which cells a triangle reaches: a byte a cell when every value of a cell is written,
    // else the mark -1 in the cells no triangle reaches.
    const bool masked = mCoveredCells && m == k;
    uint8_t* covered = nullptr;
    if (masked) {
        if (mCovered.size() < cells + kCoverSlack)
            mCovered.resize(cells + kCoverSlack);
        covered = mCovered.data();
        std::memset(covered, 0, cells);
    } else {
        std::fill(outBegin, outEnd, -1.0f);
    }
    const bool planes = gTrianglePlanes && gLinearSpans && mSpanKernels && k == m;
    const RowSpans row{rowPosition, xf, step, n, k, m, covered, outBegin, planes};
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    if (gRowSpansVex && GProcessorHasAvx()) {
        ShadeRowSpansVex(row);
    } else
#endif
    {
        ShadeRowSpansOf<false, 0>(row);
    }
    if (masked)
        FillGaps(outBegin, cells, k, covered);
    else
        FillGaps(outBegin, cells, k);
}

void TriangleMeshShadingResolver::FillGaps(float* row, size_t cells, size_t k,
                                           const uint8_t* covered) {
    // The next cell from cell on whose byte is (is not) zero, eight bytes at a time over a
    // stretch of cells that are all (none) covered.
    auto next = [&](size_t cell, bool coveredOnes) {
        const uint64_t all = coveredOnes ? 0 : 0x0101010101010101ull;
        while (cell + 8 <= cells) {
            uint64_t word;
            std::memcpy(&word, covered + cell, sizeof(word));
            if (word != all)
                break;
            cell += 8;
        }
        while (cell < cells && (covered[cell] != 0) != coveredOnes)
            ++cell;
        return cell;
    };
    const size_t first = next(0, true);
    if (first == cells) {
        std::fill(row, row + cells * k, 0.0f);
        return;
    }
    CopyCellOver(row, k, first, 0, first);
    size_t cell = first;
    while (true) {
        cell = next(cell, false);
        if (cell == cells)
            return;
        const size_t before = cell - 1;
        cell = next(cell, true);
        if (cell == cells)
            break;
        InterpolateGap(row, k, before, cell);
    }
    // The cells after the last covered one take its values.
    size_t last = cells - 1;
    while (covered[last] == 0)
        --last;
    CopyCellOver(row, k, last, last + 1, cells);
}

void TriangleMeshShadingResolver::FillGaps(float* row, size_t cells, size_t k) {
    auto covered = [&](size_t cell) { return row[cell * k] != -1.0f; };
    size_t first = 0;
    while (first < cells && !covered(first))
        ++first;
    if (first == cells) {
        std::fill(row, row + cells * k, 0.0f);
        return;
    }
    CopyCellOver(row, k, first, 0, first);
    // Covered cells come in long stretches: each is passed by a loop that only tests them,
    // four cells at a time where none of their values is -1.
    size_t cell = first + 1;
    while (true) {
#if defined(__SSE2__)
        const __m128 uncovered = _mm_set1_ps(-1.0f);
        while (cell + 4 <= cells) {
            __m128 any = _mm_setzero_ps();
            for (size_t i = 0; i < k; ++i)
                any = _mm_or_ps(any, _mm_cmpeq_ps(_mm_loadu_ps(row + cell * k + 4 * i), uncovered));
            if (_mm_movemask_ps(any) != 0)
                break;
            cell += 4;
        }
#endif
        while (cell < cells && covered(cell))
            ++cell;
        if (cell == cells)
            return;
        const size_t before = cell - 1;
        while (cell < cells && !covered(cell))
            ++cell;
        if (cell == cells)
            break;
        InterpolateGap(row, k, before, cell);
    }
    // The cells after the last covered one take its values.
    size_t last = cells - 1;
    while (!covered(last))
        --last;
    CopyCellOver(row, k, last, last + 1, cells);
}

bool TriangleMeshShadingResolver::ConvertColours(ColourConverter& converter) {
    std::vector<float> converted = mColours;
    converter.Convert(converted);
    const size_t oldM = size_t(mValuesPerVertex > 0 ? mValuesPerVertex : 1);
    const size_t vertices = mColours.size() / oldM;
    const size_t newM = vertices == 0 ? 0 : converted.size() / vertices;
    const float* oldBase = mColours.data();
    for (const std::shared_ptr<GourardShadedTriangle>& triangle : mTriangles) {
        for (const float*& colour : triangle->colours) {
            const size_t j = size_t(colour - oldBase) / oldM;
            colour = converted.data() + j * newM;
        }
    }
    mColours = std::move(converted);
    mValuesPerVertex = int32_t(newM);
    // The planes hold the colours as they were.
    Restart(mRowPosition);
    return true;
}

} // namespace GraphicsTools
