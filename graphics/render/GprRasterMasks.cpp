// The mask, soft-mask and flattening operations of the raster.

#include "graphics/render/GprRaster.h"

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/platform/GProcessorFeatures.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprAlikePlane.h"
#include "graphics/render/GprPixelColor.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "model/elements/GOColorValue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#endif

namespace {

// A mask raster is rendered over the raster it masks; any other size is a caller's fault that
// must not read past the mask's planes.
void CheckMaskCovers(const GprRaster& raster, const GprRaster& mask) {
    if (mask.GetPixelCount() != raster.GetPixelCount() || mask.GetStride() < 1)
        throw GSimpleException(GException::kGeneral);
}

inline double MaskClampUnit(double v) {
    return v > 1 ? 1 : (v < 0 ? 0 : v);
}

// Columns xFrom ... xTo - 1 of a row handed to piece(a, b, opaque) from left to right, in pieces
// inside and outside the row's opaque spans (count pairs of columns, sorted and apart); a piece
// outside them may be empty.
template <class Piece>
void EachPieceOfOpaqueSpans(const int32_t* spans, int32_t count, int32_t xFrom, int32_t xTo,
                            Piece& piece) {
    int32_t x = xFrom;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t a = std::max(spans[2 * k], x);
        const int32_t b = std::min(spans[2 * k + 1], xTo);
        if (a >= b)
            continue;
        piece(x, a, false);
        piece(a, b, true);
        x = b;
    }
    piece(x, xTo, false);
}

} // namespace

void GprRaster::AttenuateShape(int32_t xa, int32_t xb, int32_t y, const uint8_t* coverage,
                               uint8_t constantCoverage) {
    FillHoles();
    if (y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    int32_t from = std::max(xa, mBounds.mX0);
    int32_t to = std::min(xb, mBounds.mX1);
    // Unwritten pixels of shape 0 keep it whatever the factor: only the written columns change
    // (the corners of a turned image's box stay unwritten).
    const double* initial = GetUnwrittenPixel();
    if (initial && initial[mStride] == 0) {
        int32_t w0 = 0;
        int32_t w1 = 0;
        GetWrittenColumns(y, w0, w1);
        from = std::max(from, w0);
        to = std::min(to, w1);
    }
    if (from >= to)
        return;
    WriteOut(y, from, to);
    StoreOpaqueSpan(size_t(y - mBounds.mY0));
    double* shape = mShape.GetElements() + GetPixelIndex(from, y);
    if (!coverage) {
        const double factor = 1 - constantCoverage / 255.0;
        for (int32_t x = from; x < to; ++x)
            *shape++ *= factor;
        return;
    }
    // 1 - c / 255 for every byte, divided once rather than per pixel.
    static const struct Factors {
        Factors() {
            for (int32_t c = 0; c < 256; ++c)
                mValues[c] = 1 - c / 255.0;
        }
        double mValues[256];
    } factors;
    for (int32_t x = from; x < to; ++x)
        *shape++ *= factors.mValues[coverage[x - xa]];
}

namespace {

// Composites n pixels onto the opaque paper colour, in place: shape and opacity become 1.
// An opaque pixel (shape and opacity 1) is left as it is, its planes read but not written
// again: (1 - 1) x paper + 1 x c is c itself for a finite paper, but for a zero c (the sum takes
// the sign of the paper's zero) and NaN, which take the blend. Spot values a x c are c.
inline bool FlattenKeepsValue(double c) {
    return c != 0 && c == c;
}

// The pixels of P process channels and no spot channel, the paper in locals. Every pixel takes
// the blend, without the test for an opaque one: its blend gives what leaving it gives (see
// above) wherever leaving it applies, and a loop without the test, the same stores for every
// pixel, runs faster over a row than one that branches on each.
template <int32_t P, bool InPlace>
void FlattenProcessPixels(const double* c, const double* shape, const double* opacity, int32_t n,
                          const double* paper, double* out, double* shapeOut, double* opacityOut) {
    double b[P];
    for (int32_t k = 0; k < P; ++k)
        b[k] = paper[k];
    for (int32_t i = 0; i < n; ++i, c += P, out += P) {
        const double a = shape[i] * opacity[i];
        for (int32_t k = 0; k < P; ++k)
            out[k] = (1 - a) * b[k] + a * c[k];
        if (InPlace) {
            shapeOut[i] = 1;
            opacityOut[i] = 1;
        }
    }
}

// The pixels flattened: in place (out is c, shapeOut and opacityOut are shape and opacity, which
// become 1) or into out, the planes left as they are (shapeOut and opacityOut unused).
template <bool InPlace>
void FlattenPixels(const double* c, const double* shape, const double* opacity, int32_t n,
                   int32_t process, int32_t stride, const double* paper, double* out,
                   double* shapeOut, double* opacityOut) {
    if (process == stride) {
        switch (process) {
        case 1:
            FlattenProcessPixels<1, InPlace>(c, shape, opacity, n, paper, out, shapeOut,
                                             opacityOut);
            return;
        case 3:
            FlattenProcessPixels<3, InPlace>(c, shape, opacity, n, paper, out, shapeOut,
                                             opacityOut);
            return;
        case 4:
            FlattenProcessPixels<4, InPlace>(c, shape, opacity, n, paper, out, shapeOut,
                                             opacityOut);
            return;
        default:
            break;
        }
    }
    bool finitePaper = true;
    for (int32_t k = 0; k < process; ++k)
        finitePaper = finitePaper && std::isfinite(paper[k]);
    for (int32_t i = 0; i < n; ++i, c += stride, out += stride) {
        if (finitePaper && shape[i] == 1 && opacity[i] == 1) {
            if (InPlace) {
                for (int32_t k = 0; k < process; ++k)
                    if (!FlattenKeepsValue(c[k]))
                        out[k] = (1 - 1.0) * paper[k] + 1.0 * c[k];
                for (int32_t k = process; k < stride; ++k)
                    if (c[k] != c[k])
                        out[k] = 1.0 * c[k];
            } else {
                for (int32_t k = 0; k < process; ++k)
                    out[k] = FlattenKeepsValue(c[k]) ? c[k] : (1 - 1.0) * paper[k] + 1.0 * c[k];
                for (int32_t k = process; k < stride; ++k)
                    out[k] = c[k] != c[k] ? 1.0 * c[k] : c[k];
            }
            continue;
        }
        const double a = shape[i] * opacity[i];
        for (int32_t k = 0; k < process; ++k)
            out[k] = (1 - a) * paper[k] + a * c[k];
        for (int32_t k = process; k < stride; ++k)
            out[k] = a * c[k];
        if (InPlace) {
            shapeOut[i] = 1;
            opacityOut[i] = 1;
        }
    }
}

// The pixels of shape and opacity 1 an opaque span's flattening takes at a time.
constexpr int32_t kFlattenOnes = 512;

bool sOpaqueSpanSums = true;

// n pixels of shape and opacity 1 and P process channels, no spot channel, flattened into out:
// the blend of FlattenProcessPixels with a = 1, (1 - 1) x paper + 1 x c, is the paper's term (a
// signed zero, or NaN for a paper that is not finite) plus c, the same sum value by value, taken
// over the values as one array without the shapes and opacities.
template <int32_t P>
void FlattenOpaqueProcessPixels(const double* c, int32_t n, const double* paper, double* out) {
    double zero[P];
    for (int32_t k = 0; k < P; ++k)
        zero[k] = (1 - 1.0) * paper[k];
    for (int32_t i = 0; i < n; ++i, c += P, out += P)
        for (int32_t k = 0; k < P; ++k)
            out[k] = zero[k] + c[k];
}

// The opaque pixels flattened by FlattenOpaqueProcessPixels where the channel count is one of
// its own; false where FlattenPixels must take them.
bool FlattenOpaquePixels(const double* c, int32_t n, int32_t process, int32_t stride,
                         const double* paper, double* out) {
    if (!sOpaqueSpanSums || process != stride)
        return false;
    switch (process) {
    case 1:
        FlattenOpaqueProcessPixels<1>(c, n, paper, out);
        return true;
    case 3:
        FlattenOpaqueProcessPixels<3>(c, n, paper, out);
        return true;
    case 4:
        FlattenOpaqueProcessPixels<4>(c, n, paper, out);
        return true;
    default:
        return false;
    }
}

void FlattenRasterPixels(double* c, double* shape, double* opacity, int32_t n, int32_t process,
                         int32_t stride, const double* paper) {
    FlattenPixels<true>(c, shape, opacity, n, process, stride, paper, c, shape, opacity);
}

} // namespace

void GprRaster::FlattenOnColor(const GOColorValue& background) {
    std::vector<double> paper;
    PaperValues(background, paper);
    FlattenRows(mBounds.mY0, mBounds.mY1, paper.data());
    FlattenInitialPixel(paper.data());
}

void GprRaster::PaperValues(const GOColorValue& background, std::vector<double>& paper) const {
    GTable<double> components;
    background.GetComponents(components);
    // Components the background lacks count as no ink on white paper.
    paper.assign(size_t(mProcessCount), 0.0);
    for (int32_t k = 0; k < mProcessCount && k < components.GetCount(); ++k)
        paper[size_t(k)] = components[k];
}

void GprRaster::FlattenRows(int32_t y0, int32_t y1, const double* paper) {
    y0 = std::max(y0, mBounds.mY0);
    y1 = std::min(y1, mBounds.mY1);
    if (y0 >= y1)
        return;
    // The loop reads its counts and planes from locals: through the members every store to a
    // plane would make the compiler read them again.
    const int32_t process = mProcessCount;
    const int32_t stride = mStride;
    double* c = mColor.GetElements();
    double* shape = mShape.GetElements();
    double* opacity = mOpacity.GetElements();
    if (mWrittenFrom.empty()) {
        StoreOpaqueSpans();
        const int32_t i = GetPixelIndex(mBounds.mX0, y0);
        FlattenRasterPixels(c + int64_t(i) * stride, shape + i, opacity + i, (y1 - y0) * GetWidth(),
                            process, stride, paper);
        return;
    }
    // The pixels written out, row by row; the unwritten ones all hold the initial pixel, which
    // FlattenInitialPixel flattens once. A row sharing another's values is flattened with that
    // row, once for all of them: each stored row is flattened when the first of its rows is.
    const bool shared = !mRowSource.empty();
    if (shared && mRowFlattened.empty())
        mRowFlattened.assign(size_t(GetHeight()), 0);
    for (int32_t y = y0; y < y1; ++y) {
        size_t r = size_t(y - mBounds.mY0);
        if (shared) {
            const size_t stored = size_t(GetStoredRow(y) - mBounds.mY0);
            const bool done = mRowFlattened[stored] != 0;
            mRowFlattened[r] = 1;
            if (done)
                continue;
            mRowFlattened[stored] = 1;
            r = stored;
        }
        const int32_t from = mWrittenFrom[r];
        const int32_t to = mWrittenTo[r];
        if (from >= to)
            continue;
        // Flattened in place, the span's pixels take shape and opacity 1 as they are.
        StoreOpaqueSpan(r);
        const int32_t ry = mBounds.mY0 + int32_t(r);
        const auto flatten = [&](int32_t a, int32_t b) {
            if (a >= b)
                return;
            const int32_t i = GetPixelIndex(a, ry);
            FlattenRasterPixels(c + int64_t(i) * stride, shape + i, opacity + i, b - a, process,
                                stride, paper);
        };
        // The holes hold the initial pixel, which FlattenInitialPixel flattens.
        const int32_t* holes = nullptr;
        int32_t count = 0;
        GetRowHoles(ry, holes, count);
        int32_t x = from;
        for (int32_t k = 0; k < count; ++k) {
            flatten(x, holes[2 * k]);
            x = holes[2 * k + 1];
        }
        flatten(x, to);
    }
}

void GprRaster::FlattenedRowValues(int32_t y, int32_t xFrom, int32_t xTo, const double* paper,
                                   double* out) const {
    xFrom = std::max(xFrom, mBounds.mX0);
    xTo = std::min(xTo, mBounds.mX1);
    if (y < mBounds.mY0 || y >= mBounds.mY1 || xFrom >= xTo)
        return;
    const int32_t stored = GetStoredRow(y);
    NeedNoColorsLeft(size_t(stored - mBounds.mY0), xFrom, xTo);
    // The columns between the opaque spans, and those in them (of shape and opacity 1, read from
    // a row of ones instead of the planes).
    const auto flatten = [&](int32_t a, int32_t b, bool opaque) {
        static const std::vector<double> ones(kFlattenOnes, 1.0);
        if (opaque && a < b &&
            FlattenOpaquePixels(mColor.GetElements() + int64_t(GetPixelIndex(a, stored)) * mStride,
                                b - a, mProcessCount, mStride, paper,
                                out + int64_t(a - xFrom) * mStride))
            return;
        while (a < b) {
            const int32_t e = opaque ? std::min(b, a + kFlattenOnes) : b;
            const int32_t i = GetPixelIndex(a, stored);
            FlattenPixels<false>(mColor.GetElements() + int64_t(i) * mStride,
                                 opaque ? ones.data() : mShape.GetElements() + i,
                                 opaque ? ones.data() : mOpacity.GetElements() + i, e - a,
                                 mProcessCount, mStride, paper, out + int64_t(a - xFrom) * mStride,
                                 nullptr, nullptr);
            a = e;
        }
    };
    const int32_t* spans = nullptr;
    int32_t count = 0;
    GetOpaqueSpans(y, spans, count);
    EachPieceOfOpaqueSpans(spans, count, xFrom, xTo, flatten);
}

namespace {

#if defined(__SSE2__)
// The blend (1 - a) x paper + a x c of FlattenProcessPixels, two values at a time: the same
// products and sum, in the same order (t is 1 - a).
inline __m128d BlendPair(__m128d a, __m128d t, __m128d paper, const double* c) {
    return _mm_add_pd(_mm_mul_pd(t, paper), _mm_mul_pd(a, _mm_loadu_pd(c)));
}

// Four values' bytes as 32-bit integers, by the selections of ValuesToBytes: MAXPD and MINPD
// take 0 for NaN and for values up to 0, 255 from 255 on, then the truncation.
inline __m128i PairsToIntegers(__m128d lo, __m128d hi) {
    const __m128d scale = _mm_set1_pd(256.0);
    const __m128d low = _mm_setzero_pd();
    const __m128d high = _mm_set1_pd(255.0);
    lo = _mm_min_pd(_mm_max_pd(_mm_mul_pd(lo, scale), low), high);
    hi = _mm_min_pd(_mm_max_pd(_mm_mul_pd(hi, scale), low), high);
    return _mm_unpacklo_epi64(_mm_cvttpd_epi32(lo), _mm_cvttpd_epi32(hi));
}

inline void StoreSixteen(__m128i a, __m128i b, __m128i c, __m128i d, uint8_t* out) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
}

// The products shape x opacity of two pixels, and whether both are 1.
inline __m128d PairAlpha(const double* shape, const double* opacity, int& ones) {
    const __m128d a = _mm_mul_pd(_mm_loadu_pd(shape), _mm_loadu_pd(opacity));
    ones &= _mm_movemask_pd(_mm_cmpeq_pd(a, _mm_set1_pd(1.0)));
    return a;
}

// The bytes of the blended pixels of P process channels and no spot channel, as many as fill
// whole stores of 16 bytes (16 gray, 8 RGB or 4 CMYK pixels at a time); the pixels done. Where
// every pixel of a store has shape and opacity 1 over a finite paper, the blend (1 - 1) x paper
// + c, a zero or NaN plus c, has the byte of c, which the store takes from the plane directly.
template <int32_t P>
int32_t BlendedProcessBytes(const double* c, const double* shape, const double* opacity, int32_t n,
                            const double* paper, bool finitePaper, uint8_t* out) {
    constexpr int32_t kPixels = P == 1 ? 16 : P == 3 ? 8 : 4;
    constexpr int32_t kPairs = kPixels * P / 2;
    const int allOnes = finitePaper ? 3 : 0;
    __m128d b[3];
    for (int32_t j = 0; j < 3; ++j)
        b[j] = _mm_setr_pd(paper[(2 * j) % P], paper[(2 * j + 1) % P]);
    const __m128d one = _mm_set1_pd(1.0);
    int32_t i = 0;
    for (; i + kPixels <= n; i += kPixels) {
        const double* p = c + int64_t(i) * P;
        __m128d alpha[kPixels / 2];
        int ones = allOnes;
        for (int32_t j = 0; j < kPixels / 2; ++j)
            alpha[j] = PairAlpha(shape + i + 2 * j, opacity + i + 2 * j, ones);
        __m128d v[kPairs];
        if (ones == 3) {
            for (int32_t j = 0; j < kPairs; ++j)
                v[j] = _mm_loadu_pd(p + 2 * j);
        } else {
            for (int32_t j = 0; j < kPixels / 2; ++j) {
                const __m128d a = alpha[j];
                const __m128d t = _mm_sub_pd(one, a);
                const __m128d a0 = _mm_unpacklo_pd(a, a);
                const __m128d a1 = _mm_unpackhi_pd(a, a);
                const __m128d t0 = _mm_unpacklo_pd(t, t);
                const __m128d t1 = _mm_unpackhi_pd(t, t);
                const double* q = p + 2 * j * P;
                __m128d* w = v + j * P;
                if (P == 1) {
                    w[0] = BlendPair(a, t, b[0], q);
                } else if (P == 3) {
                    // Two pixels are three pairs of values: (c0 c1) (c2 c0') (c1' c2').
                    w[0] = BlendPair(a0, t0, b[0], q);
                    w[1] = BlendPair(a, t, b[1], q + 2);
                    w[2] = BlendPair(a1, t1, b[2], q + 4);
                } else {
                    w[0] = BlendPair(a0, t0, b[0], q);
                    w[1] = BlendPair(a0, t0, b[1], q + 2);
                    w[2] = BlendPair(a1, t1, b[0], q + 4);
                    w[3] = BlendPair(a1, t1, b[1], q + 6);
                }
            }
        }
        uint8_t* o = out + int64_t(i) * P;
        for (int32_t j = 0; j + 8 <= kPairs; j += 8, o += 16)
            StoreSixteen(PairsToIntegers(v[j], v[j + 1]), PairsToIntegers(v[j + 2], v[j + 3]),
                         PairsToIntegers(v[j + 4], v[j + 5]), PairsToIntegers(v[j + 6], v[j + 7]),
                         o);
        if (kPairs % 8 != 0) {
            // The last eight bytes of an RGB store.
            const __m128i last = _mm_packs_epi32(PairsToIntegers(v[kPairs - 4], v[kPairs - 3]),
                                                 PairsToIntegers(v[kPairs - 2], v[kPairs - 1]));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(last, last));
        }
    }
    return i;
}

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#define QZV_FOUR_LANE_BLENDS 1

bool sFourLaneBlends = true;

// Whether the one to three pixels after the last quad of a run are read into registers by masked
// loads, the lanes after them zeros, rather than copied into arrays of zeros.
bool sMaskedBlendTails = true;

// The blend of BlendPair four values at a time: the same products and sum in the same order,
// single multiplications and an addition (the target has no fused multiply-add to contract them).
__attribute__((target("avx2"))) inline __m256d BlendFourOf(__m256d a, __m256d t, __m256d paper,
                                                           __m256d c) {
    return _mm256_add_pd(_mm256_mul_pd(t, paper), _mm256_mul_pd(a, c));
}

__attribute__((target("avx2"))) inline __m256d BlendFour(__m256d a, __m256d t, __m256d paper,
                                                         const double* c) {
    return BlendFourOf(a, t, paper, _mm256_loadu_pd(c));
}

// The first `count` of the four values from v (all four from 4 on), zeros in the lanes after
// them, whose addresses are not read.
__attribute__((target("avx2"))) inline __m256d LoadFirstOfFour(const double* v, int32_t count) {
    const __m256i lanes =
        _mm256_cmpgt_epi64(_mm256_set1_epi64x(count), _mm256_setr_epi64x(0, 1, 2, 3));
    return _mm256_maskload_pd(v, lanes);
}

// Whether the blends into bytes of four values a register leave the values below 0 (and NaN) to
// the packing of the integers into bytes (GprRaster::SetBlendLowEndByPacking).
bool sBlendLowEndByPacking = true;

// Four values' bytes as 32-bit integers, by the selections of PairsToIntegers. With the low end
// left to the packing, the maximum is not taken: VMINPD with the value second (255 < a ? 255 : a)
// keeps NaN and every value up to 255; the truncation makes NaN and values below the integers'
// range the integer 0x80000000 and the other negative values negative integers (or 0), which the
// signed packing into words and the unsigned one into bytes that every caller takes make 0, as
// the maximum would have.
template <bool LowEndByPacking>
__attribute__((target("avx2"))) inline __m128i FourToIntegers(__m256d v) {
    v = _mm256_mul_pd(v, _mm256_set1_pd(256.0));
    if (LowEndByPacking)
        return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_set1_pd(255.0), v));
    return _mm256_cvttpd_epi32(
        _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
}

// The pixels after the last whole store blended into bytes a quad of values at a time (four gray
// or RGB pixels, one CMYK pixel), each pixel by the blend, whose byte for an opaque pixel over a
// finite paper is that of its value; the pixels done, fewer than four gray or RGB pixels left.
// b holds the paper's values as BlendedProcessBytesFourLanes repeats them.
template <int32_t P, bool LowEndByPacking>
__attribute__((target("avx2"))) int32_t
BlendedProcessBytesFourLanesAfterStores(const double* c, const double* shape, const double* opacity,
                                        int32_t n, const __m256d* b, uint8_t* out) {
    constexpr int32_t kPixels = P == 4 ? 1 : 4;
    const __m256d one = _mm256_set1_pd(1.0);
    int32_t i = 0;
    for (; i + kPixels <= n; i += kPixels) {
        const double* q = c + int64_t(i) * P;
        uint8_t* o = out + int64_t(i) * P;
        if (P == 4) {
            const __m256d a = _mm256_set1_pd(shape[i] * opacity[i]);
            const __m128i x =
                FourToIntegers<LowEndByPacking>(BlendFour(a, _mm256_sub_pd(one, a), b[0], q));
            const __m128i w = _mm_packs_epi32(x, x);
            const int32_t four = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
            std::memcpy(o, &four, 4);
            continue;
        }
        const __m256d a = _mm256_mul_pd(_mm256_loadu_pd(shape + i), _mm256_loadu_pd(opacity + i));
        const __m256d t = _mm256_sub_pd(one, a);
        if (P == 1) {
            const __m128i x = FourToIntegers<LowEndByPacking>(BlendFour(a, t, b[0], q));
            const __m128i w = _mm_packs_epi32(x, x);
            const int32_t four = _mm_cvtsi128_si32(_mm_packus_epi16(w, w));
            std::memcpy(o, &four, 4);
        } else {
            const __m128i x0 = FourToIntegers<LowEndByPacking>(
                BlendFour(_mm256_permute4x64_pd(a, 0x40), _mm256_permute4x64_pd(t, 0x40), b[0], q));
            const __m128i x1 = FourToIntegers<LowEndByPacking>(BlendFour(
                _mm256_permute4x64_pd(a, 0xA5), _mm256_permute4x64_pd(t, 0xA5), b[1], q + 4));
            const __m128i x2 = FourToIntegers<LowEndByPacking>(BlendFour(
                _mm256_permute4x64_pd(a, 0xFE), _mm256_permute4x64_pd(t, 0xFE), b[2], q + 8));
            const __m128i w = _mm_packus_epi16(_mm_packs_epi32(x0, x1), _mm_packs_epi32(x2, x2));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), w);
            const int32_t four = _mm_cvtsi128_si32(_mm_srli_si128(w, 8));
            std::memcpy(o + 8, &four, 4);
        }
    }
    return i;
}

// BlendedProcessBytes four values a register, over the same stores of 16 gray, 8 RGB or 4 CMYK
// pixels and with the same shortcut for a store of opaque pixels over a finite paper, then the
// pixels after them as BlendedProcessBytesFourLanesAfterStores takes them; the same bytes, every
// pixel done.
template <int32_t P, bool LowEndByPacking>
__attribute__((target("avx2"))) int32_t
BlendedProcessBytesFourLanes(const double* c, const double* shape, const double* opacity, int32_t n,
                             const double* paper, bool finitePaper, uint8_t* out) {
    constexpr int32_t kPixels = P == 1 ? 16 : P == 3 ? 8 : 4;
    constexpr int32_t kQuads = kPixels * P / 4;
    const int allOnes = finitePaper ? 15 : 0;
    // The paper's values as the quads of a run of pixels repeat them: (p0 p1 p2 p0) (p1 p2 p0
    // p1) (p2 p0 p1 p2) for RGB.
    __m256d b[3];
    for (int32_t j = 0; j < 3; ++j)
        b[j] = _mm256_setr_pd(paper[(4 * j) % P], paper[(4 * j + 1) % P], paper[(4 * j + 2) % P],
                              paper[(4 * j + 3) % P]);
    const __m256d one = _mm256_set1_pd(1.0);
    int32_t i = 0;
    for (; i + kPixels <= n; i += kPixels) {
        const double* p = c + int64_t(i) * P;
        __m256d alpha[kPixels / 4];
        int ones = allOnes;
        for (int32_t j = 0; j < kPixels / 4; ++j) {
            alpha[j] = _mm256_mul_pd(_mm256_loadu_pd(shape + i + 4 * j),
                                     _mm256_loadu_pd(opacity + i + 4 * j));
            ones &= _mm256_movemask_pd(_mm256_cmp_pd(alpha[j], one, _CMP_EQ_OQ));
        }
        __m256d v[kQuads];
        if (ones == 15) {
            for (int32_t j = 0; j < kQuads; ++j)
                v[j] = _mm256_loadu_pd(p + 4 * j);
        } else {
            for (int32_t j = 0; j < kPixels / 4; ++j) {
                const __m256d a = alpha[j];
                const __m256d t = _mm256_sub_pd(one, a);
                const double* q = p + 4 * j * P;
                __m256d* w = v + j * P;
                if (P == 1) {
                    w[0] = BlendFour(a, t, b[0], q);
                } else if (P == 3) {
                    // Four pixels are three quads of values, their alphas (a0 a0 a0 a1) (a1 a1
                    // a2 a2) (a2 a3 a3 a3).
                    w[0] = BlendFour(_mm256_permute4x64_pd(a, 0x40), _mm256_permute4x64_pd(t, 0x40),
                                     b[0], q);
                    w[1] = BlendFour(_mm256_permute4x64_pd(a, 0xA5), _mm256_permute4x64_pd(t, 0xA5),
                                     b[1], q + 4);
                    w[2] = BlendFour(_mm256_permute4x64_pd(a, 0xFE), _mm256_permute4x64_pd(t, 0xFE),
                                     b[2], q + 8);
                } else {
                    w[0] = BlendFour(_mm256_permute4x64_pd(a, 0x00), _mm256_permute4x64_pd(t, 0x00),
                                     b[0], q);
                    w[1] = BlendFour(_mm256_permute4x64_pd(a, 0x55), _mm256_permute4x64_pd(t, 0x55),
                                     b[0], q + 4);
                    w[2] = BlendFour(_mm256_permute4x64_pd(a, 0xAA), _mm256_permute4x64_pd(t, 0xAA),
                                     b[0], q + 8);
                    w[3] = BlendFour(_mm256_permute4x64_pd(a, 0xFF), _mm256_permute4x64_pd(t, 0xFF),
                                     b[0], q + 12);
                }
            }
        }
        uint8_t* o = out + int64_t(i) * P;
        for (int32_t j = 0; j + 4 <= kQuads; j += 4, o += 16)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(o),
                _mm_packus_epi16(_mm_packs_epi32(FourToIntegers<LowEndByPacking>(v[j]),
                                                 FourToIntegers<LowEndByPacking>(v[j + 1])),
                                 _mm_packs_epi32(FourToIntegers<LowEndByPacking>(v[j + 2]),
                                                 FourToIntegers<LowEndByPacking>(v[j + 3]))));
        if (kQuads % 4 != 0) {
            // The last eight bytes of an RGB store.
            const __m128i last = _mm_packs_epi32(FourToIntegers<LowEndByPacking>(v[kQuads - 2]),
                                                 FourToIntegers<LowEndByPacking>(v[kQuads - 1]));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(last, last));
        }
    }
    i += BlendedProcessBytesFourLanesAfterStores<P, LowEndByPacking>(
        c + int64_t(i) * P, shape + i, opacity + i, n - i, b, out + int64_t(i) * P);
    if (P != 4 && i < n && sMaskedBlendTails) {
        // The last one to three pixels blended as four as below, their values, shapes and
        // opacities loaded under masks, zeros after them as the copies there have them, and
        // only their own bytes stored. A quad of no values is loaded from the pixels' own start,
        // so that no address past the plane is formed.
        const int32_t rest = n - i;
        const double* q = c + int64_t(i) * P;
        const __m256d a =
            _mm256_mul_pd(LoadFirstOfFour(shape + i, rest), LoadFirstOfFour(opacity + i, rest));
        const __m256d t = _mm256_sub_pd(one, a);
        alignas(16) uint8_t bytes[16];
        if (P == 1) {
            const __m128i x =
                FourToIntegers<LowEndByPacking>(BlendFourOf(a, t, b[0], LoadFirstOfFour(q, rest)));
            const __m128i w = _mm_packs_epi32(x, x);
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(w, w));
        } else {
            const int32_t values = rest * P;
            const __m128i x0 = FourToIntegers<LowEndByPacking>(
                BlendFourOf(_mm256_permute4x64_pd(a, 0x40), _mm256_permute4x64_pd(t, 0x40), b[0],
                            LoadFirstOfFour(q, values)));
            const __m128i x1 = FourToIntegers<LowEndByPacking>(
                BlendFourOf(_mm256_permute4x64_pd(a, 0xA5), _mm256_permute4x64_pd(t, 0xA5), b[1],
                            LoadFirstOfFour(values > 4 ? q + 4 : q, values - 4)));
            const __m128i x2 = FourToIntegers<LowEndByPacking>(
                BlendFourOf(_mm256_permute4x64_pd(a, 0xFE), _mm256_permute4x64_pd(t, 0xFE), b[2],
                            LoadFirstOfFour(values > 8 ? q + 8 : q, values - 8)));
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes),
                            _mm_packus_epi16(_mm_packs_epi32(x0, x1), _mm_packs_epi32(x2, x2)));
        }
        uint8_t* o = out + int64_t(i) * P;
        for (int32_t k = 0; k < rest * P; ++k)
            o[k] = bytes[k];
        i = n;
    }
    if (P != 4 && i < n) {
        // The last one to three pixels blended as four, the rest of whose values are zeros, and
        // only their own bytes stored.
        const int32_t rest = n - i;
        double values[4 * P] = {};
        double shapes[4] = {};
        double opacities[4] = {};
        std::memcpy(values, c + int64_t(i) * P, sizeof(double) * size_t(rest * P));
        std::memcpy(shapes, shape + i, sizeof(double) * size_t(rest));
        std::memcpy(opacities, opacity + i, sizeof(double) * size_t(rest));
        uint8_t bytes[4 * P];
        BlendedProcessBytesFourLanesAfterStores<P, LowEndByPacking>(values, shapes, opacities, 4, b,
                                                                    bytes);
        std::memcpy(out + int64_t(i) * P, bytes, size_t(rest * P));
        i = n;
    }
    return i;
}
#endif

// The pixels of whole stores blended into bytes where the row's channels allow it; the pixels
// done, the rest left to the flattening into values.
int32_t BlendedBytes(const double* c, const double* shape, const double* opacity, int32_t n,
                     int32_t process, int32_t stride, const double* paper, bool finitePaper,
                     uint8_t* out) {
    if (process != stride)
        return 0;
#if defined(QZV_FOUR_LANE_BLENDS)
    if (sFourLaneBlends && GProcessorHasAvx2()) {
        const bool packing = sBlendLowEndByPacking;
        switch (process) {
        case 1:
            return packing ? BlendedProcessBytesFourLanes<1, true>(c, shape, opacity, n, paper,
                                                                   finitePaper, out)
                           : BlendedProcessBytesFourLanes<1, false>(c, shape, opacity, n, paper,
                                                                    finitePaper, out);
        case 3:
            return packing ? BlendedProcessBytesFourLanes<3, true>(c, shape, opacity, n, paper,
                                                                   finitePaper, out)
                           : BlendedProcessBytesFourLanes<3, false>(c, shape, opacity, n, paper,
                                                                    finitePaper, out);
        case 4:
            return packing ? BlendedProcessBytesFourLanes<4, true>(c, shape, opacity, n, paper,
                                                                   finitePaper, out)
                           : BlendedProcessBytesFourLanes<4, false>(c, shape, opacity, n, paper,
                                                                    finitePaper, out);
        default:
            return 0;
        }
    }
#endif
    switch (process) {
    case 1:
        return BlendedProcessBytes<1>(c, shape, opacity, n, paper, finitePaper, out);
    case 3:
        return BlendedProcessBytes<3>(c, shape, opacity, n, paper, finitePaper, out);
    case 4:
        return BlendedProcessBytes<4>(c, shape, opacity, n, paper, finitePaper, out);
    default:
        return 0;
    }
}
#else
int32_t BlendedBytes(const double*, const double*, const double*, int32_t, int32_t, int32_t,
                     const double*, bool, uint8_t*) {
    return 0;
}
#endif

} // namespace

void GprRaster::FlattenedRowBytes(int32_t y, int32_t xFrom, int32_t xTo, const double* paper,
                                  uint8_t* out) const {
    xFrom = std::max(xFrom, mBounds.mX0);
    xTo = std::min(xTo, mBounds.mX1);
    if (y < mBounds.mY0 || y >= mBounds.mY1 || xFrom >= xTo)
        return;
    // The values flattened at a time, few enough to stay in the first-level cache.
    constexpr int32_t kChunkValues = 192;
    const int32_t stride = mStride;
    if (stride > kChunkValues) {
        std::vector<double> values(size_t(xTo - xFrom) * size_t(stride));
        FlattenedRowValues(y, xFrom, xTo, paper, values.data());
        GprRenderedImageByteStream::ValuesToBytes(values.data(), int64_t(values.size()), out);
        return;
    }
    // An opaque pixel's process value flattens to the paper's zero term plus the value (or the
    // value as it is): over a finite paper that sum has the value's byte, NaN and zeros of
    // either sign giving 0 alike; a spot value is the value itself.
    bool finitePaper = true;
    for (int32_t k = 0; k < mProcessCount; ++k)
        finitePaper = finitePaper && std::isfinite(paper[k]);
    const int32_t stored = GetStoredRow(y);
    // Marked spans are read through their bytes alone, which only a finite paper leaves as they
    // are.
    if (!finitePaper)
        NeedNoColorsLeft(size_t(stored - mBounds.mY0), xFrom, xTo);
    const int32_t chunkPixels = kChunkValues / stride;
    double chunk[kChunkValues];
    // The spans' bytes, where the raster writes them, are those of their values.
    WriteOpaqueSpanBytes();
    const uint8_t* spanBytes = mSpanBytesOn ? GetOpaqueSpanBytes() : nullptr;
    const int32_t* spans = nullptr;
    int32_t count = 0;
    GetOpaqueSpans(y, spans, count);
    const uint8_t withBytes = count > 0 ? OpaqueSpansWithBytes(size_t(stored - mBounds.mY0)) : 0;
    // The span of the opaque piece handed over last, the pieces coming from left to right.
    int32_t span = 0;
    const auto flatten = [&](int32_t a, int32_t b, bool opaque) {
        static const std::vector<double> ones(kFlattenOnes, 1.0);
        if (a >= b)
            return;
        const int32_t first = GetPixelIndex(a, stored);
        const double* c = mColor.GetElements() + int64_t(first) * stride;
        uint8_t* bytes = out + int64_t(a - xFrom) * stride;
        if (opaque && finitePaper) {
            while (spans[2 * span + 1] <= a)
                ++span;
            if (spanBytes && ((withBytes >> span) & 1u) != 0)
                std::memcpy(bytes, spanBytes + int64_t(first) * stride,
                            size_t(b - a) * size_t(stride));
            else
                GprRenderedImageByteStream::ValuesToBytes(c, int64_t(b - a) * stride, bytes);
            return;
        }
        int32_t i = 0;
        if (!opaque)
            i = BlendedBytes(c, mShape.GetElements() + first, mOpacity.GetElements() + first, b - a,
                             mProcessCount, stride, paper, finitePaper, bytes);
        while (i < b - a) {
            const int32_t n = std::min(b - a - i, chunkPixels);
            FlattenPixels<false>(c + int64_t(i) * stride,
                                 opaque ? ones.data() : mShape.GetElements() + first + i,
                                 opaque ? ones.data() : mOpacity.GetElements() + first + i, n,
                                 mProcessCount, stride, paper, chunk, nullptr, nullptr);
            GprRenderedImageByteStream::ValuesToBytes(chunk, int64_t(n) * stride,
                                                      bytes + int64_t(i) * stride);
            i += n;
        }
    };
    EachPieceOfOpaqueSpans(spans, count, xFrom, xTo, flatten);
}

void GprRaster::SetOpaqueSpanSums(bool on) {
    sOpaqueSpanSums = on;
}

void GprRaster::SetFourLaneBlends(bool on) {
#if defined(QZV_FOUR_LANE_BLENDS)
    sFourLaneBlends = on;
#else
    (void)on;
#endif
}

void GprRaster::SetMaskedBlendTails(bool on) {
#if defined(QZV_FOUR_LANE_BLENDS)
    sMaskedBlendTails = on;
#else
    (void)on;
#endif
}

void GprRaster::SetBlendLowEndByPacking(bool on) {
#if defined(QZV_FOUR_LANE_BLENDS)
    sBlendLowEndByPacking = on;
#else
    (void)on;
#endif
}

bool GprRaster::BlendsFourLanes() {
#if defined(QZV_FOUR_LANE_BLENDS)
    return sFourLaneBlends && GProcessorHasAvx2();
#else
    return false;
#endif
}

void GprRaster::FlattenInitialPixel(const double* paper) {
    if (mWrittenFrom.empty())
        return;
    double* pixel = mUnwrittenPixel.data();
    FlattenRasterPixels(pixel, pixel + mStride, pixel + mStride + 1, 1, mProcessCount, mStride,
                        paper);
}

void GprRaster::ApplyExplicitMask(const GprRaster& mask) {
    CheckMaskCovers(*this, mask);
    WriteOutAll();
    mask.WriteOutAll();
    const int32_t n = GetPixelCount();
    const int32_t maskStride = mask.GetStride();
    const double* m = mask.GetColorPlane().GetElements();
    for (int32_t i = 0; i < n; ++i) {
        // A NaN shape is not 0.
        if (mask.mShape[i] != 0)
            mShape[i] = (1 - m[int64_t(i) * maskStride]) * mShape[i];
        else
            mShape[i] = 0;
    }
}

void GprRaster::ApplyImageSoftMask(const GprRaster& mask, bool maskAsShape,
                                   const GTable<double>* matte) {
    CheckMaskCovers(*this, mask);
    WriteOutAll();
    const int32_t n = GetPixelCount();
    const int32_t maskStride = mask.GetStride();
    const double* values = mask.GetColorPlane().GetElements();
    GprDoubleArray& plane = maskAsShape ? mShape : mOpacity;
    // The Matte colour covers the process channels it has components for; spot channels stay
    // as they are.
    const int32_t covered = matte ? std::min(matte->GetCount(), mProcessCount) : 0;
    double* c = mColor.GetElements();
    for (int32_t i = 0; i < n; ++i, c += mStride) {
        const double m = values[int64_t(i) * maskStride];
        plane[i] *= m;
        if (covered == 0)
            continue;
        const double k = m != 0 ? 1 / m : 1;
        for (int32_t j = 0; j < covered; ++j) {
            const double t = (*matte)[j];
            c[j] = MaskClampUnit((c[j] - t) * k + t);
        }
    }
}

void GprRaster::MixSoftMaskTowards(int32_t xa, int32_t xb, int32_t y, const uint8_t* coverage,
                                   uint8_t constantCoverage, bool maskAsShape, double value) {
    if (y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    const int32_t from = std::max(xa, mBounds.mX0);
    const int32_t to = std::min(xb, mBounds.mX1);
    if (from >= to)
        return;
    WriteOut(y, from, to);
    StoreOpaqueSpan(size_t(y - mBounds.mY0));
    double* mask = (maskAsShape ? mShape : mOpacity).GetElements() + GetPixelIndex(from, y);
    for (int32_t x = from; x < to; ++x, ++mask) {
        const uint8_t c = coverage ? coverage[x - xa] : constantCoverage;
        // A pixel wholly outside takes the value itself, not one rounded through the mix.
        *mask = c == 255 ? value : *mask + (value - *mask) * (c / 255.0);
    }
}

namespace {

bool sMaskRuns = true;

// The end of the run of the count pixels from i on alike with pixel i in every plane given,
// looked along before any of them is written: a plane that leaves no run ends the look.
int32_t MaskRunEnd(GprAlikePlane<double>* planes, int32_t planeCount, int32_t i, int32_t count) {
    int32_t end = count;
    for (int32_t k = 0; k < planeCount && end > i + 1; ++k)
        end = planes[k].RunEnd(i, end);
    return std::min(end, count);
}

} // namespace

void GprRaster::SetMaskRuns(bool on) {
    sMaskRuns = on;
}

void GprRaster::MakeAlphaSoftMask(GFunction* transfer, bool maskAsShape) {
    WriteOutAll();
    const int32_t n = GetPixelCount();
    double* shapes = mShape.GetElements();
    double* opacities = mOpacity.GetElements();
    // The pixels alike with one take its value: their shape and opacity are looked along
    // before they are written.
    GprAlikePlane<double> planes[] = {{shapes, 1}, {opacities, 1}};
    for (int32_t i = 0; i < n;) {
        const int32_t end = sMaskRuns ? MaskRunEnd(planes, 2, i, n) : i + 1;
        double v = shapes[i] * opacities[i];
        if (transfer)
            v = GCEvaluate(*transfer, v);
        std::fill(maskAsShape ? shapes + i : opacities + i,
                  maskAsShape ? shapes + end : opacities + end, v);
        std::fill(maskAsShape ? opacities + i : shapes + i,
                  maskAsShape ? opacities + end : shapes + end, 1.0);
        i = end;
    }
}

void GprRaster::GetPixelColor(int32_t index, GprPixelColor& buffer) const {
    WriteOutAll();
    const int32_t spots = mColorContext.GetSpotCount();
    const int32_t process = mStride - spots;
    buffer.Resize(process, spots);
    const double* c = mColor.GetElements() + int64_t(index) * mStride;
    std::copy_n(c, process, buffer.mProcessValues.GetElements());
    std::copy_n(c + process, spots, buffer.mSpotValues.GetElements());
    buffer.mShape = mShape[index];
    buffer.mAlpha = mShape[index] * mOpacity[index];
}

void GprRaster::MakeLuminositySoftMask(GFunction* transfer, const GTable<double>& backdropColor,
                                       bool maskAsShape) {
    WriteOutAll();
    const int32_t n = mProcessCount;
    const int32_t stride = mStride;
    const bool isolated = mColorContext.GetBackdropRaster() == nullptr;
    const int32_t count = GetPixelCount();
    // The planes are read where they lie, each pixel's process values into a local copy (what
    // GetPixelColor gives, without its checks and copies per pixel).
    GprDoubleArray pixel;
    pixel.Resize(n);
    double* p = pixel.GetElements();
    const double* colors = mColor.GetElements();
    double* shapes = mShape.GetElements();
    double* opacities = mOpacity.GetElements();
    double* mask = maskAsShape ? shapes : opacities;
    double* other = maskAsShape ? opacities : shapes;
    // The pixels alike with one take its value: their planes are looked along before they are
    // written.
    GprAlikePlane<double> planes[] = {{shapes, 1}, {opacities, 1}, {colors, stride}};
    for (int32_t i = 0; i < count;) {
        const int32_t end = sMaskRuns ? MaskRunEnd(planes, 3, i, count) : i + 1;
        const double* c = colors + int64_t(i) * stride;
        for (int32_t k = 0; k < n; ++k)
            p[k] = c[k];
        const double a = shapes[i] * opacities[i];
        if (isolated)
            for (int32_t k = 0; k < n; ++k) {
                const double bc = k < backdropColor.GetCount() ? backdropColor[k] : 0;
                p[k] = (1 - a) * bc + a * p[k];
            }
        double l = 0;
        if (n == 1) {
            l = p[0];
        } else if (n == 3) {
            l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        } else if (n == 4) {
            const double w = 1 - p[3];
            l = w * (1 - p[0]) * 0.3 + w * (1 - p[1]) * 0.59 + w * (1 - p[2]) * 0.11;
        }
        if (transfer)
            l = GCEvaluate(*transfer, l);
        std::fill(mask + i, mask + end, l);
        std::fill(other + i, other + end, 1.0);
        i = end;
    }
}
