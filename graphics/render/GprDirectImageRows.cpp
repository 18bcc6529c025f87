#include "graphics/render/GprDirectImageRows.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/platform/GProcessorFeatures.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlineSpans.h"
#include "graphics/render/GprScanlines.h"
#include "model/resources/GOImageFilter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#define QZV_DIRECT_FOUR_LANES 1
#endif

namespace {

// Samples read from the source per call, as the image raster reads them.
constexpr int32_t kDirectSamplesPerRead = 4096;

bool sDirectUnitWeights = true;
bool sDirectPairedQuotients = true;
bool sDirectReusedRows = true;
bool sDirectReusedPixelRows = true;
bool sDirectWholeRowSpreads = true;
bool sDirectUnitWeightRuns = true;
bool sDirectWideRunEnds = true;
bool sDirectSharedSumsInPlace = true;
bool sDirectSharedShapesInPlace = true;
bool sDirectPixelPairQuotients = true;
bool sDirectOwnRowsInPlace = true;
bool sDirectFourLaneRowSums = true;
bool sDirectPooledNarrowRows = true;
bool sDirectFourLaneQuotients = true;
bool sDirectFourChannelQuotients = true;

#if defined(QZV_DIRECT_FOUR_LANES)
// AddWeighted and AssignWeighted four sums a register: each lane the product and sum (onto 0
// for the assignment) the one-at-a-time loop gives, the target having no fused multiply-add to
// contract them into.
__attribute__((target("avx"))) void AddWeightedFourLanes(double wy, const double* from,
                                                         size_t count, double* to) {
    const __m256d w = _mm256_set1_pd(wy);
    size_t k = 0;
    for (; k + 4 <= count; k += 4)
        _mm256_storeu_pd(to + k, _mm256_add_pd(_mm256_loadu_pd(to + k),
                                               _mm256_mul_pd(w, _mm256_loadu_pd(from + k))));
    for (; k < count; ++k)
        to[k] += wy * from[k];
}

__attribute__((target("avx"))) void AssignWeightedFourLanes(double wy, const double* from,
                                                            size_t count, double* to) {
    const __m256d w = _mm256_set1_pd(wy);
    const __m256d zero = _mm256_setzero_pd();
    size_t k = 0;
    for (; k + 4 <= count; k += 4)
        _mm256_storeu_pd(to + k, _mm256_add_pd(zero, _mm256_mul_pd(w, _mm256_loadu_pd(from + k))));
    for (; k < count; ++k)
        to[k] = 0.0 + wy * from[k];
}

// Whether the row sums take their weighted sums four a register.
bool FourLaneRowSums() {
    return sDirectFourLaneRowSums && GProcessorHasAvx();
}
#endif

// The first pixel from `from` on (width when none) whose weight is not 1, found four weights a
// step in vector registers (wide) or one by one: a NaN weight ends the run either way.
inline int32_t EndOfUnitWeights(const double* weights, int32_t from, int32_t width, bool wide) {
    int32_t q = from;
#if defined(__SSE2__)
    if (wide) {
        const __m128d one = _mm_set1_pd(1.0);
        for (; q + 4 <= width; q += 4) {
            const __m128d a = _mm_cmpeq_pd(_mm_loadu_pd(weights + q), one);
            const __m128d b = _mm_cmpeq_pd(_mm_loadu_pd(weights + q + 2), one);
            if (_mm_movemask_pd(_mm_and_pd(a, b)) != 3)
                break;
        }
    }
#else
    (void)wide;
#endif
    while (q < width && weights[q] == 1)
        ++q;
    return q;
}

// Pixels p to q (exclusive), of weight 1: their sums are their colours (copied unless the colours
// are the sums), fully covered and opaque.
inline void FinishUnitWeightRun(const double* values, int32_t p, int32_t q, size_t channels,
                                double* colors, double* shapes, double* opacities) {
    if (colors != values)
        std::memcpy(colors + size_t(p) * channels, values + size_t(p) * channels,
                    sizeof(double) * size_t(q - p) * channels);
    std::fill(shapes + p, shapes + q, 1.0);
    std::fill(opacities + p, opacities + q, 1.0);
}

// The overlap of [a, b) with [c, c + 1).
inline double UnitOverlap(double a, double b, double c) {
    return std::min(b, c + 1) - std::max(a, c);
}

// The pixels of a row of sums (n per pixel) and weights, width pixels: the colour on the first
// n of the stride's channels, 0 on the rest, shape and opacity 1 where samples reached, a blank
// pixel of shape 0 elsewhere. N is n where the stride is n, else 0. Each value is written once.
// With N not 0 the colours may be the sums themselves: each pixel's sums are read before its
// colour is written, and a pixel of weight 1 keeps its sums as they are.
template <int32_t N>
void FinishDirectPixels(const double* values, const double* weights, int32_t width, int32_t n,
                        int32_t stride, double* colors, double* shapes, double* opacities) {
    const int32_t channels = N ? N : n;
    const int32_t pixelStride = N ? N : stride;
    const bool paired = sDirectPairedQuotients;
    (void)paired;
    const bool unit = sDirectUnitWeights;
    // Where the stride is the colour's, a run of pixels of weight 1 (most of a magnified row)
    // takes its sums as one block, the copies the pixels take one by one below.
    const bool runs = N > 0 && unit && sDirectUnitWeightRuns;
    const bool wide = sDirectWideRunEnds;
    const bool pairs = paired && sDirectPixelPairQuotients;
    (void)pairs;
    for (int32_t p = 0; p < width; ++p) {
        if (runs && weights[p] == 1) {
            const int32_t q = EndOfUnitWeights(weights, p + 1, width, wide);
            FinishUnitWeightRun(values, p, q, size_t(channels), colors, shapes, opacities);
            p = q - 1;
            continue;
        }
        const double weight = weights[p];
        double* c = colors + size_t(p) * size_t(pixelStride);
#if defined(__SSE2__)
        // Two pixels side by side that both divide (of one or three channels a pixel) share a
        // DIVPD for the channel the pairs leave alone, a lane each.
        if ((N == 1 || N == 3) && pairs && p + 1 < width) {
            const double next = weights[p + 1];
            if (weight > 0 && next > 0 && !(unit && (weight == 1 || next == 1))) {
                const double* v0 = values + size_t(p) * size_t(N);
                const double* v1 = v0 + N;
                double* c1 = c + N;
                // Every sum is read before a colour is written: the colours may be the sums.
                const __m128d last = _mm_set_pd(v1[N - 1], v0[N - 1]);
                if (N == 3) {
                    const __m128d a = _mm_div_pd(_mm_loadu_pd(v0), _mm_set1_pd(weight));
                    const __m128d b = _mm_div_pd(_mm_loadu_pd(v1), _mm_set1_pd(next));
                    _mm_storeu_pd(c, a);
                    _mm_storeu_pd(c1, b);
                }
                const __m128d q = _mm_div_pd(last, _mm_set_pd(next, weight));
                _mm_storel_pd(c + N - 1, q);
                _mm_storeh_pd(c1 + N - 1, q);
                shapes[p] = 1;
                shapes[p + 1] = 1;
                opacities[p] = 1;
                opacities[p + 1] = 1;
                ++p;
                continue;
            }
        }
#endif
        if (!(weight > 0)) {
            for (int32_t k = 0; k < pixelStride; ++k)
                c[k] = 0;
            shapes[p] = 0;
            opacities[p] = 0;
            continue;
        }
        const double* v = values + size_t(p) * size_t(channels);
        // Most pixels of a magnified image lie inside one sample, of weight exactly 1: the
        // quotient is the sum itself, bit for bit, without the divisions.
        if (weight == 1 && unit) {
            for (int32_t k = 0; k < channels; ++k)
                c[k] = v[k];
        } else {
            int32_t k = 0;
#if defined(__SSE2__)
            // Two channels per DIVPD, each lane the IEEE quotient DIVSD gives.
            if (N >= 2 && paired) {
                const __m128d divisor = _mm_set1_pd(weight);
                for (; k + 2 <= channels; k += 2)
                    _mm_storeu_pd(c + k, _mm_div_pd(_mm_loadu_pd(v + k), divisor));
            }
#endif
            for (; k < channels; ++k)
                c[k] = v[k] / weight;
        }
        for (int32_t k = channels; k < pixelStride; ++k)
            c[k] = 0;
        shapes[p] = 1;
        opacities[p] = 1;
    }
}

#if defined(QZV_DIRECT_FOUR_LANES)
// FinishDirectPixels<3> with pixel pair quotients, four pixels side by side that all divide
// (weights above 0, and not 1 where pixels of weight 1 keep their sums) dividing their twelve
// sums in three vector divisions: (r0 g0 b0 r1) by (w0 w0 w0 w1), (g1 b1 r2 g2) by
// (w1 w1 w2 w2), (b2 r3 g3 b3) by (w2 w3 w3 w3). Each lane is the IEEE quotient of its own, the
// one the divisions of one or two lanes give, so the colours are the same to the bit; all twelve
// sums are read before a colour is written (the colours may be the sums). The other pixels are
// finished as FinishDirectPixels finishes them, runs of weight 1 as one block.
__attribute__((target("avx2"))) void
FinishDirectPixelsOfThreeFourLanes(const double* values, const double* weights, int32_t width,
                                   double* colors, double* shapes, double* opacities) {
    const bool unit = sDirectUnitWeights;
    const bool runs = unit && sDirectUnitWeightRuns;
    const bool wide = sDirectWideRunEnds;
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    for (int32_t p = 0; p < width;) {
        if (runs && weights[p] == 1) {
            const int32_t q = EndOfUnitWeights(weights, p + 1, width, wide);
            FinishUnitWeightRun(values, p, q, 3, colors, shapes, opacities);
            p = q;
            continue;
        }
        if (p + 4 <= width) {
            const __m256d w = _mm256_loadu_pd(weights + p);
            int32_t divides = _mm256_movemask_pd(_mm256_cmp_pd(w, zero, _CMP_GT_OQ));
            if (unit)
                divides &= ~_mm256_movemask_pd(_mm256_cmp_pd(w, one, _CMP_EQ_OQ));
            if (divides == 0xF) {
                const double* v = values + size_t(p) * 3;
                const __m256d a = _mm256_loadu_pd(v);
                const __m256d b = _mm256_loadu_pd(v + 4);
                const __m256d c = _mm256_loadu_pd(v + 8);
                double* to = colors + size_t(p) * 3;
                _mm256_storeu_pd(to, _mm256_div_pd(a, _mm256_permute4x64_pd(w, 0x40)));
                _mm256_storeu_pd(to + 4, _mm256_div_pd(b, _mm256_permute4x64_pd(w, 0xA5)));
                _mm256_storeu_pd(to + 8, _mm256_div_pd(c, _mm256_permute4x64_pd(w, 0xFE)));
                _mm256_storeu_pd(shapes + p, one);
                _mm256_storeu_pd(opacities + p, one);
                p += 4;
                continue;
            }
        }
        const double weight = weights[p];
        double* c = colors + size_t(p) * 3;
        const double* v = values + size_t(p) * 3;
        if (!(weight > 0)) {
            c[0] = 0;
            c[1] = 0;
            c[2] = 0;
            shapes[p] = 0;
            opacities[p] = 0;
        } else if (weight == 1 && unit) {
            c[0] = v[0];
            c[1] = v[1];
            c[2] = v[2];
            shapes[p] = 1;
            opacities[p] = 1;
        } else {
            const __m128d q = _mm_div_pd(_mm_loadu_pd(v), _mm_set1_pd(weight));
            const double third = v[2] / weight;
            _mm_storeu_pd(c, q);
            c[2] = third;
            shapes[p] = 1;
            opacities[p] = 1;
        }
        ++p;
    }
}
#endif

#if defined(QZV_DIRECT_FOUR_LANES)
// FinishDirectPixels<4> with paired quotients, the four sums of a pixel that divides divided in
// one vector division: each lane is the IEEE quotient of its own, as the divisions of two lanes
// give it, so the colours are the same to the bit. Runs of weight 1 are one block, as there.
__attribute__((target("avx"))) void
FinishDirectPixelsOfFourChannels(const double* values, const double* weights, int32_t width,
                                 double* colors, double* shapes, double* opacities) {
    const bool unit = sDirectUnitWeights;
    const bool runs = unit && sDirectUnitWeightRuns;
    const bool wide = sDirectWideRunEnds;
    for (int32_t p = 0; p < width; ++p) {
        if (runs && weights[p] == 1) {
            const int32_t q = EndOfUnitWeights(weights, p + 1, width, wide);
            FinishUnitWeightRun(values, p, q, 4, colors, shapes, opacities);
            p = q - 1;
            continue;
        }
        const double weight = weights[p];
        double* c = colors + size_t(p) * 4;
        const double* v = values + size_t(p) * 4;
        if (!(weight > 0)) {
            _mm256_storeu_pd(c, _mm256_setzero_pd());
            shapes[p] = 0;
            opacities[p] = 0;
            continue;
        }
        if (!(weight == 1 && unit))
            _mm256_storeu_pd(c, _mm256_div_pd(_mm256_loadu_pd(v), _mm256_set1_pd(weight)));
        else if (c != v)
            _mm256_storeu_pd(c, _mm256_loadu_pd(v));
        shapes[p] = 1;
        opacities[p] = 1;
    }
}
#endif

// FinishDirectPixels with N the count of channels where the stride is theirs and loops are
// written for it (1, 3 or 4), else 0.
void FinishDirectPixelsOfCount(const double* values, const double* weights, int32_t width,
                               int32_t n, int32_t stride, double* colors, double* shapes,
                               double* opacities) {
    switch (stride == n ? n : 0) {
    case 1:
        FinishDirectPixels<1>(values, weights, width, n, stride, colors, shapes, opacities);
        break;
    case 3:
#if defined(QZV_DIRECT_FOUR_LANES)
        if (sDirectPairedQuotients && sDirectPixelPairQuotients && sDirectFourLaneQuotients &&
            GProcessorHasAvx2()) {
            FinishDirectPixelsOfThreeFourLanes(values, weights, width, colors, shapes, opacities);
            break;
        }
#endif
        FinishDirectPixels<3>(values, weights, width, n, stride, colors, shapes, opacities);
        break;
    case 4:
#if defined(QZV_DIRECT_FOUR_LANES)
        if (sDirectPairedQuotients && sDirectFourChannelQuotients && GProcessorHasAvx()) {
            FinishDirectPixelsOfFourChannels(values, weights, width, colors, shapes, opacities);
            break;
        }
#endif
        FinishDirectPixels<4>(values, weights, width, n, stride, colors, shapes, opacities);
        break;
    default:
        FinishDirectPixels<0>(values, weights, width, n, stride, colors, shapes, opacities);
        break;
    }
}

} // namespace

struct GprDirectImageRows::DeviceRow {
    DeviceRow(size_t valueCount, size_t pixelCount) : weights(pixelCount, 0.0) {
        values.Resize(CheckedCount(valueCount));
        std::fill_n(values.GetElements(), values.GetCount(), 0.0);
    }
    static int32_t CheckedCount(size_t count) {
        if (count > size_t(INT32_MAX))
            throw GSimpleException(GException::kGeneral);
        return int32_t(count);
    }
    size_t ValueCount() const { return size_t(values.GetCount()); }
    GprDoubleArray values;       // n per pixel, weighted sums
    std::vector<double> weights; // per pixel
};

// The finished pixels of the device rows one sample row alone covers: made once, converted
// when the first of them is composited.
struct GprDirectImageRows::SharedRow {
    SharedRow(int32_t first, int32_t end, const GprColorContext& context)
        : pixels(first, end, context) {}
    GprRasterRow pixels;
    // Before the outline's attenuation, where kept apart from the row of pixels (with shared
    // shapes in place none are: the pixels' own are those).
    std::vector<double> shapes;
    bool converted = false;
    // A device row that took the shared pixels composited onto columns that held the initial
    // pixel, without attenuation: rows like it copy its result. kNoModel while none did.
    int32_t model = kNoModel;
    static constexpr int32_t kNoModel = INT32_MIN;
};

GprDirectImageRows::GprDirectImageRows(const GMatrix& samples, const Bounds& bounds, int32_t w,
                                       int32_t h, int32_t n, const GprScanlines& outside,
                                       const GprColorContext& imageContext, GprRaster& destination,
                                       const GprPaintAttributes& attributes,
                                       const GSmartPtr<GCConverter>& converter,
                                       const GprOpacityParameters& parameters,
                                       const GprPaintMask& paintMask, bool shareRows, bool copyRows)
    : mBounds(bounds), mW(w), mH(h), mN(n), mWidth(bounds.Width()), mD(samples.mD), mF(samples.mF),
      mOutside(outside), mImageContext(imageContext), mDestination(destination),
      mAttributes(attributes), mConverter(converter), mParameters(parameters),
      mPaintMask(paintMask), mShareRows(shareRows), mCopyRows(copyRows), mA(samples.mA),
      mE(samples.mE), mOpen(size_t(bounds.Height())), mShared(size_t(bounds.Height())),
      mOutsideRows(outside, bounds.mY0, bounds.mY1),
      mRowSums(std::make_unique<DeviceRow>(size_t(mWidth) * size_t(n), size_t(mWidth))) {}

GprDirectImageRows::~GprDirectImageRows() = default;

void GprDirectImageRows::SetUnitWeightCopies(bool on) {
    sDirectUnitWeights = on;
}

void GprDirectImageRows::SetPairedQuotients(bool on) {
    sDirectPairedQuotients = on;
}

void GprDirectImageRows::SetReusedRows(bool on) {
    sDirectReusedRows = on;
}

void GprDirectImageRows::SetReusedPixelRows(bool on) {
    sDirectReusedPixelRows = on;
}

void GprDirectImageRows::SetUnitWeightRuns(bool on) {
    sDirectUnitWeightRuns = on;
}

void GprDirectImageRows::SetWideRunEnds(bool on) {
    sDirectWideRunEnds = on;
}

void GprDirectImageRows::SetSharedSumsInPlace(bool on) {
    sDirectSharedSumsInPlace = on;
}

void GprDirectImageRows::SetSharedShapesInPlace(bool on) {
    sDirectSharedShapesInPlace = on;
}

void GprDirectImageRows::SetPixelPairQuotients(bool on) {
    sDirectPixelPairQuotients = on;
}

void GprDirectImageRows::SetWholeRowSpreads(bool on) {
    sDirectWholeRowSpreads = on;
}

void GprDirectImageRows::SetOwnRowsInPlace(bool on) {
    sDirectOwnRowsInPlace = on;
}

void GprDirectImageRows::SetFourLaneRowSums(bool on) {
    sDirectFourLaneRowSums = on;
}

void GprDirectImageRows::SetPooledNarrowRows(bool on) {
    sDirectPooledNarrowRows = on;
}

void GprDirectImageRows::SetFourLaneQuotients(bool on) {
    sDirectFourLaneQuotients = on;
}

void GprDirectImageRows::SetFourChannelQuotients(bool on) {
    sDirectFourChannelQuotients = on;
}

bool GprDirectImageRows::ReadSamples(GOImageFilter& source, GTable<double>& values, int32_t count) {
    if (mReadAhead.empty())
        return source.ReadPixels(values, count);
    values = mReadAhead.back();
    mReadAhead.pop_back();
    return true;
}

bool GprDirectImageRows::Run(GOImageFilter& source, int32_t valuesPerSample) {
    // The first row, in the pieces the rows below read it in (a row of up to
    // kDirectSamplesPerRead samples is one piece), before its weights are made: an image whose
    // data ends sooner costs no walk over the samples its row would have. No more than
    // kMaxValuesReadAhead values are held: a longer row has its weights made once they arrived.
    mReadAhead.clear();
    int64_t held = 0;
    for (int32_t done = 0; done < mW && held < kMaxValuesReadAhead;) {
        const int32_t want = std::min(mW - done, kDirectSamplesPerRead);
        GTable<double> piece;
        const bool read = source.ReadPixels(piece, want);
        const int32_t got = read ? std::min(piece.GetCount() / valuesPerSample, mW - done) : 0;
        if (got <= 0) {
            mReadAhead.clear();
            return false;
        }
        mReadAhead.push_back(piece);
        held += piece.GetCount();
        mMostValuesReadAhead = std::max(mMostValuesReadAhead, held);
        done += got;
    }
    std::reverse(mReadAhead.begin(), mReadAhead.end());
    mColumnWeights =
        std::make_unique<const GprImageColumnWeights>(mA, mE, mBounds.mX0, mBounds.mX1, mW);
    const bool down = mD > 0;
    // Device rows before this one (down) or after it (up) are finished.
    int32_t finished = down ? mBounds.mY0 : mBounds.mY1 - 1;
    GTable<double> values;
    // Sample rows narrower than the columns they cover, inside one device row, are pooled in
    // the samples' space: a spread over the columns costs the columns, not the samples, and a
    // tall image reduced down its rows would pay it for every sample row.
    const bool pooling = sDirectPooledNarrowRows && mW <= kDirectSamplesPerRead &&
                         mW < mColumnWeights->GetColumnCount();
    mPool.Clear(pooling ? size_t(mW) * size_t(mN) : 0);
    for (int32_t j = 0; j < mH; ++j) {
        const double ya = mF + mD * j;
        const double yb = mF + mD * (j + 1);
        const double top = std::min(ya, yb);
        const double bottom = std::max(ya, yb);
        // Past the bounds in the direction the rows move: no later row reaches them.
        if ((down && top >= mBounds.mY1) || (!down && bottom <= mBounds.mY0))
            break;
        const bool touches = bottom > mBounds.mY0 && top < mBounds.mY1;
        const double floorTop = std::floor(top);
        const bool pooled = pooling && touches && bottom > top && bottom <= floorTop + 1 &&
                            floorTop >= mBounds.mY0 && floorTop < mBounds.mY1;
        if (pooled && mPool.rows > 0 && mPool.y != int32_t(floorTop))
            SpreadPool();
        // A pooled row's samples are read whole first; a row that comes short is spread on its
        // own, from the samples read.
        bool read = false;
        int32_t got = 0;
        if (pooled) {
            read = ReadSamples(source, values, mW);
            got = read ? std::min(values.GetCount() / valuesPerSample, mW) : 0;
            if (got == mW)
                mPool.Add(values.GetElements(), valuesPerSample, mN, mW, int32_t(floorTop), top,
                          bottom);
        }
        bool ended = false;
        if (!pooled || got < mW) {
            if (mPool.rows > 0)
                SpreadPool();
            ended = SpreadOnItsOwn(source, values, valuesPerSample, touches, top, bottom, pooled,
                                   read, got);
        }
        if (ended)
            break;
        if (down) {
            const int32_t first = int32_t(std::max<double>(mBounds.mY0, std::floor(top)));
            for (; finished < std::min(first, mBounds.mY1); ++finished)
                Finish(finished);
        } else {
            const double last = std::ceil(bottom) - 1;
            const int32_t end = int32_t(std::min<double>(mBounds.mY1 - 1, last));
            for (; finished > std::max(end, mBounds.mY0 - 1); --finished)
                Finish(finished);
        }
    }
    if (mPool.rows > 0)
        SpreadPool();
    for (int32_t y = mBounds.mY0; y < mBounds.mY1; ++y)
        Finish(y);
    mReadAhead.clear();
    return true;
}

// One sample row read and spread over the columns, then weighted into the device rows it
// reaches; the first piece may have been read already (readFirst: whether it was, got its
// samples). Answers whether the samples ended.
bool GprDirectImageRows::SpreadOnItsOwn(GOImageFilter& source, GTable<double>& values,
                                        int32_t valuesPerSample, bool touches, double top,
                                        double bottom, bool readFirst, bool read, int32_t got) {
    // A row read in one piece sets the sums of the columns its samples cover, the others
    // holding 0 from the start: no clearing first. A row of several pieces is cleared.
    bool cleared = !touches;
    const auto clear = [&] {
        if (cleared)
            return;
        std::fill_n(mRowSums->values.GetElements(), mRowSums->ValueCount(), 0.0);
        std::fill(mRowSums->weights.begin(), mRowSums->weights.end(), 0.0);
        cleared = true;
    };
    if (!sDirectWholeRowSpreads)
        clear();
    bool ended = false;
    for (int32_t done = 0; done < mW;) {
        if (!readFirst) {
            const int32_t want = std::min(mW - done, kDirectSamplesPerRead);
            read = ReadSamples(source, values, want);
            got = read ? std::min(values.GetCount() / valuesPerSample, mW - done) : 0;
        }
        readFirst = false;
        if (!read || got <= 0) {
            ended = true;
            break;
        }
        if (!cleared && done == 0 && got == mW) {
            mColumnWeights->SpreadRow(values.GetElements(), valuesPerSample, mN,
                                      mRowSums->values.GetElements(), mRowSums->weights.data());
            cleared = true;
        } else if (touches) {
            clear();
            SpreadAlongRow(values.GetElements(), valuesPerSample, done, got);
        }
        done += got;
    }
    clear();
    if (touches) {
        AddToDeviceRows(top, bottom);
        ++mSpreadRows;
    }
    return ended;
}

void GprDirectImageRows::Pool::Clear(size_t count) {
    sums.assign(count, 0.0);
    rows = 0;
    top = bottom = height = 0;
}

void GprDirectImageRows::Pool::Add(const double* samples, int32_t valuesPerSample, int32_t n,
                                   int32_t w, int32_t row, double rowTop, double rowBottom) {
    const double wy = rowBottom - rowTop;
    double* to = sums.data();
    for (int32_t i = 0; i < w; ++i, samples += valuesPerSample, to += n) {
        for (int32_t k = 0; k < n; ++k)
            to[k] += wy * samples[k];
    }
    if (rows == 0) {
        y = row;
        top = rowTop;
        bottom = rowBottom;
    } else {
        top = std::min(top, rowTop);
        bottom = std::max(bottom, rowBottom);
    }
    height += wy;
    ++rows;
}

// The pooled rows as one: their mean, spread along the row and weighted into their device row
// by the height they cover together.
void GprDirectImageRows::SpreadPool() {
    for (double& sum : mPool.sums)
        sum /= mPool.height;
    if (!sDirectWholeRowSpreads) {
        std::fill_n(mRowSums->values.GetElements(), mRowSums->ValueCount(), 0.0);
        std::fill(mRowSums->weights.begin(), mRowSums->weights.end(), 0.0);
    }
    mColumnWeights->SpreadRow(mPool.sums.data(), mN, mN, mRowSums->values.GetElements(),
                              mRowSums->weights.data());
    AddToDeviceRows(mPool.top, std::min(mPool.bottom, mPool.top + mPool.height));
    ++mSpreadRows;
    std::fill(mPool.sums.begin(), mPool.sums.end(), 0.0);
    mPool.rows = 0;
    mPool.height = 0;
}

// Samples first..first+count-1 of the row: each adds its colour, weighted by the length it
// covers of each device column, to the row sums.
void GprDirectImageRows::SpreadAlongRow(const double* samples, int32_t valuesPerSample,
                                        int32_t first, int32_t count) {
    mColumnWeights->Spread(samples, valuesPerSample, mN, first, count,
                           mRowSums->values.GetElements(), mRowSums->weights.data());
}

void GprDirectImageRows::AddWeighted(double wy, const double* from, size_t count, double* to) {
#if defined(QZV_DIRECT_FOUR_LANES)
    if (FourLaneRowSums()) {
        AddWeightedFourLanes(wy, from, count, to);
        return;
    }
#endif
    for (size_t k = 0; k < count; ++k)
        to[k] += wy * from[k];
}

// What AddWeighted gives onto sums of 0: 0 + wy x from, the same sum, -0 products turned to +0
// as the addition onto +0 turns them, without the sums cleared first.
void GprDirectImageRows::AssignWeighted(double wy, const double* from, size_t count, double* to) {
#if defined(QZV_DIRECT_FOUR_LANES)
    if (FourLaneRowSums()) {
        AssignWeightedFourLanes(wy, from, count, to);
        return;
    }
#endif
    for (size_t k = 0; k < count; ++k)
        to[k] = 0.0 + wy * from[k];
}

std::unique_ptr<GprDirectImageRows::DeviceRow> GprDirectImageRows::TakeRow(bool& cleared) {
    cleared = !sDirectReusedRows;
    if (cleared)
        return std::make_unique<DeviceRow>(mRowSums->ValueCount(), mRowSums->weights.size());
    if (mSpareRows.empty())
        return std::make_unique<DeviceRow>(mRowSums->ValueCount(), mRowSums->weights.size());
    std::unique_ptr<DeviceRow> row = std::move(mSpareRows.back());
    mSpareRows.pop_back();
    return row;
}

void GprDirectImageRows::GiveBackRow(std::unique_ptr<DeviceRow> row) {
    if (sDirectReusedRows && row)
        mSpareRows.push_back(std::move(row));
}

// The row sums, weighted by the height the sample row covers of each device row. A device row
// inside the sample row takes the sums once, with weight 1 (the height of a whole row), and no
// other sample row reaches it (the next one starts where this one ends): its sums are those any
// such row of this sample row would hold, so they all share one finished row.
void GprDirectImageRows::AddToDeviceRows(double top, double bottom) {
    const int32_t from = int32_t(std::max<double>(mBounds.mY0, std::floor(top)));
    const int32_t to = int32_t(std::min<double>(mBounds.mY1, std::ceil(bottom)));
    std::shared_ptr<SharedRow> shared;
    // The shared row is finished in place once the rows after it took the sums, where its
    // pixels are the sums' own layout (a stride of n channels of 1, 3 or 4) and the sample rows
    // cover every column.
    bool inPlace = sDirectSharedSumsInPlace && sDirectUnitWeights &&
                   (mN == 1 || mN == 3 || mN == 4) && mColumnWeights->GetColumnCount() == mWidth;
    for (int32_t y = from; y < to; ++y) {
        const double wy = UnitOverlap(top, bottom, y);
        if (!(wy > 0))
            continue;
        const size_t i = size_t(y - mBounds.mY0);
        std::unique_ptr<DeviceRow>& row = mOpen[i];
        if (mShareRows && !row && wy == 1 && top <= y && y + 1 <= bottom) {
            if (!shared) {
                // The row sums taken once with weight 1 onto sums of 0 are the row sums
                // themselves: they are finished as they are.
                shared = std::make_shared<SharedRow>(mBounds.mX0, mBounds.mX1, mImageContext);
                if (inPlace && (shared->pixels.mStride != mN ||
                                shared->pixels.mValues.GetCount() != mRowSums->values.GetCount()))
                    inPlace = false;
                if (!inPlace) {
                    FinishPixels(*mRowSums, shared->pixels);
                    if (!sDirectSharedShapesInPlace) {
                        const double* shapes = shared->pixels.mShapes.GetElements();
                        shared->shapes.assign(shapes, shapes + mWidth);
                    }
                }
            }
            mShared[i] = shared;
            continue;
        }
        if (!row) {
            // A row taken again holds the sums it had: its first sums are assigned, not added.
            bool cleared = false;
            row = TakeRow(cleared);
            if (!cleared) {
                AssignWeighted(wy, mRowSums->values.GetElements(), mRowSums->ValueCount(),
                               row->values.GetElements());
                AssignWeighted(wy, mRowSums->weights.data(), mRowSums->weights.size(),
                               row->weights.data());
                continue;
            }
        }
        AddWeighted(wy, mRowSums->values.GetElements(), mRowSums->ValueCount(),
                    row->values.GetElements());
        AddWeighted(wy, mRowSums->weights.data(), mRowSums->weights.size(), row->weights.data());
    }
    if (shared && inPlace)
        FinishSharedInPlace(*shared);
}

// The shared row's pixels finished in the row sums themselves, which it takes as its colours:
// the sums it gives back in exchange hold anything, and the next sample row's spread sets every
// column's (each is covered).
void GprDirectImageRows::FinishSharedInPlace(SharedRow& shared) {
    GprRasterRow& pixels = shared.pixels;
    double* values = mRowSums->values.GetElements();
    const double* weights = mRowSums->weights.data();
    double* shapes = pixels.mShapes.GetElements();
    double* opacities = pixels.mOpacities.GetElements();
    // Only the loops written for a count of channels take the sums as their colours.
    if (mN != 1 && mN != 3 && mN != 4)
        throw GSimpleException(GException::kGeneral);
    FinishDirectPixelsOfCount(values, weights, mWidth, mN, mN, values, shapes, opacities);
    pixels.mValues.Swap(mRowSums->values);
    if (!sDirectSharedShapesInPlace)
        shared.shapes.assign(shapes, shapes + mWidth);
}

// As the image raster holds the pixels: the colour on the first n channels, 0 on the rest,
// shape and opacity 1 where samples reached, a blank pixel of shape 0 elsewhere.
void GprDirectImageRows::FinishPixels(const DeviceRow& sums, GprRasterRow& pixels) const {
    const int32_t stride = pixels.mStride;
    if (stride < mN)
        throw GSimpleException(GException::kGeneral);
    const double* values = sums.values.GetElements();
    const double* weights = sums.weights.data();
    double* colors = pixels.mValues.GetElements();
    double* shapes = pixels.mShapes.GetElements();
    double* opacities = pixels.mOpacities.GetElements();
    FinishDirectPixelsOfCount(values, weights, mWidth, mN, stride, colors, shapes, opacities);
}

// Composites device row y, when samples reached it, and lets it go.
void GprDirectImageRows::Finish(int32_t y) {
    const size_t i = size_t(y - mBounds.mY0);
    if (std::shared_ptr<SharedRow> shared = std::move(mShared[i])) {
        FinishShared(y, *shared);
        return;
    }
    std::unique_ptr<DeviceRow> row = std::move(mOpen[i]);
    if (!row)
        return;
    // The pixels go into one row kept for every row finished on its own, or a row of their own.
    std::unique_ptr<GprRasterRow> own;
    if (!sDirectReusedPixelRows)
        own = std::make_unique<GprRasterRow>(mBounds.mX0, mBounds.mX1, mImageContext);
    else if (!mPixels)
        mPixels = std::make_unique<GprRasterRow>(mBounds.mX0, mBounds.mX1, mImageContext);
    else
        mPixels->Reset(mBounds.mX0, mBounds.mX1, mImageContext);
    GprRasterRow& pixels = own ? *own : *mPixels;
    // Where the pixels have the sums' layout, the sums become the colours where they are and
    // the row of pixels takes them: the row of sums takes the pixels' old storage instead, whose
    // values a later row assigns afresh (AssignWeighted) or which goes with the row.
    if (sDirectOwnRowsInPlace && sDirectUnitWeights && (mN == 1 || mN == 3 || mN == 4) &&
        pixels.mStride == mN && pixels.mValues.GetCount() == row->values.GetCount() &&
        int64_t(row->weights.size()) == int64_t(mWidth)) {
        FinishDirectPixelsOfCount(row->values.GetElements(), row->weights.data(), mWidth, mN, mN,
                                  row->values.GetElements(), pixels.mShapes.GetElements(),
                                  pixels.mOpacities.GetElements());
        pixels.mValues.Swap(row->values);
    } else {
        FinishPixels(*row, pixels);
    }
    GiveBackRow(std::move(row));
    mShapes = pixels.mShapes.GetElements();
    AttenuateOutside(y);
    mDestination.CompositeConvertedRow(y, pixels, mAttributes, mConverter, mParameters, 0,
                                       mPaintMask);
}

// What GprRaster::CompositeConvertedRow does with the row, the conversion made once for all
// the device rows sharing it.
void GprDirectImageRows::FinishShared(int32_t y, SharedRow& shared) {
    GprRasterRow& pixels = shared.pixels;
    const Bounds& target = mDestination.GetBounds();
    const int32_t n = pixels.GetPixelCount();
    if (y < target.mY0 || y >= target.mY1 || n <= 0 || pixels.mEndX - pixels.mFirstX != n ||
        pixels.mFirstX >= target.mX1 || pixels.mEndX <= target.mX0)
        return;
    if (!shared.converted) {
        GSmartPtr<GCConverter> converter = mConverter;
        GprConvertRow(pixels, mAttributes, converter, mDestination.GetColorContext(), true);
        // The conversion must leave the row in the raster's channels.
        const int32_t stride = mDestination.GetStride();
        if (pixels.mStride != stride || pixels.mValues.GetCount() != n * stride ||
            pixels.GetPixelCount() != n)
            throw GSimpleException(GException::kGeneral);
        shared.converted = true;
    }
    const bool attenuated = !mOutsideRows.At(y).empty();
    // Composited onto the initial pixel without a soft mask, the same shapes and opacities give
    // the same pixels on every row: a row of them composited once is copied to the rows whose
    // outside spans (and so attenuated shapes) are the same.
    const bool sourcesAlone = mCopyRows && !mParameters.mSoftMask.Get() &&
                              mDestination.ColumnsTakeSourcesAlone(y, pixels.mFirstX, pixels.mEndX);
    if (sourcesAlone && shared.model != SharedRow::kNoModel && SameOutside(shared.model, y)) {
        mDestination.ShareRowColumns(shared.model, y, pixels.mFirstX, pixels.mEndX);
        ++mCopiedRows;
        return;
    }
    // Shapes kept in the row of pixels alone are attenuated there, and the columns attenuated
    // take their shapes back once the row is composited.
    const bool ownShapes = shared.shapes.empty();
    if (ownShapes && pixels.mShapes.GetCount() != mWidth)
        throw GSimpleException(GException::kGeneral);
    const double* shapes = ownShapes ? pixels.mShapes.GetElements() : shared.shapes.data();
    if (attenuated) {
        if (ownShapes) {
            mShapes = pixels.mShapes.GetElements();
            SaveOutside(y);
        } else {
            mSharedShapes = shared.shapes;
            mShapes = mSharedShapes.data();
            shapes = mSharedShapes.data();
        }
        AttenuateOutside(y);
    }
    mDestination.CompositeImageValuesRow(
        pixels.mFirstX, pixels.mEndX, y, pixels.mValues.GetElements(), shapes,
        pixels.mOpacities.GetElements(), mParameters, 0, mPaintMask);
    if (attenuated && ownShapes)
        for (const std::pair<int32_t, double>& saved : mSavedShapes)
            mShapes[saved.first] = saved.second;
    if (sourcesAlone)
        shared.model = y;
}

// Whether rows y and z have the same outside spans: the same attenuation.
bool GprDirectImageRows::SameOutside(int32_t y, int32_t z) const {
    const GprScanlineRowsAt::Rows a = mOutsideRows.At(y);
    const GprScanlineRowsAt::Rows b = mOutsideRows.At(z);
    if (a.size() != b.size())
        return false;
    const bool antiAliased = mOutside.IsAntiAliased();
    for (size_t k = 0; k < a.size(); ++k) {
        const GprScanline* la = mOutside.GetRow(a[k]).line;
        const GprScanline* lb = mOutside.GetRow(b[k]).line;
        if (la == lb)
            continue;
        const int32_t count = la ? la->SpanCount() : 0;
        if (count != (lb ? lb->SpanCount() : 0))
            return false;
        if (count == 0)
            continue;
        if (antiAliased) {
            const GprScanlineAA::Span* sa = static_cast<const GprScanlineAA&>(*la).FirstSpan();
            const GprScanlineAA::Span* sb = static_cast<const GprScanlineAA&>(*lb).FirstSpan();
            for (int32_t s = 0; s < count; ++s, ++sa, ++sb) {
                if (sa->x != sb->x || sa->len != sb->len)
                    return false;
                const size_t bytes = size_t(sa->len > 0 ? sa->len : 1);
                if (std::memcmp(sa->covers, sb->covers, bytes) != 0)
                    return false;
            }
        } else {
            const auto& ba = static_cast<const GprScanlineBin&>(*la);
            const auto& bb = static_cast<const GprScanlineBin&>(*lb);
            for (int32_t s = 0; s < count; ++s) {
                const GprScanlineBin::Span& sa = ba.GetSpan(s);
                const GprScanlineBin::Span& sb = bb.GetSpan(s);
                if (sa.x != sb.x || sa.len != sb.len)
                    return false;
            }
        }
    }
    return true;
}

// The shapes of row y along the outside spans, as AttenuateOutside reaches them, kept aside
// with their columns.
void GprDirectImageRows::SaveOutside(int32_t y) {
    mSavedShapes.clear();
    for (const int32_t r : mOutsideRows.At(y)) {
        GprForEachRowSpan(mOutside, r, [this](int32_t x0, int32_t x1, const uint8_t*, uint8_t) {
            const int32_t from = std::max(x0, mBounds.mX0);
            const int32_t to = std::min(x1, mBounds.mX1);
            for (int32_t x = from; x < to; ++x)
                mSavedShapes.emplace_back(x - mBounds.mX0, mShapes[x - mBounds.mX0]);
        });
    }
}

// The shapes of row y times 1 - coverage / 255 along the outside spans, as
// GprRaster::AttenuateShape multiplies them.
void GprDirectImageRows::AttenuateOutside(int32_t y) {
    for (const int32_t r : mOutsideRows.At(y)) {
        GprForEachRowSpan(mOutside, r,
                          [this](int32_t x0, int32_t x1, const uint8_t* covers, uint8_t cover) {
                              Attenuate(x0, x1, covers, cover);
                          });
    }
}

void GprDirectImageRows::Attenuate(int32_t xa, int32_t xb, const uint8_t* coverage,
                                   uint8_t constantCoverage) {
    const int32_t from = std::max(xa, mBounds.mX0);
    const int32_t to = std::min(xb, mBounds.mX1);
    for (int32_t x = from; x < to; ++x) {
        const int32_t c = coverage ? coverage[x - xa] : constantCoverage;
        mShapes[x - mBounds.mX0] *= 1 - c / 255.0;
    }
}
