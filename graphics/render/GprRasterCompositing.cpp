// The compositing operations of the raster: constant colours along rows and whole rasters.

#include "graphics/render/GprRaster.h"

#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprAlikePlane.h"
#include "graphics/render/GprChannelValues.h"
#include "graphics/render/GprOpacityParameters.h"
#include "graphics/render/GprPaintAttributes.h"
#include "graphics/render/GprPaintMask.h"
#include "graphics/render/GprRasterRow.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include "core/platform/GProcessorFeatures.h"

#include <immintrin.h>
#endif

namespace {

// Whether runs of opaque source pixels under full factors are copied onto initial pixels as
// blocks, opaque colour runs whose colours lie side by side at the raster's stride too, each
// stretch of one-pixel runs as a block, and opaque source pixels onto written ones of shape and
// alpha 0 or 1 take their channels (GprRaster::SetOpaqueRunCopies; off, pixel by pixel and run
// by run).
bool sOpaqueRunCopies = true;
bool sOpaqueSpans = true;
bool sOpaqueSpansKeptBeside = true;
bool sRunLengthLanes = true;
bool sRunLengthSums = true;
// Whether CompositeRunsOf gives the block copy of opaque runs the runs' total it found
// (GprRaster::SetRunTotalsPassedOn; off, the copy adds the lengths again).
bool sRunTotalsPassedOn = true;
int64_t sOpaqueSpanMinimum = int64_t(1) << 20;

// The soft mask's (shape, opacity) along row y: the mask's own inside its bounds, the outside
// values beyond them. The row's planes are found once, not per pixel.
class SoftMaskRow {
public:
    SoftMaskRow(const GprOpacityParameters& parameters, int32_t y)
        : mOutsideShape(parameters.mOutsideShape), mOutsideOpacity(parameters.mOutsideOpacity) {
        const GprRaster* mask = parameters.mSoftMask.Get();
        if (!mask)
            return;
        const GprRaster::Bounds& b = mask->GetBounds();
        if (y < b.mY0 || y >= b.mY1 || b.mX0 >= b.mX1)
            return;
        const int32_t i = mask->GetPixelIndex(b.mX0, y);
        mX0 = b.mX0;
        mX1 = b.mX1;
        mShapes = mask->GetShapePlane().GetElements() + i;
        mOpacities = mask->GetOpacityPlane().GetElements() + i;
    }
    void At(int32_t x, double& shape, double& opacity) const {
        if (mShapes && x >= mX0 && x < mX1) {
            shape = mShapes[x - mX0];
            opacity = mOpacities[x - mX0];
        } else {
            shape = mOutsideShape;
            opacity = mOutsideOpacity;
        }
    }
    // The mask's row from its column x0 on, for looks along it: null planes where the row lies
    // outside the mask (every column takes the outside shape and opacity).
    const double* GetShapes() const { return mShapes; }
    const double* GetOpacities() const { return mOpacities; }
    int32_t GetX0() const { return mX0; }
    int32_t GetX1() const { return mX1; }

private:
    const double* mShapes = nullptr;
    const double* mOpacities = nullptr;
    int32_t mX0 = 0;
    int32_t mX1 = 0;
    double mOutsideShape;
    double mOutsideOpacity;
};

// The shape and opacity of a row's sample at column x: the row's own under the factors, and the
// soft mask's where one is given.
inline void RowSampleAt(const GprOpacityParameters& parameters, const SoftMaskRow* mask, int32_t x,
                        double rowShape, double rowOpacity, double& shape, double& opacity) {
    if (mask) {
        double maskShape;
        double maskOpacity;
        mask->At(x, maskShape, maskOpacity);
        shape = maskShape * parameters.mShapeFactor * rowShape;
        opacity = rowOpacity * maskOpacity * parameters.mOpacityFactor;
    } else {
        shape = rowShape * parameters.mShapeFactor;
        opacity = rowOpacity * parameters.mOpacityFactor;
    }
}

// c / 255 for every byte c, the very quotients the division gives: a load per pixel instead of
// a division.
struct RasterCoverageFractions {
    RasterCoverageFractions() {
        for (int32_t c = 0; c < 256; ++c)
            mValues[c] = c / 255.0;
    }
    double mValues[256];
};
const RasterCoverageFractions kRasterCoverageFractions;

// Coverage byte of column x: from the array (indexed from the span's own start) or the
// constant byte, 255 leaving the shape as it is.
inline double CoverageAt(const uint8_t* coverage, uint8_t constantCoverage, int32_t x,
                         int32_t xFrom, double shape) {
    if (coverage)
        return shape * kRasterCoverageFractions.mValues[coverage[x - xFrom]];
    if (constantCoverage != 255)
        return shape * (constantCoverage / 255.0);
    return shape;
}

// Splits columns [from, to) by the run [w0, w1) written before a claim (w0 >= w1: none):
// f(a, b, unwritten) per piece, left to right.
template <typename F>
inline void SplitByWritten(int32_t from, int32_t to, int32_t w0, int32_t w1, F f) {
    if (w0 >= w1) {
        f(from, to, true);
        return;
    }
    const int32_t a = std::min(std::max(w0, from), to);
    const int32_t b = std::min(std::max(w1, a), to);
    if (from < a)
        f(from, a, true);
    if (a < b)
        f(a, b, false);
    if (b < to)
        f(b, to, true);
}

// What RasterSourceOntoInitial leaves to the compositor: out of line, so that the loops
// inlining RasterSourceOntoInitial do not carry the compositor's code and registers.
[[gnu::noinline]] void
RasterSourceOntoInitialByCompositor(double fs, double qs, const double* source,
                                    const double* initial, int32_t stride, double* color,
                                    double* shape, double* opacity, GprBlendKernels& kernels) {
    std::memcpy(color, initial, sizeof(double) * size_t(stride));
    *shape = initial[stride];
    *opacity = initial[stride + 1];
    double sourceShape = fs;
    double sourceOpacity = qs;
    kernels.CompositeIsolated({const_cast<double*>(source), &sourceShape, &sourceOpacity},
                              {color, shape, opacity});
}

// Where the colour of a source pixel composited onto the initial pixel of a raster comes from.
enum class OntoInitialColour : uint8_t { kSource, kInitial, kCompositor };

// The shape and opacity the isolated compositor gives a source pixel of shape fs and opacity qs
// over the initial pixel of a raster (stride colour values, shape 0, a finite opacity), and
// where its colour comes from: with fb = 0 the backdrop alpha is 0 (a signed zero), the result
// alpha is the source alpha as, the colour weight as / as is 1 and the mixers copy the source
// colour (the initial colour where as is 0); shape and opacity are the compositor's own
// expressions. Shapes or opacities outside 0..1 (a NaN among them) are left to the compositor
// itself (kCompositor, nothing written).
[[gnu::always_inline]] inline OntoInitialColour
SourceOntoInitialShape(double fs, double qs, const double* initial, int32_t stride, double* shape,
                       double* opacity) {
    if (fs == 1 && qs == 1) {
        // An opaque source: with fb = 0 and ab = +-0 both unions are exactly 1 and the
        // quotient is 1, the colour the source's.
        *shape = 1;
        *opacity = 1;
        return OntoInitialColour::kSource;
    }
    if (fs >= 0 && fs <= 1 && qs >= 0 && qs <= 1) {
        const double fb = initial[stride];
        const double ab = fb * initial[stride + 1];
        const double as = fs * qs;
        const double fr = gprblendmix::Union(fb, fs);
        const double ar = gprblendmix::Union(ab, as);
        *shape = fr;
        *opacity = gprblendmix::Quotient(ar, fr);
        return as == 0 ? OntoInitialColour::kInitial : OntoInitialColour::kSource;
    }
    return OntoInitialColour::kCompositor;
}

// A source pixel (colour, shape fs, opacity qs) composited by the isolated compositor onto the
// initial pixel of a raster, the result written to the pixel (SourceOntoInitialShape).
[[gnu::always_inline]] inline void
RasterSourceOntoInitial(double fs, double qs, const double* source, const double* initial,
                        int32_t stride, double* color, double* shape, double* opacity,
                        GprBlendKernels& kernels) {
    const OntoInitialColour origin =
        SourceOntoInitialShape(fs, qs, initial, stride, shape, opacity);
    if (origin == OntoInitialColour::kCompositor) {
        RasterSourceOntoInitialByCompositor(fs, qs, source, initial, stride, color, shape, opacity,
                                            kernels);
        return;
    }
    // A few values: a loop, not a copy call per pixel.
    const double* from = origin == OntoInitialColour::kInitial ? initial : source;
    for (int32_t k = 0; k < stride; ++k)
        color[k] = from[k];
}

// A row of a raster whose columns hold the initial pixel, for CompositeRunsOntoInitial: the
// planes from its first column (bounds x0) on.
struct RunsOntoInitialRow {
    int32_t stride;
    int32_t process;
    int32_t x0;
    int32_t x1;
    const double* initial;
    double* colors;
    double* shapes;
    double* opacities;
    // Takes a block copy's columns [from, to) into the row's opaque spans: true, or false when
    // their shape and opacity must be stored. Null: every copy stores them.
    bool (*growSpan)(void* context, int32_t from, int32_t to);
    void* growContext;
    // Takes a block copy's columns [from, to) into the row's opaque spans with their colours
    // left out of the plane, the bytes of the copy's colours written beside it instead: true,
    // or false when the colours must be copied into the plane. Null: every copy goes into the
    // plane. Called with growContext.
    bool (*leaveSpan)(void* context, int32_t from, int32_t to, const double* colors);
};

// The colours of runs as channel values, one object a run.
struct ChannelValuesRuns {
    const GprChannelValues* const* colors;
    void Get(int32_t r, const double*& process, int32_t& processCount, const double*& spots,
             int32_t& spotCount) const {
        const GprChannelValues& color = *colors[r];
        process = color.mProcessValues.GetElements();
        processCount = color.mProcessValues.GetCount();
        spots = color.mSpotValues.GetElements();
        spotCount = color.mSpotValues.GetCount();
    }
};

// The colours of runs side by side, width process values a run and no spot values.
struct PackedRuns {
    const double* values;
    int32_t width;
    void Get(int32_t r, const double*& process, int32_t& processCount, const double*& spots,
             int32_t& spotCount) const {
        process = values + int64_t(r) * width;
        processCount = width;
        spots = nullptr;
        spotCount = 0;
    }
};

// Run r's colour on the channels of a raster (process and spot counts) into source, values it
// lacks 0.
template <class Colours>
void RunOnChannels(const Colours& colours, int32_t r, int32_t processChannels, int32_t spotChannels,
                   GprDoubleArray& source) {
    const double* process;
    const double* spots;
    int32_t processCount;
    int32_t spotCount;
    colours.Get(r, process, processCount, spots, spotCount);
    source.Resize(processChannels + spotChannels);
    for (int32_t k = 0; k < processChannels; ++k)
        source[k] = k < processCount ? process[k] : 0;
    for (int32_t k = 0; k < spotChannels; ++k)
        source[processChannels + k] = k < spotCount ? spots[k] : 0;
}

// Runs of colours from column xFrom on (lengths, colours) composited onto the row's initial
// pixels, each run's colour put on the channels in source (stride values) first: missing
// process or spot values are 0. A function of its own, so that its loop keeps what it uses
// in registers rather than in the compositor's frame; the common strides (Stride, 0 for any
// other) get a loop each, unrolled over the channels.
template <int32_t Stride, class Colours>
[[gnu::noinline]] void CompositeRunsOntoInitial(const RunsOntoInitialRow& row, int32_t xFrom,
                                                const int32_t* lengths, const Colours& colours,
                                                int32_t runs, double shapeFactor, double opacity,
                                                const uint8_t* coverage, uint8_t constantCoverage,
                                                double* source, GprBlendKernels& kernels) {
    const int32_t stride = Stride ? Stride : row.stride;
    const int32_t process = row.process;
    const int32_t x0 = row.x0;
    const int32_t x1 = row.x1;
    const double* initial = row.initial;
    double* const colorPlane = row.colors;
    double* const shapes = row.shapes;
    double* const opacities = row.opacities;
    int64_t x = xFrom;
    for (int32_t r = 0; r < runs; ++r) {
        const int64_t end = x + std::max(lengths[r], 0);
        const int32_t from = int32_t(std::max<int64_t>(x, x0));
        const int32_t to = int32_t(std::min<int64_t>(end, x1));
        x = end;
        if (from >= to)
            continue;
        const double* processElements;
        const double* spotElements;
        int32_t givenProcess;
        int32_t givenSpots;
        colours.Get(r, processElements, givenProcess, spotElements, givenSpots);
        givenProcess = std::min(givenProcess, process);
        givenSpots = std::min(givenSpots, stride - process);
        // A colour of every process value on a raster without spot channels is read where it
        // lies; any other is put on the channels first.
        const double* colour = processElements;
        if (process != stride || givenProcess != process) {
            for (int32_t k = 0; k < process; ++k)
                source[k] = k < givenProcess ? processElements[k] : 0;
            for (int32_t k = process; k < stride; ++k)
                source[k] = k - process < givenSpots ? spotElements[k - process] : 0;
            colour = source;
        }
        for (int32_t column = from; column < to; ++column) {
            const int32_t i = column - x0;
            RasterSourceOntoInitial(
                CoverageAt(coverage, constantCoverage, column, xFrom, shapeFactor), opacity, colour,
                initial, stride, colorPlane + int64_t(i) * stride, shapes + i, opacities + i,
                kernels);
        }
    }
}

// CompositeRunsOntoInitial for opaque runs (shape and opacity factors 1, full coverage) of
// colours side by side with a value for every channel: each pixel takes its run's colour, shape
// 1 and opacity 1, what the compositor gives an opaque source on the initial pixel.
template <int32_t Stride>
[[gnu::noinline]] void CopyOpaqueRunsOntoInitial(const RunsOntoInitialRow& row, int32_t xFrom,
                                                 const int32_t* lengths, const PackedRuns& colours,
                                                 int32_t runs, int64_t knownTotal, bool knownUnit) {
    const int32_t stride = Stride ? Stride : row.stride;
    const int32_t x0 = row.x0;
    const int32_t x1 = row.x1;
    double* const colorPlane = row.colors;
    double* const shapes = row.shapes;
    double* const opacities = row.opacities;
    const double* values = colours.values;
    const int64_t width = colours.width;
    // The runs' columns, one after the other, in the row's opaque spans when they take them. The
    // total and whether every run is one pixel long come from the caller (knownTotal 0 or more)
    // or are found here.
    bool unit = knownUnit;
    const int64_t total =
        knownTotal >= 0 ? knownTotal : GprRaster::RunLengthsTotal(lengths, runs, unit);
    const int32_t claimFrom = int32_t(std::max<int64_t>(xFrom, x0));
    const int32_t claimTo = int32_t(std::min<int64_t>(int64_t(xFrom) + total, x1));
    const bool spans =
        row.growSpan && claimFrom < claimTo && row.growSpan(row.growContext, claimFrom, claimTo);
    // Runs of one pixel each whose colours hold exactly a pixel's values are a row of pixels:
    // copied as one block.
    if (sOpaqueRunCopies && unit && width == stride) {
        if (claimFrom >= claimTo)
            return;
        const int32_t i = claimFrom - x0;
        std::memcpy(colorPlane + int64_t(i) * stride, values + int64_t(claimFrom - xFrom) * width,
                    sizeof(double) * size_t(claimTo - claimFrom) * size_t(stride));
        if (!spans) {
            std::fill_n(shapes + i, claimTo - claimFrom, 1.0);
            std::fill_n(opacities + i, claimTo - claimFrom, 1.0);
        }
        return;
    }
    // Runs of one pixel and longer ones mixed: each stretch of one-pixel runs is copied as a
    // block, each longer run repeats its colour, and the shapes and opacities of all the runs'
    // columns are filled at once.
    if (sOpaqueRunCopies && width == stride) {
        int64_t x = xFrom;
        for (int32_t r = 0; r < runs;) {
            if (lengths[r] == 1) {
                int32_t q = r + 1;
                while (q < runs && lengths[q] == 1)
                    ++q;
                const int64_t end = x + (q - r);
                const int64_t from = std::max<int64_t>(x, x0);
                const int64_t to = std::min<int64_t>(end, x1);
                if (from < to)
                    std::memcpy(colorPlane + (from - x0) * stride,
                                values + (r + (from - x)) * width,
                                sizeof(double) * size_t(to - from) * size_t(stride));
                x = end;
                r = q;
                continue;
            }
            const int64_t end = x + std::max(lengths[r], 0);
            const int64_t from = std::max<int64_t>(x, x0);
            const int64_t to = std::min<int64_t>(end, x1);
            const double* colour = values + int64_t(r) * width;
            for (int64_t column = from; column < to; ++column) {
                double* pixel = colorPlane + (column - x0) * stride;
                for (int32_t k = 0; k < stride; ++k)
                    pixel[k] = colour[k];
            }
            x = end;
            ++r;
        }
        if (!spans && claimFrom < claimTo) {
            std::fill_n(shapes + (claimFrom - x0), claimTo - claimFrom, 1.0);
            std::fill_n(opacities + (claimFrom - x0), claimTo - claimFrom, 1.0);
        }
        return;
    }
    int64_t x = xFrom;
    for (int32_t r = 0; r < runs; ++r) {
        const int64_t end = x + std::max(lengths[r], 0);
        const int32_t from = int32_t(std::max<int64_t>(x, x0));
        const int32_t to = int32_t(std::min<int64_t>(end, x1));
        x = end;
        const double* colour = values + r * width;
        for (int32_t column = from; column < to; ++column) {
            const int32_t i = column - x0;
            double* pixel = colorPlane + int64_t(i) * stride;
            for (int32_t k = 0; k < stride; ++k)
                pixel[k] = colour[k];
            if (!spans) {
                shapes[i] = 1;
                opacities[i] = 1;
            }
        }
    }
}

// Whether RepeatRasterPixel repeats a pixel of one to four colour values from registers, four
// values a store, where the processor has AVX2 (GprRaster::SetRepeatedPixelStores).
bool sRepeatedPixelStores = true;

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#define QZV_REPEATED_PIXEL_STORES 1

// RepeatRasterPixel for a stride of one to four, count 2 or more: the pixel's values as the quads
// of a run of pixels repeat them from the second pixel on ((c0 c1 c2 c0) (c1 c2 c0 c1)
// (c2 c0 c1 c2) for RGB), stored a period of quads at a time, the shapes and opacities four at a
// time, the values short of a whole period or quad copied one by one. Only copies: every bit,
// a NaN's too, is the pixel's.
template <int32_t Stride>
__attribute__((target("avx2"))) void RepeatRasterPixelStores(double* color, double* shape,
                                                             double* opacity, int32_t count) {
    const int64_t total = int64_t(count) * Stride;
    int64_t k = Stride;
    const auto quad = [color](int32_t j) __attribute__((always_inline, target("avx2"))) {
        return _mm256_setr_pd(color[(4 * j) % Stride], color[(4 * j + 1) % Stride],
                              color[(4 * j + 2) % Stride], color[(4 * j + 3) % Stride]);
    };
    if constexpr (Stride == 3) {
        const __m256d q0 = quad(0);
        const __m256d q1 = quad(1);
        const __m256d q2 = quad(2);
        for (; k + 12 <= total; k += 12) {
            _mm256_storeu_pd(color + k, q0);
            _mm256_storeu_pd(color + k + 4, q1);
            _mm256_storeu_pd(color + k + 8, q2);
        }
    } else {
        const __m256d q0 = quad(0);
        for (; k + 4 <= total; k += 4)
            _mm256_storeu_pd(color + k, q0);
    }
    for (; k < total; ++k)
        color[k] = color[k - Stride];
    const __m256d s = _mm256_broadcast_sd(shape);
    const __m256d o = _mm256_broadcast_sd(opacity);
    int32_t i = 1;
    for (; i + 4 <= count; i += 4) {
        _mm256_storeu_pd(shape + i, s);
        _mm256_storeu_pd(opacity + i, o);
    }
    for (; i < count; ++i) {
        shape[i] = shape[0];
        opacity[i] = opacity[0];
    }
}
#endif

// Whether opaque columns that keep no span take their ones through OnesFourLanes
// (GprRaster::SetClaimedOnesFourLanes).
bool sClaimedOnesFourLanes = true;

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#define QZV_CLAIMED_ONES_FOUR_LANES 1

// 1.0 into shape[0..n-1] and opacity[0..n-1], n at least 4, four values a store: sixteen of
// each plane a step, then four, the last four stored again where n is not a multiple of four.
// Shading rows claim most of their columns so and tiling cells copy theirs so, and the two fills
// of the planes, two values a store each, cost more than the colours written before them.
__attribute__((target("avx2"))) void OnesFourLanes(double* shape, double* opacity, int32_t n) {
    const __m256d one = _mm256_set1_pd(1.0);
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        _mm256_storeu_pd(shape + i, one);
        _mm256_storeu_pd(shape + i + 4, one);
        _mm256_storeu_pd(shape + i + 8, one);
        _mm256_storeu_pd(shape + i + 12, one);
        _mm256_storeu_pd(opacity + i, one);
        _mm256_storeu_pd(opacity + i + 4, one);
        _mm256_storeu_pd(opacity + i + 8, one);
        _mm256_storeu_pd(opacity + i + 12, one);
    }
    for (; i + 4 <= n; i += 4) {
        _mm256_storeu_pd(shape + i, one);
        _mm256_storeu_pd(opacity + i, one);
    }
    if (i < n) {
        _mm256_storeu_pd(shape + n - 4, one);
        _mm256_storeu_pd(opacity + n - 4, one);
    }
}
#endif

// 1.0 into shape[0..n-1] and opacity[0..n-1]: the shapes and opacities of opaque columns that
// keep no span.
inline void StoreOpaqueOnes(double* shape, double* opacity, int32_t n) {
#if defined(QZV_CLAIMED_ONES_FOUR_LANES)
    if (sClaimedOnesFourLanes && n >= 4 && GProcessorHasAvx2()) {
        OnesFourLanes(shape, opacity, n);
        return;
    }
#endif
    std::fill_n(shape, n, 1.0);
    std::fill_n(opacity, n, 1.0);
}

// Copies the pixel (stride colour values, shape, opacity) onto the count - 1 pixels after it.
inline void RepeatRasterPixel(double* color, double* shape, double* opacity, int32_t stride,
                              int32_t count) {
    if (count <= 1)
        return;
#if defined(QZV_REPEATED_PIXEL_STORES)
    if (sRepeatedPixelStores && stride >= 1 && stride <= 4 && GProcessorHasAvx2()) {
        switch (stride) {
        case 1:
            RepeatRasterPixelStores<1>(color, shape, opacity, count);
            return;
        case 2:
            RepeatRasterPixelStores<2>(color, shape, opacity, count);
            return;
        case 3:
            RepeatRasterPixelStores<3>(color, shape, opacity, count);
            return;
        default:
            RepeatRasterPixelStores<4>(color, shape, opacity, count);
            return;
        }
    }
#endif
    const int64_t total = int64_t(count) * stride;
    if (count < 8) {
        for (int64_t k = stride; k < total; ++k)
            color[k] = color[k - stride];
    } else {
        // Copies of what is written, doubling: a copy call per pixel would cost more than the
        // pixel.
        for (int64_t done = stride; done < total;) {
            const int64_t n = std::min(done, total - done);
            std::memcpy(color + done, color, sizeof(double) * size_t(n));
            done += n;
        }
    }
    std::fill_n(shape + 1, count - 1, *shape);
    std::fill_n(opacity + 1, count - 1, *opacity);
}

// Whether OpaqueSourceRun looks at four pixels a step and runs of source pixels of shape 0 onto
// the initial pixel take it as one block (GprRaster::SetOpaqueRunLanes).
bool sOpaqueRunLanes = true;

// Whether, looking four pixels a step, OpaqueSourceRun first looks eight pixels a step in
// registers of four lanes where there are no coverage bytes and the processor has AVX2
// (GprRaster::SetOpaqueRunEightLanes).
bool sOpaqueRunEightLanes = true;

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
// The fewest pixels a row is looked at eight a step from.
constexpr int32_t kEightLaneRunMinimum = 32;

// The opaque source pixels from n on, eight a step while a whole step is left: the first that is
// not opaque, else where the steps end.
__attribute__((target("avx2"))) int32_t
OpaqueRunEightLanes(const double* shapes, const double* opacities, int32_t n, int32_t count) {
    const __m256d one = _mm256_set1_pd(1.0);
    for (; n + 8 <= count; n += 8) {
        const __m256d s0 = _mm256_cmp_pd(_mm256_loadu_pd(shapes + n), one, _CMP_EQ_OQ);
        const __m256d s1 = _mm256_cmp_pd(_mm256_loadu_pd(shapes + n + 4), one, _CMP_EQ_OQ);
        const __m256d o0 = _mm256_cmp_pd(_mm256_loadu_pd(opacities + n), one, _CMP_EQ_OQ);
        const __m256d o1 = _mm256_cmp_pd(_mm256_loadu_pd(opacities + n + 4), one, _CMP_EQ_OQ);
        const int32_t mask = _mm256_movemask_pd(_mm256_and_pd(s0, o0)) |
                             (_mm256_movemask_pd(_mm256_and_pd(s1, o1)) << 4);
        if (mask != 0xFF)
            return n + __builtin_ctz(unsigned(~mask));
    }
    return n;
}
#endif

// How many of the count source pixels from the first on are opaque under full coverage: shape
// 1, opacity 1 and, with coverage bytes, byte 255 (a NaN is not 1).
inline int32_t OpaqueSourceRun(const double* shapes, const double* opacities,
                               const uint8_t* coverage, int32_t count) {
    int32_t n = 0;
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
    // Only rows long enough to repay the call: those of images, hundreds of pixels.
    if (sOpaqueRunLanes && sOpaqueRunEightLanes && !coverage && count >= kEightLaneRunMinimum &&
        GProcessorHasAvx2()) {
        n = OpaqueRunEightLanes(shapes, opacities, n, count);
        if (n + 8 <= count)
            return n;
    }
#endif
#if defined(__SSE2__)
    // Opaque runs of stamped cells and images span hundreds of pixels: four pixels a step, the
    // first that is not opaque found within the step's mask.
    if (sOpaqueRunLanes) {
        const __m128d one = _mm_set1_pd(1.0);
        const __m128i full = _mm_set1_epi8(char(0xFF));
        for (; n + 4 <= count; n += 4) {
            const __m128d s0 = _mm_cmpeq_pd(_mm_loadu_pd(shapes + n), one);
            const __m128d s1 = _mm_cmpeq_pd(_mm_loadu_pd(shapes + n + 2), one);
            const __m128d o0 = _mm_cmpeq_pd(_mm_loadu_pd(opacities + n), one);
            const __m128d o1 = _mm_cmpeq_pd(_mm_loadu_pd(opacities + n + 2), one);
            int32_t mask =
                _mm_movemask_pd(_mm_and_pd(s0, o0)) | (_mm_movemask_pd(_mm_and_pd(s1, o1)) << 2);
            if (coverage) {
                int32_t bytes;
                std::memcpy(&bytes, coverage + n, sizeof bytes);
                mask &= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_cvtsi32_si128(bytes), full)) & 0xF;
            }
            if (mask != 0xF)
                return n + __builtin_ctz(unsigned(~mask));
        }
    }
#endif
    while (n < count && shapes[n] == 1 && opacities[n] == 1 && (!coverage || coverage[n] == 255))
        ++n;
    return n;
}

// A row of source pixels (colours of the row's stride, shapes, opacities from column a on)
// composited onto columns a..b-1 of the row's initial pixels, the pixel of column a at index
// first of the planes, coverage covering from xFrom. A function of its own for the reasons
// CompositeRunsOntoInitial is; opaque sources of full factors take the copy of
// RasterSourceOntoInitial.
template <int32_t Stride>
[[gnu::noinline]] void
CompositeValuesOntoInitial(const RunsOntoInitialRow& row, int32_t a, int32_t b, int32_t y,
                           int32_t first, int32_t xFrom, const double* colors,
                           const double* rowShapes, const double* rowOpacities,
                           const GprOpacityParameters& parameters, const uint8_t* coverage,
                           uint8_t constantCoverage, GprBlendKernels& kernels) {
    const int32_t stride = Stride ? Stride : row.stride;
    const double* initial = row.initial;
    double* const destinationColors = row.colors;
    double* const shapes = row.shapes;
    double* const opacities = row.opacities;
    const bool masked = parameters.mSoftMask.Get() != nullptr;
    const SoftMaskRow maskRow(parameters, y);
    // In locals: the planes' stores could otherwise alias the factors, read again per pixel.
    const double shapeFactor = parameters.mShapeFactor;
    const double opacityFactor = parameters.mOpacityFactor;
    // Inlined: a call per pixel would cost, besides itself, a closure built once a row.
    const auto composite = [&](int32_t x) __attribute__((always_inline)) {
        const int32_t r = x - a;
        const int32_t i = first + r;
        double* color = destinationColors + int64_t(i) * stride;
        const double rowShape = rowShapes[r];
        // A source pixel of shape 0 leaves the initial pixel (a NaN shape is not 0).
        if (rowShape == 0) {
            for (int32_t k = 0; k < stride; ++k)
                color[k] = initial[k];
            shapes[i] = initial[stride];
            opacities[i] = initial[stride + 1];
            return;
        }
        double shape = rowShape * shapeFactor;
        double opacity = rowOpacities[r] * opacityFactor;
        if (masked)
            RowSampleAt(parameters, &maskRow, x, rowShape, rowOpacities[r], shape, opacity);
        RasterSourceOntoInitial(CoverageAt(coverage, constantCoverage, x, xFrom, shape), opacity,
                                colors + int64_t(r) * stride, initial, stride, color, shapes + i,
                                opacities + i, kernels);
    };
    if (!(sOpaqueRunCopies && !masked && (coverage || constantCoverage == 255) &&
          shapeFactor == 1 && opacityFactor == 1)) {
        for (int32_t x = a; x < b; ++x)
            composite(x);
        return;
    }
    // Under full factors and coverage an opaque source pixel (shape and opacity 1) gives its
    // own colour, shape 1 and opacity 1: a run of them is copied as one block. Under coverage
    // bytes, the columns of byte 255 are of full coverage.
    for (int32_t x = a; x < b;) {
        const double rowShape = rowShapes[x - a];
        if (!(rowShape == 1 && rowOpacities[x - a] == 1 &&
              (!coverage || coverage[x - xFrom] == 255))) {
            // A run of source pixels of shape 0 leaves the initial pixel in each column: written
            // once and repeated.
            int32_t zeros = x;
            if (sOpaqueRunLanes)
                while (zeros < b && rowShapes[zeros - a] == 0)
                    ++zeros;
            if (zeros - x < 2) {
                composite(x++);
                continue;
            }
            const int32_t i = first + (x - a);
            double* color = destinationColors + int64_t(i) * stride;
            for (int32_t k = 0; k < stride; ++k)
                color[k] = initial[k];
            shapes[i] = initial[stride];
            opacities[i] = initial[stride + 1];
            RepeatRasterPixel(color, shapes + i, opacities + i, stride, zeros - x);
            x = zeros;
            continue;
        }
        const int32_t end =
            x + 1 +
            OpaqueSourceRun(rowShapes + (x + 1 - a), rowOpacities + (x + 1 - a),
                            coverage ? coverage + (x + 1 - xFrom) : nullptr, b - x - 1);
        const int32_t i = first + (x - a);
        const double* run = colors + int64_t(x - a) * stride;
        if (row.leaveSpan && row.leaveSpan(row.growContext, x, end, run)) {
            x = end;
            continue;
        }
        std::memcpy(destinationColors + int64_t(i) * stride, run,
                    sizeof(double) * size_t(end - x) * size_t(stride));
        if (!row.growSpan || !row.growSpan(row.growContext, x, end)) {
            std::fill_n(shapes + i, end - x, 1.0);
            std::fill_n(opacities + i, end - x, 1.0);
        }
        x = end;
    }
}

// Whether CopyFinishedOntoInitial takes an opaque run's end from the count its first pixel holds
// (on) or looks for it pixel by pixel (off); the same runs either way.
bool gFinishedRunLengths = true;

// The end of the opaque run of finished pixels (step values a pixel, from column a on) from
// column x on, at most b.
int32_t FinishedOpaqueEnd(const double* finished, int32_t step, int32_t x, int32_t a, int32_t b,
                          int32_t stride) {
    int32_t end = x + 1;
    while (end < b && finished[int64_t(end - a) * step + stride + 2] != 0)
        ++end;
    return end;
}

// Columns a..b-1 of a row's initial pixels, the pixel of column a at index first of the planes,
// take finished pixels (FinishValuesOntoInitial's, stride + 3 values a pixel from column a on):
// the colours, shapes and opacities CompositeValuesOntoInitial gives the very sources (colours
// from column a on), its opaque runs, which take the sources' own colours, copied from those as
// one block and taken into the row's opaque spans as it takes them.
template <int32_t Stride>
[[gnu::noinline]] void CopyFinishedOntoInitial(const RunsOntoInitialRow& row, int32_t a, int32_t b,
                                               int32_t first, const double* colors,
                                               const double* finished) {
    const int32_t stride = Stride ? Stride : row.stride;
    const int32_t step = stride + 3;
    for (int32_t x = a; x < b;) {
        const double* p = finished + int64_t(x - a) * step;
        const int32_t i = first + (x - a);
        if (p[stride + 2] == 0) {
            double* color = row.colors + int64_t(i) * stride;
            for (int32_t k = 0; k < stride; ++k)
                color[k] = p[k];
            row.shapes[i] = p[stride];
            row.opacities[i] = p[stride + 1];
            ++x;
            continue;
        }
        const int32_t end = gFinishedRunLengths
                                ? x + int32_t(std::min<double>(p[stride + 2], b - x))
                                : FinishedOpaqueEnd(finished, step, x, a, b, stride);
        std::memcpy(row.colors + int64_t(i) * stride, colors + int64_t(x - a) * stride,
                    sizeof(double) * size_t(end - x) * size_t(stride));
        if (!row.growSpan || !row.growSpan(row.growContext, x, end))
            StoreOpaqueOnes(row.shapes + i, row.opacities + i, end - x);
        x = end;
    }
}

} // namespace

bool GprRaster::SourcesOntoInitialPixel() const {
    const double* initial = mUnwrittenPixel.data();
    return !mUnwrittenPixel.empty() && !mColorContext.GetBackdropRaster() &&
           !mColorContext.IsKnockout() && initial[mStride] == 0 &&
           std::isfinite(initial[mStride + 1]);
}

[[gnu::always_inline]] inline void GprRaster::CompositeAtCursors(GprBlendKernels& kernels,
                                                                 int32_t x, int32_t y, int32_t i) {
    const GprRaster* backdrop = mColorContext.GetBackdropRaster();
    if (!backdrop) {
        if (mColorContext.IsKnockout())
            kernels.CompositeIsolatedKnockout(mSourceCursor, mDestinationCursor);
        else
            kernels.CompositeIsolated(mSourceCursor, mDestinationCursor);
        return;
    }
    if (mColorContext.IsKnockout()) {
        const int32_t j = backdrop->GetPixelIndex(x, y);
        mBackdropCursor.mColor =
            const_cast<double*>(backdrop->mColor.GetElements()) + int64_t(j) * mStride;
        mBackdropCursor.mShape = mBackdropShape->GetElements() + i;
        mBackdropCursor.mOpacity = mBackdropOpacity->GetElements() + i;
        kernels.CompositeNonIsolatedKnockout(mBackdropCursor, mSourceCursor, mDestinationCursor);
    } else {
        const double alpha0 = (*mBackdropOpacity)[i] * (*mBackdropShape)[i];
        kernels.CompositeNonIsolated(alpha0, mSourceCursor, mDestinationCursor);
    }
}

void GprRaster::ChannelsOnRaster(const GprChannelValues& color, GprDoubleArray& source) const {
    source.Resize(mStride);
    for (int32_t k = 0; k < mProcessCount; ++k)
        source[k] = k < color.mProcessValues.GetCount() ? color.mProcessValues[k] : 0;
    for (int32_t k = 0; k < mSpotCount; ++k)
        source[mProcessCount + k] = k < color.mSpotValues.GetCount() ? color.mSpotValues[k] : 0;
}

namespace {

// Whether runs of alike pixels are found plane by plane (GprRaster::SetAlikeRunScans).
bool sAlikeRunScans = true;

// Whether the n values are the same bit for bit: a loop rather than a comparison call for the
// few values of a pixel.
inline bool SameBits(const double* a, const double* b, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a + k, sizeof x);
        std::memcpy(&y, b + k, sizeof y);
        if (x != y)
            return false;
    }
    return true;
}

// The end of the run of pixels from r on alike with pixel r, at most limit, in the coverage
// bytes where covered and in each of the planes: a plane that leaves no run ends the look, and
// the planes not looked at keep what they found.
template <size_t PlaneCount>
[[gnu::always_inline]] inline int32_t AlikeRunEnd(bool covered, GprAlikePlane<uint8_t>& covers,
                                                  GprAlikePlane<double> (&planes)[PlaneCount],
                                                  int32_t r, int32_t limit) {
    if (covered)
        limit = covers.RunEnd(r, limit);
    for (GprAlikePlane<double>& plane : planes) {
        if (limit <= r + 1)
            break;
        limit = plane.RunEnd(r, limit);
    }
    return limit;
}

// The pixels from..to-1 of a row under one source colour and opacity, the pixel of column from
// at index first: the result is a function of the pixel's shape, opacity and channels, of the
// source shape and of what alike says of the two pixel indices (the group's backdrop alpha), so
// the pixels after one that start out the same bit for bit under the same coverage take its
// result without being composited again. Looking ahead compares values that are still
// unwritten, so a pixel that differs costs one comparison.
template <class Alike, class Composite>
[[gnu::always_inline]] inline void CompositeAlikeColorPixels(
    int32_t from, int32_t to, int32_t first, int32_t xFrom, int32_t stride, double* colors,
    double* shapes, double* opacities, const uint8_t* coverage, uint8_t constantCoverage,
    double shapeFactor, double& sourceShape, Alike alike, Composite composite,
    GprAlikePlane<double>* alikePlanes = nullptr, int32_t alikePlaneCount = 0) {
    // The row's own planes from column from on, looked along once for the runs (the pixels
    // from a run's first on are not written before it is found); alike is asked within them,
    // or, given the planes (from column from on) whose pixels alike bit for bit are alike,
    // their looks stand for it.
    GprAlikePlane<double> planes[] = {
        {shapes + first, 1}, {opacities + first, 1}, {colors + int64_t(first) * stride, stride}};
    GprAlikePlane<uint8_t> covers{coverage ? coverage + (from - xFrom) : nullptr, 1};
    int32_t x = from;
    while (x < to) {
        sourceShape = CoverageAt(coverage, constantCoverage, x, xFrom, shapeFactor);
        const int32_t i = first + (x - from);
        double* color = colors + int64_t(i) * stride;
        int32_t same = 0;
        // Whether the pixel after it is alike with it.
        const auto nextAlike = [&] {
            const int32_t next = i + 1;
            return !((coverage && coverage[x + 1 - xFrom] != coverage[x - xFrom]) ||
                     std::memcmp(shapes + next, shapes + i, sizeof(double)) != 0 ||
                     std::memcmp(opacities + next, opacities + i, sizeof(double)) != 0 ||
                     !SameBits(colors + int64_t(next) * stride, color, stride) || !alike(i, next));
        };
        // The next pixel is looked at as it is: a run is looked for plane by plane only where
        // there is one.
        if (sAlikeRunScans) {
            const int32_t r = x - from;
            if (x + 1 < to && nextAlike()) {
                int32_t limit = AlikeRunEnd(coverage != nullptr, covers, planes, r, to - from);
                for (int32_t k = 0; k < alikePlaneCount && limit > r + 1; ++k)
                    limit = alikePlanes[k].RunEnd(r, limit);
                if (alikePlaneCount > 0)
                    same = limit - r - 1;
                while (r + same + 1 < limit && alike(i, i + same + 1))
                    ++same;
            }
            composite(i, GprPixelRef{color, shapes + i, opacities + i});
            RepeatRasterPixel(color, shapes + i, opacities + i, stride, same + 1);
            x += same + 1;
            continue;
        }
        while (x + same + 1 < to) {
            const int32_t next = i + same + 1;
            if ((coverage && coverage[x + same + 1 - xFrom] != coverage[x - xFrom]) ||
                std::memcmp(shapes + next, shapes + i, sizeof(double)) != 0 ||
                std::memcmp(opacities + next, opacities + i, sizeof(double)) != 0 ||
                !SameBits(colors + int64_t(next) * stride, color, stride) || !alike(i, next))
                break;
            ++same;
        }
        composite(i, GprPixelRef{color, shapes + i, opacities + i});
        RepeatRasterPixel(color, shapes + i, opacities + i, stride, same + 1);
        x += same + 1;
    }
}

// Whether coverage rows onto unwritten pixels take their bytes' results from a table.
bool gCoverageOntoInitialTables = true;
// Whether the spans of a row claimed at once share one preparation of that table, solid spans
// taking their byte's result from it too (GprRaster::SetSpanRowTables).
bool gSpanRowTables = true;

// What RasterSourceOntoInitial gives each coverage byte for one shape factor, opacity factor and
// initial pixel (its shape and opacity): the shape and opacity of the result and where its
// colour comes from, filled byte by byte as the bytes are met. Sources outside 0..1 are left to
// the compositor pixel by pixel.
struct CoverageOntoInitialTable {
    enum Origin : uint8_t { kUnfilled, kSource, kInitial, kCompositor };
    // The bits of the shape factor, opacity factor, initial shape and initial opacity.
    uint64_t mKey[4] = {0, 0, 0, 0};
    bool mKeyed = false;
    Origin mOrigin[256];
    double mShape[256];
    double mOpacity[256];

    void Prepare(double shapeFactor, double opacityFactor, const double* initial, int32_t stride) {
        // Word by word: a wide compare of words just stored would wait for the stores.
        const uint64_t key[4] = {Bits(shapeFactor), Bits(opacityFactor), Bits(initial[stride]),
                                 Bits(initial[stride + 1])};
        if (mKeyed && key[0] == mKey[0] && key[1] == mKey[1] && key[2] == mKey[2] &&
            key[3] == mKey[3])
            return;
        for (int32_t k = 0; k < 4; ++k)
            mKey[k] = key[k];
        mKeyed = true;
        std::memset(mOrigin, kUnfilled, sizeof mOrigin);
    }

    static uint64_t Bits(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }

    // The expressions of RasterSourceOntoInitial for the byte's source shape.
    void Fill(uint8_t byte, double shapeFactor, double opacityFactor, const double* initial,
              int32_t stride) {
        const double fs = shapeFactor * kRasterCoverageFractions.mValues[byte];
        switch (SourceOntoInitialShape(fs, opacityFactor, initial, stride, &mShape[byte],
                                       &mOpacity[byte])) {
        case OntoInitialColour::kSource:
            mOrigin[byte] = kSource;
            break;
        case OntoInitialColour::kInitial:
            mOrigin[byte] = kInitial;
            break;
        case OntoInitialColour::kCompositor:
            mOrigin[byte] = kCompositor;
            break;
        }
    }

    // The byte's result written to one unwritten pixel (stride colour values), its origin filled
    // first where it is not yet: a copy of the source or the initial colour with the table's
    // shape and opacity, or the compositor's pixel for sources outside 0..1. Whether the
    // compositor made it.
    [[gnu::always_inline]] bool OntoPixel(uint8_t byte, double shapeFactor, double opacityFactor,
                                          const double* source, const double* initial,
                                          int32_t stride, double* color, double* shape,
                                          double* opacity, GprBlendKernels& kernels) {
        if (mOrigin[byte] == kUnfilled)
            Fill(byte, shapeFactor, opacityFactor, initial, stride);
        const Origin origin = mOrigin[byte];
        if (origin == kCompositor) {
            RasterSourceOntoInitialByCompositor(
                shapeFactor * kRasterCoverageFractions.mValues[byte], opacityFactor, source,
                initial, stride, color, shape, opacity, kernels);
            return true;
        }
        const double* from = origin == kSource ? source : initial;
        for (int32_t k = 0; k < stride; ++k)
            color[k] = from[k];
        *shape = mShape[byte];
        *opacity = mOpacity[byte];
        return false;
    }
};

// One table a thread: renders run on one thread each, and glyph after glyph of a text shares
// its factors.
thread_local CoverageOntoInitialTable tCoverageOntoInitialTable;

// Columns 0..count-1 of a row of unwritten pixels (the planes from the first column on) under
// coverage bytes (from the first column on) without a soft mask: a run of equal bytes takes the
// result of its first pixel, each byte's shape and opacity from the table. The common strides
// (Stride, 0 for any other) get a loop each.
template <int32_t Stride>
[[gnu::noinline]] void
CoverageOntoInitial(CoverageOntoInitialTable& table, int32_t count, int32_t rowStride,
                    const uint8_t* coverage, double shapeFactor, double opacityFactor,
                    const double* source, const double* initial, double* colors, double* shapes,
                    double* opacities, GprBlendKernels& kernels) {
    const int32_t stride = Stride ? Stride : rowStride;
    int32_t x = 0;
    while (x < count) {
        const uint8_t byte = coverage[x];
        int32_t end = x + 1;
        while (end < count && coverage[end] == byte)
            ++end;
        double* color = colors + int64_t(x) * stride;
        table.OntoPixel(byte, shapeFactor, opacityFactor, source, initial, stride, color,
                        shapes + x, opacities + x, kernels);
        RepeatRasterPixel(color, shapes + x, opacities + x, stride, end - x);
        x = end;
    }
}

// Whether CoverageOntoInitial's strides of three and four go pixel by pixel
// (CoverageOntoInitialByPixel) rather than run by run.
bool gCoverageOntoInitialByPixel = true;

// CoverageOntoInitial a pixel at a time, for the strides of RGB and CMYK: each byte's pixel is
// copied from the table's shape and opacity and from the source or the initial colour, without
// looking for the end of a run of equal bytes first. A glyph's row changes its byte at almost
// every pixel, so that search and the copy of the run's first pixel onto the rest cost more than
// the copies they save. Bytes whose result the compositor finds take it once for their run, as
// CoverageOntoInitial does; every pixel is the one CoverageOntoInitial gives, to the bit.
template <int32_t Stride>
[[gnu::noinline]] void
CoverageOntoInitialByPixel(CoverageOntoInitialTable& table, int32_t count, const uint8_t* coverage,
                           double shapeFactor, double opacityFactor, const double* source,
                           const double* initial, double* colors, double* shapes, double* opacities,
                           GprBlendKernels& kernels) {
    static_assert(CoverageOntoInitialTable::kSource == 1 && CoverageOntoInitialTable::kInitial == 2,
                  "one comparison tells the copied origins from the others");
    for (int32_t x = 0; x < count; ++x) {
        const uint8_t byte = coverage[x];
        CoverageOntoInitialTable::Origin origin = table.mOrigin[byte];
        if (uint8_t(origin - 1) >= 2) {
            if (origin == CoverageOntoInitialTable::kUnfilled) {
                table.Fill(byte, shapeFactor, opacityFactor, initial, Stride);
                origin = table.mOrigin[byte];
            }
            if (origin == CoverageOntoInitialTable::kCompositor) {
                int32_t end = x + 1;
                while (end < count && coverage[end] == byte)
                    ++end;
                double* color = colors + int64_t(x) * Stride;
                RasterSourceOntoInitialByCompositor(
                    shapeFactor * kRasterCoverageFractions.mValues[byte], opacityFactor, source,
                    initial, Stride, color, shapes + x, opacities + x, kernels);
                RepeatRasterPixel(color, shapes + x, opacities + x, Stride, end - x);
                x = end - 1;
                continue;
            }
        }
        const double* from = origin == CoverageOntoInitialTable::kSource ? source : initial;
        double* color = colors + int64_t(x) * Stride;
        for (int32_t k = 0; k < Stride; ++k)
            color[k] = from[k];
        shapes[x] = table.mShape[byte];
        opacities[x] = table.mOpacity[byte];
    }
}

// Whether CoverageOntoInitialByPixel's copied colours come through CoverageOntoInitialCopies.
bool gCoverageOntoInitialCopies = true;

// What a row of CoverageOntoInitialCopies is made from.
struct CoverageOntoInitialRow {
    CoverageOntoInitialTable* mTable;
    int32_t mCount;
    const uint8_t* mCoverage;
    double mShapeFactor;
    double mOpacityFactor;
    const double* mSource;
    const double* mInitial;
    double* mColors;
    double* mShapes;
    double* mOpacities;
    GprBlendKernels* mKernels;
};

// The pixel of column x of a CoverageOntoInitialCopies row whose byte's origin is not yet filled
// or is the compositor's, as CoverageOntoInitialByPixel makes it (a byte the compositor takes
// for its whole run of equal bytes); the column after those made. Out of the copies' loop, which
// then keeps its pointers in registers.
template <int32_t Stride>
[[gnu::noinline]] int32_t CoverageOntoInitialOthers(const CoverageOntoInitialRow& row, int32_t x) {
    const uint8_t byte = row.mCoverage[x];
    double* color = row.mColors + int64_t(x) * Stride;
    double* shape = row.mShapes + x;
    double* opacity = row.mOpacities + x;
    if (!row.mTable->OntoPixel(byte, row.mShapeFactor, row.mOpacityFactor, row.mSource,
                               row.mInitial, Stride, color, shape, opacity, *row.mKernels))
        return x + 1;
    int32_t end = x + 1;
    while (end < row.mCount && row.mCoverage[end] == byte)
        ++end;
    RepeatRasterPixel(color, shape, opacity, Stride, end - x);
    return end;
}

// CoverageOntoInitialByPixel with the copied colours found by the byte's origin in a table of
// two (the source and the initial colour) and copied as one block of Stride values, the bytes
// of other origins made out of the loop (CoverageOntoInitialOthers) and the planes stepped
// along: a glyph's pixel then takes a few moves instead of a choice between the two origins, a
// move for each of its values and the addresses found from its column. Every pixel is the one
// CoverageOntoInitialByPixel gives, to the bit.
template <int32_t Stride>
[[gnu::noinline]] void
CoverageOntoInitialCopies(CoverageOntoInitialTable& table, int32_t count, const uint8_t* coverage,
                          double shapeFactor, double opacityFactor, const double* source,
                          const double* initial, double* colors, double* shapes, double* opacities,
                          GprBlendKernels& kernels) {
    static_assert(CoverageOntoInitialTable::kSource == 1 && CoverageOntoInitialTable::kInitial == 2,
                  "the copied origins index the table of colours less one");
    const CoverageOntoInitialRow row{&table,  count,  coverage, shapeFactor, opacityFactor, source,
                                     initial, colors, shapes,   opacities,   &kernels};
    const double* const copied[2] = {source, initial};
    const uint8_t* at = coverage;
    const uint8_t* const end = coverage + count;
    double* color = colors;
    double* shape = shapes;
    double* opacity = opacities;
    while (at < end) {
        const uint8_t byte = *at;
        const uint8_t origin = table.mOrigin[byte];
        if (uint8_t(origin - 1) >= 2) {
            const int32_t next = CoverageOntoInitialOthers<Stride>(row, int32_t(at - coverage));
            at = coverage + next;
            color = colors + int64_t(next) * Stride;
            shape = shapes + next;
            opacity = opacities + next;
            continue;
        }
        std::memcpy(color, copied[origin - 1], sizeof(double) * Stride);
        *shape = table.mShape[byte];
        *opacity = table.mOpacity[byte];
        ++at;
        color += Stride;
        ++shape;
        ++opacity;
    }
}

// Whether CoverageOntoInitialCopies' rows go two pixels a step (CoverageOntoInitialPairs).
bool gCoverageOntoInitialPairs = true;

// CoverageOntoInitialCopies two pixels a step while both bytes' colours are copied: the two
// origins looked up and tested together, each colour found in a table indexed by the origin
// itself, the shape and opacity from the byte's entries in the table. A pixel whose byte is of
// another origin (or the last pixel of an odd row) is made alone, as CoverageOntoInitialCopies
// makes it, in the same order: a table filled for a byte serves the pixels after it alike. Every
// pixel is the one CoverageOntoInitialCopies gives, to the bit.
template <int32_t Stride>
[[gnu::noinline]] void
CoverageOntoInitialPairs(CoverageOntoInitialTable& table, int32_t count, const uint8_t* coverage,
                         double shapeFactor, double opacityFactor, const double* source,
                         const double* initial, double* colors, double* shapes, double* opacities,
                         GprBlendKernels& kernels) {
    static_assert(CoverageOntoInitialTable::kSource == 1 && CoverageOntoInitialTable::kInitial == 2,
                  "the copied origins are 1 and 2");
    const CoverageOntoInitialRow row{&table,  count,  coverage, shapeFactor, opacityFactor, source,
                                     initial, colors, shapes,   opacities,   &kernels};
    const double* const copied[4] = {nullptr, source, initial, nullptr};
    const size_t end = size_t(count > 0 ? count : 0);
    size_t x = 0;
    double* color = colors;
    while (x < end) {
        for (; x + 1 < end; x += 2, color += 2 * Stride) {
            const uint8_t b0 = coverage[x];
            const uint8_t b1 = coverage[x + 1];
            const uint8_t o0 = table.mOrigin[b0];
            const uint8_t o1 = table.mOrigin[b1];
            // Both 1 or 2: each less one is 0 or 1.
            if (((uint8_t(o0 - 1) | uint8_t(o1 - 1)) & 0xFE) != 0)
                break;
            std::memcpy(color, copied[o0], sizeof(double) * Stride);
            std::memcpy(color + Stride, copied[o1], sizeof(double) * Stride);
            shapes[x] = table.mShape[b0];
            shapes[x + 1] = table.mShape[b1];
            opacities[x] = table.mOpacity[b0];
            opacities[x + 1] = table.mOpacity[b1];
        }
        if (x >= end)
            break;
        const uint8_t byte = coverage[x];
        const uint8_t origin = table.mOrigin[byte];
        if (uint8_t(origin - 1) >= 2) {
            x = size_t(CoverageOntoInitialOthers<Stride>(row, int32_t(x)));
            color = colors + x * Stride;
            continue;
        }
        std::memcpy(color, copied[origin], sizeof(double) * Stride);
        shapes[x] = table.mShape[byte];
        opacities[x] = table.mOpacity[byte];
        ++x;
        color += Stride;
    }
}

// CoverageRowOntoInitial with the table already prepared for the factors and the initial pixel.
void CoverageRowOntoPreparedInitial(CoverageOntoInitialTable& table, int32_t count, int32_t stride,
                                    const uint8_t* coverage, const GprOpacityParameters& parameters,
                                    const double* source, const double* initial, double* colors,
                                    double* shapes, double* opacities, GprBlendKernels& kernels);

// CoverageOntoInitial for the row's stride, the table prepared for the factors and the initial
// pixel (stride colour values, shape, opacity).
void CoverageRowOntoInitial(int32_t count, int32_t stride, const uint8_t* coverage,
                            const GprOpacityParameters& parameters, const double* source,
                            const double* initial, double* colors, double* shapes,
                            double* opacities, GprBlendKernels& kernels) {
    CoverageOntoInitialTable& table = tCoverageOntoInitialTable;
    table.Prepare(parameters.mShapeFactor, parameters.mOpacityFactor, initial, stride);
    CoverageRowOntoPreparedInitial(table, count, stride, coverage, parameters, source, initial,
                                   colors, shapes, opacities, kernels);
}

// The count columns of a solid span under one coverage byte onto unwritten pixels, the table
// prepared: its first pixel takes the byte's result (the table's, or the compositor's for
// sources outside 0..1), the others a copy of it, as CompositeColorOntoInitial gives them.
void SolidSpanOntoPreparedInitial(CoverageOntoInitialTable& table, int32_t count, int32_t stride,
                                  uint8_t byte, const GprOpacityParameters& parameters,
                                  const double* source, const double* initial, double* colors,
                                  double* shapes, double* opacities, GprBlendKernels& kernels) {
    table.OntoPixel(byte, parameters.mShapeFactor, parameters.mOpacityFactor, source, initial,
                    stride, colors, shapes, opacities, kernels);
    RepeatRasterPixel(colors, shapes, opacities, stride, count);
}

void CoverageRowOntoPreparedInitial(CoverageOntoInitialTable& table, int32_t count, int32_t stride,
                                    const uint8_t* coverage, const GprOpacityParameters& parameters,
                                    const double* source, const double* initial, double* colors,
                                    double* shapes, double* opacities, GprBlendKernels& kernels) {
    if (gCoverageOntoInitialByPixel && (stride == 3 || stride == 4)) {
        auto byPixel =
            stride == 3 ? &CoverageOntoInitialByPixel<3> : &CoverageOntoInitialByPixel<4>;
        if (gCoverageOntoInitialCopies)
            byPixel = stride == 3 ? &CoverageOntoInitialCopies<3> : &CoverageOntoInitialCopies<4>;
        if (gCoverageOntoInitialCopies && gCoverageOntoInitialPairs)
            byPixel = stride == 3 ? &CoverageOntoInitialPairs<3> : &CoverageOntoInitialPairs<4>;
        byPixel(table, count, coverage, parameters.mShapeFactor, parameters.mOpacityFactor, source,
                initial, colors, shapes, opacities, kernels);
        return;
    }
    auto kernel = &CoverageOntoInitial<0>;
    if (stride == 1)
        kernel = &CoverageOntoInitial<1>;
    else if (stride == 3)
        kernel = &CoverageOntoInitial<3>;
    else if (stride == 4)
        kernel = &CoverageOntoInitial<4>;
    kernel(table, count, stride, coverage, parameters.mShapeFactor, parameters.mOpacityFactor,
           source, initial, colors, shapes, opacities, kernels);
}

} // namespace

void GprRaster::SetCoverageOntoInitialTables(bool on) {
    gCoverageOntoInitialTables = on;
}

void GprRaster::SetSpanRowTables(bool on) {
    gSpanRowTables = on;
}

void GprRaster::SetCoverageOntoInitialByPixel(bool on) {
    gCoverageOntoInitialByPixel = on;
}

void GprRaster::SetCoverageOntoInitialCopies(bool on) {
    gCoverageOntoInitialCopies = on;
}

void GprRaster::SetCoverageOntoInitialPairs(bool on) {
    gCoverageOntoInitialPairs = on;
}

void GprRaster::SetOpaqueRunCopies(bool on) {
    sOpaqueRunCopies = on;
}

void GprRaster::SetRunLengthLanes(bool on) {
    sRunLengthLanes = on;
}

int64_t GprRaster::RunLengthsTotal(const int32_t* lengths, int32_t runs, bool& unit) {
    // Mesh cells and domain cells come as runs of one pixel each: a check of four lengths a
    // step finds them, the first other length sending the runs to the sum below.
#if defined(__SSE2__)
    // The runs before the first step of four that holds another length are one pixel each.
    int32_t onesBefore = 0;
#endif
    if (sRunLengthLanes && runs > 0) {
        int32_t r = 0;
        bool ones = true;
#if defined(__SSE2__)
        const __m128i one = _mm_set1_epi32(1);
        for (; r + 4 <= runs; r += 4) {
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lengths + r));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(l, one)) != 0xFFFF) {
                ones = false;
                break;
            }
        }
        if (!ones)
            onesBefore = r;
#endif
        for (; ones && r < runs; ++r)
            ones = lengths[r] == 1;
        if (ones) {
            unit = true;
            return runs;
        }
    }
    int64_t total = 0;
    unit = true;
    int32_t r = 0;
#if defined(__SSE2__)
    if (sRunLengthSums) {
        // Four lengths a step: those above 0 widened into two 64-bit sums, each compared with 1.
        total = onesBefore;
        r = onesBefore;
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi32(1);
        __m128i sums = zero;
        __m128i allOnes = _mm_cmpeq_epi32(zero, zero);
        for (; r + 4 <= runs; r += 4) {
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lengths + r));
            const __m128i kept = _mm_and_si128(l, _mm_cmpgt_epi32(l, zero));
            sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_unpacklo_epi32(kept, zero),
                                                     _mm_unpackhi_epi32(kept, zero)));
            allOnes = _mm_and_si128(allOnes, _mm_cmpeq_epi32(l, one));
        }
        int64_t halves[2];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), sums);
        total += halves[0] + halves[1];
        unit = _mm_movemask_epi8(allOnes) == 0xFFFF;
    }
#endif
    for (; r < runs; ++r) {
        total += std::max(lengths[r], 0);
        unit &= lengths[r] == 1;
    }
    return total;
}

void GprRaster::SetRunLengthSums(bool on) {
    sRunLengthSums = on;
}

void GprRaster::SetRunTotalsPassedOn(bool on) {
    sRunTotalsPassedOn = on;
}

void GprRaster::SetOpaqueSpans(bool on) {
    sOpaqueSpans = on;
}

bool GprRaster::OpaqueSpansOn() {
    return sOpaqueSpans;
}

void GprRaster::SetOpaqueSpansKeptBeside(bool on) {
    sOpaqueSpansKeptBeside = on;
}

bool GprRaster::OpaqueSpansKeptBeside() {
    return sOpaqueSpansKeptBeside;
}

bool GprRaster::GrowOpaqueSpanOfRow(void* context, int32_t from, int32_t to) {
    const OpaqueSpanRow& span = *static_cast<const OpaqueSpanRow*>(context);
    return span.raster->GrowOpaqueSpan(span.row, from, to);
}

bool GprRaster::LeaveSpanColorsOfRow(void* context, int32_t from, int32_t to,
                                     const double* colors) {
    const OpaqueSpanRow& span = *static_cast<const OpaqueSpanRow*>(context);
    GprRaster& raster = *span.raster;
    // The bytes' plane is made by the grow, which notes the columns' bytes for the plane to
    // give and then hands them to the caller.
    if (!raster.GrowSpanLeavingColors(span.row, from, to))
        return false;
    const int64_t first =
        int64_t(raster.GetPixelIndex(from, raster.mBounds.mY0 + int32_t(span.row))) *
        raster.mStride;
    GprRenderedImageByteStream::ValuesToBytes(
        colors, int64_t(to - from) * raster.mStride,
        reinterpret_cast<uint8_t*>(raster.mSpanBytes.GetElements()) + first);
    return true;
}

void GprRaster::SetOpaqueSpanMinimum(int64_t values) {
    sOpaqueSpanMinimum = values;
}

int64_t GprRaster::OpaqueSpanMinimum() {
    return sOpaqueSpanMinimum;
}

namespace {

bool gOpaqueColorFills = true;

} // namespace

void GprRaster::SetOpaqueColorFills(bool on) {
    gOpaqueColorFills = on;
}

template <class Pixels>
void GprRaster::FillOpaqueColorRuns(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                    const double* source, const uint8_t* coverage, Pixels pixels) {
    // An opaque Normal source over a pixel of shape and alpha 0 or 1 each gives the compositor's
    // shape 1, opacity 1 and the source's channels bit for bit (as CompositeWrittenRowValues
    // copies them).
    const int32_t first = GetPixelIndex(from, y);
    double* const colors = mColor.GetElements() + int64_t(first) * mStride;
    double* const shapes = mShape.GetElements() + first;
    double* const opacities = mOpacity.GetElements() + first;
    const auto fills = [&](int32_t x) {
        if (coverage && coverage[x - xFrom] != 255)
            return false;
        const double fb = shapes[x - from];
        const double ab = fb * opacities[x - from];
        return (fb == 0 || fb == 1) && (ab == 0 || ab == 1);
    };
    int32_t x = from;
    while (x < to) {
        int32_t end = x;
        while (end < to && fills(end))
            ++end;
        if (end > x) {
            const int32_t r = x - from;
            double* color = colors + int64_t(r) * mStride;
            for (int32_t k = 0; k < mStride; ++k)
                color[k] = source[k];
            shapes[r] = 1;
            opacities[r] = 1;
            RepeatRasterPixel(color, shapes + r, opacities + r, mStride, end - x);
            x = end;
        }
        while (end < to && !fills(end))
            ++end;
        if (end > x)
            pixels(x, end);
        x = end;
    }
}

void GprRaster::CompositeColorPixelsIsolated(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                             const GprDoubleArray& sourceColor,
                                             GprBlendKernels& kernels,
                                             const GprOpacityParameters& parameters,
                                             const uint8_t* coverage, uint8_t constantCoverage) {
    const bool knockout = mColorContext.IsKnockout();
    double sourceShape = 0;
    double sourceOpacity = parameters.mOpacityFactor;
    const GprPixelRef source{const_cast<double*>(sourceColor.GetElements()), &sourceShape,
                             &sourceOpacity};
    const auto pixels = [&](int32_t a, int32_t b) {
        CompositeAlikeColorPixels(
            a, b, GetPixelIndex(a, y), xFrom, mStride, mColor.GetElements(), mShape.GetElements(),
            mOpacity.GetElements(), coverage, constantCoverage, parameters.mShapeFactor,
            sourceShape, [](int32_t, int32_t) { return true; },
            [&](int32_t, const GprPixelRef& result) {
                if (knockout)
                    kernels.CompositeIsolatedKnockout(source, result);
                else
                    kernels.CompositeIsolated(source, result);
            });
    };
    const bool fills = gOpaqueColorFills && !knockout && !kernels.GetProcessKernel() &&
                       !kernels.GetSpotKernel() && (coverage || constantCoverage == 255) &&
                       parameters.mShapeFactor == 1 && parameters.mOpacityFactor == 1 &&
                       sourceColor.GetCount() == mStride;
    if (!fills) {
        pixels(from, to);
        return;
    }
    FillOpaqueColorRuns(from, to, y, xFrom, sourceColor.GetElements(), coverage, pixels);
}

void GprRaster::CompositeColorPixelsNonIsolated(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                                const GprDoubleArray& sourceColor,
                                                GprBlendKernels& kernels,
                                                const GprOpacityParameters& parameters,
                                                const uint8_t* coverage, uint8_t constantCoverage) {
    double sourceShape = 0;
    double sourceOpacity = parameters.mOpacityFactor;
    const GprPixelRef source{const_cast<double*>(sourceColor.GetElements()), &sourceShape,
                             &sourceOpacity};
    const double* backdropShapes = mBackdropShape->GetElements();
    const double* backdropOpacities = mBackdropOpacity->GetElements();
    // The backdrop alpha as CompositeAtCursors takes it.
    auto alpha0 = [&](int32_t i) { return backdropOpacities[i] * backdropShapes[i]; };
    const int32_t first = GetPixelIndex(from, y);
    // Backdrop shapes and opacities alike bit for bit give alike alphas.
    GprAlikePlane<double> backdropPlanes[] = {{backdropShapes + first, 1},
                                              {backdropOpacities + first, 1}};
    CompositeAlikeColorPixels(
        from, to, first, xFrom, mStride, mColor.GetElements(), mShape.GetElements(),
        mOpacity.GetElements(), coverage, constantCoverage, parameters.mShapeFactor, sourceShape,
        [&](int32_t i, int32_t next) {
            const double a = alpha0(i);
            const double b = alpha0(next);
            return std::memcmp(&a, &b, sizeof(double)) == 0;
        },
        [&](int32_t i, const GprPixelRef& result) {
            kernels.CompositeNonIsolated(alpha0(i), source, result);
        },
        backdropPlanes, 2);
}

void GprRaster::CompositeColorPixelsNonIsolatedKnockout(
    int32_t from, int32_t to, int32_t y, int32_t xFrom, const GprDoubleArray& sourceColor,
    GprBlendKernels& kernels, const GprOpacityParameters& parameters, const uint8_t* coverage,
    uint8_t constantCoverage) {
    double sourceShape = 0;
    double sourceOpacity = parameters.mOpacityFactor;
    const GprPixelRef source{const_cast<double*>(sourceColor.GetElements()), &sourceShape,
                             &sourceOpacity};
    const GprRaster& backdrop = *mColorContext.GetBackdropRaster();
    double* backdropShapes = mBackdropShape->GetElements();
    double* backdropOpacities = mBackdropOpacity->GetElements();
    // The backdrop pixel of pixel index i, as CompositeAtCursors takes it: the colour from the
    // backdrop raster, shape and opacity from this raster's planes of them.
    const int32_t first = GetPixelIndex(from, y);
    const int32_t backdropFirst = backdrop.GetPixelIndex(from, y);
    auto backdropColor = [&](int32_t i) {
        return const_cast<double*>(backdrop.mColor.GetElements()) +
               int64_t(backdropFirst + (i - first)) * mStride;
    };
    GprAlikePlane<double> backdropPlanes[] = {{backdropShapes + first, 1},
                                              {backdropOpacities + first, 1},
                                              {backdropColor(first), mStride}};
    CompositeAlikeColorPixels(
        from, to, first, xFrom, mStride, mColor.GetElements(), mShape.GetElements(),
        mOpacity.GetElements(), coverage, constantCoverage, parameters.mShapeFactor, sourceShape,
        [&](int32_t i, int32_t next) {
            return SameBits(backdropShapes + next, backdropShapes + i, 1) &&
                   SameBits(backdropOpacities + next, backdropOpacities + i, 1) &&
                   SameBits(backdropColor(next), backdropColor(i), mStride);
        },
        [&](int32_t i, const GprPixelRef& result) {
            const GprPixelRef initial{backdropColor(i), backdropShapes + i, backdropOpacities + i};
            kernels.CompositeNonIsolatedKnockout(initial, source, result);
        },
        backdropPlanes, 3);
}

namespace {

bool gKnockoutPixelRuns = true;

} // namespace

void GprRaster::SetKnockoutPixelRuns(bool on) {
    gKnockoutPixelRuns = on;
}

void GprRaster::CompositeColorPixels(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                     GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                     const GprOpacityParameters& parameters,
                                     const uint8_t* coverage, uint8_t constantCoverage) {
    double sourceShape = 0;
    double sourceOpacity = 0;
    const int32_t first = GetPixelIndex(from, y);
    const SoftMaskRow maskRow(parameters, y);
    for (int32_t x = from; x < to; ++x) {
        double shape = parameters.mShapeFactor;
        double opacity = parameters.mOpacityFactor;
        if (parameters.mSoftMask.Get()) {
            double maskShape;
            double maskOpacity;
            maskRow.At(x, maskShape, maskOpacity);
            shape = maskShape * parameters.mShapeFactor;
            opacity = maskOpacity * parameters.mOpacityFactor;
        }
        sourceShape = CoverageAt(coverage, constantCoverage, x, xFrom, shape);
        sourceOpacity = opacity;
        const int32_t i = first + (x - from);
        mSourceCursor = {sourceColor.GetElements(), &sourceShape, &sourceOpacity};
        mDestinationCursor = {mColor.GetElements() + int64_t(i) * mStride, mShape.GetElements() + i,
                              mOpacity.GetElements() + i};
        CompositeAtCursors(kernels, x, y, i);
    }
    mSourceCursor = {};
    mDestinationCursor = {};
    mBackdropCursor = {};
}

void GprRaster::CompositeColorOntoInitial(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                          const GprDoubleArray& sourceColor,
                                          GprBlendKernels& kernels,
                                          const GprOpacityParameters& parameters,
                                          const uint8_t* coverage, uint8_t constantCoverage) {
    const int32_t stride = mStride;
    const double* initial = mUnwrittenPixel.data();
    const double* source = sourceColor.GetElements();
    double* colors = mColor.GetElements();
    double* shapes = mShape.GetElements();
    double* opacities = mOpacity.GetElements();
    const int32_t first = GetPixelIndex(from, y);
    const bool masked = parameters.mSoftMask.Get() != nullptr;
    if (!masked) {
        // Without a soft mask the result is a function of the coverage byte alone: a run of
        // columns under one byte (all of them under constant coverage) takes the result of its
        // first pixel.
        int32_t x = from;
        while (x < to) {
            int32_t end = to;
            if (coverage) {
                const uint8_t byte = coverage[x - xFrom];
                end = x + 1;
                while (end < to && coverage[end - xFrom] == byte)
                    ++end;
            }
            const int32_t i = first + (x - from);
            double* color = colors + int64_t(i) * stride;
            RasterSourceOntoInitial(
                CoverageAt(coverage, constantCoverage, x, xFrom, parameters.mShapeFactor),
                parameters.mOpacityFactor, source, initial, stride, color, shapes + i,
                opacities + i, kernels);
            RepeatRasterPixel(color, shapes + i, opacities + i, stride, end - x);
            x = end;
        }
        return;
    }
    // Under a soft mask, of the coverage byte and the mask's shape and opacity: a run of
    // columns under the same three takes the result of its first pixel.
    const SoftMaskRow maskRow(parameters, y);
    // The coverage bytes and the mask's planes looked along once for the runs: a run that
    // stops at the mask's edge or short of a pixel alike with it only has that pixel's result
    // made again.
    GprAlikePlane<uint8_t> covers{coverage ? coverage + (from - xFrom) : nullptr, 1};
    GprAlikePlane<double> maskShapes{maskRow.GetShapes(), 1};
    GprAlikePlane<double> maskOpacities{maskRow.GetOpacities(), 1};
    const int32_t m0 = maskRow.GetX0();
    const int32_t m1 = maskRow.GetX1();
    const auto alikeRunEnd = [&](int32_t x) {
        int32_t end = coverage ? from + covers.RunEnd(x - from, to - from) : to;
        if (!maskRow.GetShapes() || x >= m1)
            return end;
        if (x < m0)
            return std::min(end, m0);
        const int32_t within = std::min(end, m1) - m0;
        const int32_t alike = maskShapes.RunEnd(x - m0, within);
        return m0 + maskOpacities.RunEnd(x - m0, alike);
    };
    int32_t x = from;
    while (x < to) {
        double maskShape;
        double maskOpacity;
        maskRow.At(x, maskShape, maskOpacity);
        int32_t end = x + 1;
        if (sAlikeRunScans)
            end = alikeRunEnd(x);
        while (end < to) {
            if (coverage && coverage[end - xFrom] != coverage[x - xFrom])
                break;
            double nextShape;
            double nextOpacity;
            maskRow.At(end, nextShape, nextOpacity);
            if (!SameBits(&nextShape, &maskShape, 1) || !SameBits(&nextOpacity, &maskOpacity, 1))
                break;
            ++end;
        }
        const double shape = maskShape * parameters.mShapeFactor;
        const double opacity = maskOpacity * parameters.mOpacityFactor;
        const int32_t i = first + (x - from);
        double* color = colors + int64_t(i) * stride;
        RasterSourceOntoInitial(CoverageAt(coverage, constantCoverage, x, xFrom, shape), opacity,
                                source, initial, stride, color, shapes + i, opacities + i, kernels);
        RepeatRasterPixel(color, shapes + i, opacities + i, stride, end - x);
        x = end;
    }
}

void GprRaster::CompositeColorRow(int32_t xFrom, int32_t xTo, int32_t y,
                                  const GprChannelValues& color,
                                  const GprOpacityParameters& parameters, const uint8_t* coverage,
                                  uint8_t constantCoverage, int32_t blendMode,
                                  const GprPaintMask& paintMask) {
    FillHoles();
    if (y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    if (from >= to)
        return;
    StoreOpaqueSpan(size_t(GetStoredRow(y) - mBounds.mY0));
    GprDoubleArray sourceColor;
    ChannelsOnRaster(color, sourceColor);
    GprBlendKernels kernels(blendMode, paintMask, mProcessCount, mSpotCount);
    CompositeColorFill(from, to, y, xFrom, sourceColor, kernels, parameters, coverage,
                       constantCoverage);
}

namespace {

bool gSpansIntoHoles = true;
bool gSpansIntoOneHole = true;

// A row's holes made again from left to right: columns a..b-1 stay a hole where they are
// kHoleMinimum wide or more and there is room for one more, else take the initial pixel at once
// (fill).
template <class Fill>
class KeptHoles {
public:
    explicit KeptHoles(Fill fill) : mFill(fill) {}

    void Keep(int32_t a, int32_t b) {
        if (a >= b)
            return;
        if (b - a >= GprRaster::kHoleMinimum && mCount < GprRaster::kHoles) {
            mColumns[2 * mCount] = a;
            mColumns[2 * mCount + 1] = b;
            ++mCount;
        } else {
            mFill(a, b);
        }
    }

    // The holes kept, into the row's list of holes; their count.
    uint8_t StoreInto(int32_t* holes) const {
        std::copy(mColumns, mColumns + 2 * mCount, holes);
        return uint8_t(mCount);
    }

private:
    Fill mFill;
    int32_t mColumns[2 * GprRaster::kHoles];
    int32_t mCount = 0;
};

} // namespace

void GprRaster::CompositeColorSpan(int32_t xFrom, int32_t xTo, int32_t y,
                                   GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage) {
    if (y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    if (from >= to || sourceColor.GetCount() != mStride ||
        kernels.GetProcessCount() != mProcessCount || kernels.GetSpotCount() != mSpotCount)
        return;
    StoreOpaqueSpan(size_t(GetStoredRow(y) - mBounds.mY0));
    const size_t row = size_t(y - mBounds.mY0);
    if (gSpansIntoHoles && RowHasHoles(row) && !RowIsShared(row) && SourcesOntoInitialPixel()) {
        CompositeColorSpanIntoHoles(from, to, y, xFrom, sourceColor, kernels, parameters, coverage,
                                    constantCoverage);
        return;
    }
    FillRowHoles(row);
    CompositeColorFill(from, to, y, xFrom, sourceColor, kernels, parameters, coverage,
                       constantCoverage);
}

void GprRaster::SetSpansIntoHoles(bool on) {
    gSpansIntoHoles = on;
}

void GprRaster::CompositeColorSpanIntoHoles(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                            GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                            const GprOpacityParameters& parameters,
                                            const uint8_t* coverage, uint8_t constantCoverage) {
    const size_t row = size_t(y - mBounds.mY0);
    int32_t* holes = mHoles.data() + row * 2 * kHoles;
    const int32_t count = mHoleCounts[row];
    // The holes' columns outside the span, left to right, kept as holes while there is room;
    // the span's columns in holes.
    int32_t inside[2 * kHoles];
    int32_t insideCount = 0;
    KeptHoles kept([&](int32_t a, int32_t b) { FillInitial(y, a, b); });
    const auto keep = [&](int32_t a, int32_t b) { kept.Keep(a, b); };
    for (int32_t k = 0; k < count; ++k) {
        const int32_t h0 = holes[2 * k];
        const int32_t h1 = holes[2 * k + 1];
        if (h1 <= from || to <= h0) {
            keep(h0, h1);
            continue;
        }
        keep(h0, from);
        inside[2 * insideCount] = std::max(h0, from);
        inside[2 * insideCount + 1] = std::min(h1, to);
        ++insideCount;
        keep(to, h1);
    }
    mHoleCounts[row] = kept.StoreInto(holes);
    const bool byTable = coverage && !parameters.mSoftMask.Get() && gCoverageOntoInitialTables;
    // The span's columns from left to right: those in holes onto the initial pixel, those
    // between them as before.
    int32_t x = from;
    for (int32_t k = 0; k <= insideCount; ++k) {
        const int32_t a = k < insideCount ? inside[2 * k] : to;
        if (x < a)
            CompositeColorFill(x, a, y, xFrom, sourceColor, kernels, parameters, coverage,
                               constantCoverage);
        if (k == insideCount)
            break;
        const int32_t b = inside[2 * k + 1];
        if (byTable) {
            const int32_t i = GetPixelIndex(a, y);
            CoverageRowOntoInitial(b - a, mStride, coverage + (a - xFrom), parameters,
                                   sourceColor.GetElements(), mUnwrittenPixel.data(),
                                   mColor.GetElements() + int64_t(i) * mStride,
                                   mShape.GetElements() + i, mOpacity.GetElements() + i, kernels);
        } else {
            CompositeColorOntoInitial(a, b, y, xFrom, sourceColor, kernels, parameters, coverage,
                                      constantCoverage);
        }
        x = b;
    }
}

namespace {

bool gRowSpanClaims = true;

// The columns of spans (of mFrom and mTo) within x0 ... x1, from first to end (first >= end
// where none lies within): false where they do not go from left to right and apart.
template <class Span>
bool SpansApartWithin(const Span* spans, int32_t count, int32_t x0, int32_t x1, int32_t& first,
                      int32_t& end) {
    first = x1;
    end = x0;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t a = std::max(spans[k].mFrom, x0);
        const int32_t b = std::min(spans[k].mTo, x1);
        if (a >= b)
            continue;
        if (a < end)
            return false;
        first = std::min(first, a);
        end = b;
    }
    return true;
}

} // namespace

void GprRaster::SetRowSpanClaims(bool on) {
    gRowSpanClaims = on;
}

bool GprRaster::ClaimsRowSpans() {
    return gRowSpanClaims;
}

void GprRaster::CompositeColorSpans(int32_t y, const ColorSpan* spans, int32_t count,
                                    GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                    const GprOpacityParameters& parameters) {
    if (count <= 0 || y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    StoreOpaqueSpan(size_t(GetStoredRow(y) - mBounds.mY0));
    const auto eachAlone = [&] {
        for (int32_t k = 0; k < count; ++k)
            CompositeColorSpan(spans[k].mFrom, spans[k].mTo, y, sourceColor, kernels, parameters,
                               spans[k].mCovers, spans[k].mConstant);
    };
    if (!gRowSpanClaims || sourceColor.GetCount() != mStride ||
        kernels.GetProcessCount() != mProcessCount || kernels.GetSpotCount() != mSpotCount ||
        !HasUnwrittenPixels() || !SourcesOntoInitialPixel()) {
        eachAlone();
        return;
    }
    // The spans' columns within the bounds, from left to right and apart, from first to end.
    int32_t first = 0;
    int32_t end = 0;
    if (!SpansApartWithin(spans, count, mBounds.mX0, mBounds.mX1, first, end)) {
        eachAlone();
        return;
    }
    if (first >= end)
        return;
    // Only where every span, claimed alone in turn, would find its columns unwritten.
    int32_t w0 = 0;
    int32_t w1 = 0;
    GetWrittenColumns(y, w0, w1);
    if (w0 < w1 && w1 > first) {
        // Spans that all lie in one hole of the row take its columns at once.
        if (!gSpansIntoOneHole || !CompositeColorSpansIntoHole(y, spans, count, first, end,
                                                               sourceColor, kernels, parameters))
            eachAlone();
        return;
    }
    // The columns between the written ones and the spans, which the spans' claim would write
    // out, may stay a hole instead.
    const size_t row = size_t(y - mBounds.mY0);
    const int32_t claimFrom =
        w0 < w1 && first - w1 >= kHoleMinimum && LeavesRowHoles() ? w1 : first;
    ClaimColumns(y, claimFrom, end, w0, w1);
    if (claimFrom < first && !AddHole(row, claimFrom, first))
        FillInitial(y, claimFrom, first);
    CompositeSpansOntoInitial(y, spans, count, first, sourceColor, kernels, parameters,
                              [&](int32_t a, int32_t b) {
                                  // The columns between two spans, as the later span's own
                                  // claim writes them out, or a hole.
                                  if (!AddHole(row, a, b))
                                      FillInitial(y, a, b);
                              });
}

template <class Between>
void GprRaster::CompositeSpansOntoInitial(int32_t y, const ColorSpan* spans, int32_t count,
                                          int32_t first, GprDoubleArray& sourceColor,
                                          GprBlendKernels& kernels,
                                          const GprOpacityParameters& parameters,
                                          const Between& between) {
    const bool byTable = !parameters.mSoftMask.Get() && gCoverageOntoInitialTables;
    // One preparation of the table for all the row's spans: nothing between them changes the
    // factors or the initial pixel it is kept for.
    CoverageOntoInitialTable* const table =
        byTable && gSpanRowTables ? &tCoverageOntoInitialTable : nullptr;
    if (table)
        table->Prepare(parameters.mShapeFactor, parameters.mOpacityFactor, mUnwrittenPixel.data(),
                       mStride);
    int32_t filled = first;
    for (int32_t k = 0; k < count; ++k) {
        const ColorSpan& span = spans[k];
        const int32_t a = std::max(span.mFrom, mBounds.mX0);
        const int32_t b = std::min(span.mTo, mBounds.mX1);
        if (a >= b)
            continue;
        between(filled, a);
        filled = b;
        if (table) {
            const int32_t i = GetPixelIndex(a, y);
            double* const colors = mColor.GetElements() + int64_t(i) * mStride;
            if (span.mCovers)
                CoverageRowOntoPreparedInitial(
                    *table, b - a, mStride, span.mCovers + (a - span.mFrom), parameters,
                    sourceColor.GetElements(), mUnwrittenPixel.data(), colors,
                    mShape.GetElements() + i, mOpacity.GetElements() + i, kernels);
            else
                SolidSpanOntoPreparedInitial(*table, b - a, mStride, span.mConstant, parameters,
                                             sourceColor.GetElements(), mUnwrittenPixel.data(),
                                             colors, mShape.GetElements() + i,
                                             mOpacity.GetElements() + i, kernels);
        } else if (span.mCovers && byTable) {
            const int32_t i = GetPixelIndex(a, y);
            CoverageRowOntoInitial(b - a, mStride, span.mCovers + (a - span.mFrom), parameters,
                                   sourceColor.GetElements(), mUnwrittenPixel.data(),
                                   mColor.GetElements() + int64_t(i) * mStride,
                                   mShape.GetElements() + i, mOpacity.GetElements() + i, kernels);
        } else {
            CompositeColorOntoInitial(a, b, y, span.mFrom, sourceColor, kernels, parameters,
                                      span.mCovers, span.mConstant);
        }
    }
}

bool GprRaster::CompositeColorSpansIntoHole(int32_t y, const ColorSpan* spans, int32_t count,
                                            int32_t first, int32_t end, GprDoubleArray& sourceColor,
                                            GprBlendKernels& kernels,
                                            const GprOpacityParameters& parameters) {
    // What CompositeColorSpan gives each span in turn where they all lie in one hole: the
    // spans' columns onto the initial pixel, the hole's columns outside them the initial pixel,
    // kept as holes where they are wide enough and there is room.
    const size_t row = size_t(y - mBounds.mY0);
    if (!gSpansIntoHoles || !RowHasHoles(row) || RowIsShared(row))
        return false;
    int32_t* holes = mHoles.data() + row * 2 * kHoles;
    const int32_t holeCount = mHoleCounts[row];
    int32_t h = 0;
    while (h < holeCount && holes[2 * h + 1] <= first)
        ++h;
    if (h == holeCount || holes[2 * h] > first || holes[2 * h + 1] < end)
        return false;
    KeptHoles kept([&](int32_t a, int32_t b) { FillInitial(y, a, b); });
    const auto keep = [&](int32_t a, int32_t b) { kept.Keep(a, b); };
    for (int32_t k = 0; k < h; ++k)
        keep(holes[2 * k], holes[2 * k + 1]);
    const int32_t h0 = holes[2 * h];
    const int32_t h1 = holes[2 * h + 1];
    keep(h0, first);
    CompositeSpansOntoInitial(y, spans, count, first, sourceColor, kernels, parameters, keep);
    keep(end, h1);
    // The holes right of the spans are kept once the spans' own are: the list stays in order.
    // The row's list is left as it was until the kept holes replace it.
    for (int32_t k = h + 1; k < holeCount; ++k)
        keep(holes[2 * k], holes[2 * k + 1]);
    mHoleCounts[row] = kept.StoreInto(holes);
    return true;
}

void GprRaster::SetSpansIntoOneHole(bool on) {
    gSpansIntoOneHole = on;
}

void GprRaster::CompositeColorFill(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                   GprDoubleArray& sourceColor, GprBlendKernels& kernels,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage) {
    auto written = [&](int32_t a, int32_t b) {
        if (!parameters.mSoftMask.Get() && !mColorContext.GetBackdropRaster())
            CompositeColorPixelsIsolated(a, b, y, xFrom, sourceColor, kernels, parameters, coverage,
                                         constantCoverage);
        else if (!parameters.mSoftMask.Get() && !mColorContext.IsKnockout() && mBackdropShape &&
                 mBackdropOpacity)
            CompositeColorPixelsNonIsolated(a, b, y, xFrom, sourceColor, kernels, parameters,
                                            coverage, constantCoverage);
        else if (!parameters.mSoftMask.Get() && gKnockoutPixelRuns && mBackdropShape &&
                 mBackdropOpacity)
            CompositeColorPixelsNonIsolatedKnockout(a, b, y, xFrom, sourceColor, kernels,
                                                    parameters, coverage, constantCoverage);
        else
            CompositeColorPixels(a, b, y, xFrom, sourceColor, kernels, parameters, coverage,
                                 constantCoverage);
    };
    if (!HasUnwrittenPixels() || !SourcesOntoInitialPixel()) {
        WriteOut(y, from, to);
        written(from, to);
        return;
    }
    // Pixels still holding the initial pixel take their result from it without being written
    // out first.
    int32_t w0 = 0;
    int32_t w1 = 0;
    ClaimColumns(y, from, to, w0, w1);
    // Coverage rows without a soft mask take their bytes' results from the table.
    const bool byTable = coverage && !parameters.mSoftMask.Get() && gCoverageOntoInitialTables;
    SplitByWritten(from, to, w0, w1, [&](int32_t a, int32_t b, bool unwritten) {
        if (unwritten && byTable) {
            const int32_t i = GetPixelIndex(a, y);
            CoverageRowOntoInitial(b - a, mStride, coverage + (a - xFrom), parameters,
                                   sourceColor.GetElements(), mUnwrittenPixel.data(),
                                   mColor.GetElements() + int64_t(i) * mStride,
                                   mShape.GetElements() + i, mOpacity.GetElements() + i, kernels);
        } else if (unwritten) {
            CompositeColorOntoInitial(a, b, y, xFrom, sourceColor, kernels, parameters, coverage,
                                      constantCoverage);
        } else {
            written(a, b);
        }
    });
}

void GprRaster::CompositeColorRuns(int32_t xFrom, int32_t y, const int32_t* lengths,
                                   const GprChannelValues* const* colors, int32_t runs,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage, int32_t blendMode,
                                   const GprPaintMask& paintMask) {
    CompositeRunsOf(xFrom, y, lengths, ChannelValuesRuns{colors}, runs, parameters, coverage,
                    constantCoverage, blendMode, paintMask);
}

void GprRaster::CompositeColorRuns(int32_t xFrom, int32_t y, const int32_t* lengths,
                                   const double* values, int32_t width, int32_t runs,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage, int32_t blendMode,
                                   const GprPaintMask& paintMask) {
    CompositeRunsOf(xFrom, y, lengths, PackedRuns{values, std::max(width, 0)}, runs, parameters,
                    coverage, constantCoverage, blendMode, paintMask);
}

double* GprRaster::OpaquePixelsOntoInitial(int32_t xFrom, int32_t xTo, int32_t y) {
    if (y < mBounds.mY0 || y >= mBounds.mY1 || xFrom < mBounds.mX0 || xTo > mBounds.mX1 ||
        xFrom >= xTo || mProcessCount != mStride || !HasUnwrittenPixels() ||
        !SourcesOntoInitialPixel())
        return nullptr;
    const size_t r = size_t(y - mBounds.mY0);
    // The claims write the initial pixel only between the written columns and the claimed ones:
    // before xFrom, so that no colour written here is overwritten.
    if (RowIsShared(r) || (mWrittenFrom[r] < mWrittenTo[r] && mWrittenTo[r] > xFrom))
        return nullptr;
    return mColor.GetElements() + int64_t(GetPixelIndex(xFrom, y)) * mStride;
}

bool GprRaster::BeginClaim(int32_t xFrom, int32_t xTo, int32_t y) {
    FillHoles();
    if (y < mBounds.mY0 || y >= mBounds.mY1 || xFrom >= xTo)
        return false;
    StoreOpaqueSpansMeeting(size_t(GetStoredRow(y) - mBounds.mY0), xFrom, xTo);
    int32_t w0 = mBounds.mX0;
    int32_t w1 = mBounds.mX1;
    ClaimColumns(y, xFrom, xTo, w0, w1);
    return true;
}

void GprRaster::SetClaimedColumnsOpaque(size_t r, int32_t from, int32_t to, int32_t y,
                                        bool valuesCached) {
    if (OpaqueSpansOn() && GrowOpaqueSpan(r, from, to, valuesCached))
        return;
    const int32_t i = GetPixelIndex(from, y);
    StoreOpaqueOnes(mShape.GetElements() + i, mOpacity.GetElements() + i, to - from);
}

void GprRaster::SetClaimedOnesFourLanes(bool on) {
    sClaimedOnesFourLanes = on;
}

void GprRaster::ClaimOpaquePixels(int32_t xFrom, int32_t xTo, int32_t y, bool valuesCached) {
    // What CompositeRunsOf does before its block copy of opaque runs onto the initial pixel.
    if (!BeginClaim(xFrom, xTo, y))
        return;
    SetClaimedColumnsOpaque(size_t(y - mBounds.mY0), xFrom, xTo, y, valuesCached);
}

void GprRaster::ClaimCoveredPixels(int32_t xFrom, int32_t xTo, int32_t y, const uint8_t* covers) {
    // What CompositeRunsOf does before its loop of runs onto the initial pixel.
    if (!BeginClaim(xFrom, xTo, y))
        return;
    CoveredPixelsInPlace(xFrom, xTo, y, covers);
}

void GprRaster::ClaimPixelPieces(int32_t xFrom, int32_t xTo, int32_t y, const uint8_t* covers,
                                 const int32_t* whole, int32_t wholeCount, bool valuesCached) {
    // The claims of the pieces one after another, their columns claimed at once: the pieces
    // meet, and no span or written column lies among them.
    if (!BeginClaim(xFrom, xTo, y))
        return;
    const size_t r = size_t(y - mBounds.mY0);
    int32_t x = xFrom;
    for (int32_t k = 0; k <= wholeCount; ++k) {
        const int32_t a = k < wholeCount ? whole[2 * k] : xTo;
        const int32_t b = k < wholeCount ? whole[2 * k + 1] : xTo;
        if (x < a)
            CoveredPixelsInPlace(x, a, y, covers + (x - xFrom));
        if (a < b)
            SetClaimedColumnsOpaque(r, a, b, y, valuesCached);
        x = b;
    }
}

void GprRaster::CoveredPixelsInPlace(int32_t xFrom, int32_t xTo, int32_t y, const uint8_t* covers) {
    // Each pixel as RasterSourceOntoInitial composites it, of shape factor and opacity 1: the
    // source's colour is the one in place, the initial pixel's where the cover is 0.
    const int32_t stride = mStride;
    const double* initial = mUnwrittenPixel.data();
    const int32_t i = GetPixelIndex(xFrom, y);
    double* color = mColor.GetElements() + int64_t(i) * stride;
    double* shape = mShape.GetElements() + i;
    double* opacity = mOpacity.GetElements() + i;
    for (int32_t k = 0; k < xTo - xFrom; ++k, color += stride) {
        const double fs = kRasterCoverageFractions.mValues[covers[k]];
        if (SourceOntoInitialShape(fs, 1.0, initial, stride, shape + k, opacity + k) ==
            OntoInitialColour::kInitial)
            std::memcpy(color, initial, sizeof(double) * size_t(stride));
    }
}

template <class Colours>
void GprRaster::CompositeRunsOf(int32_t xFrom, int32_t y, const int32_t* lengths,
                                const Colours& colours, int32_t runs,
                                const GprOpacityParameters& parameters, const uint8_t* coverage,
                                uint8_t constantCoverage, int32_t blendMode,
                                const GprPaintMask& paintMask) {
    FillHoles();
    if (y < mBounds.mY0 || y >= mBounds.mY1 || runs <= 0)
        return;
    // The runs' columns written out, or claimed, at once: the pixel loops write nothing out.
    bool unit = true;
    const int64_t total = RunLengthsTotal(lengths, runs, unit);
    const int32_t claimFrom = std::max(xFrom, mBounds.mX0);
    const int32_t claimTo = int32_t(std::min<int64_t>(int64_t(xFrom) + total, mBounds.mX1));
    // The row's spans only, those the runs' columns meet: the runs reach no other row or column.
    // Opaque runs onto the initial pixel make spans of their own below.
    StoreOpaqueSpansMeeting(size_t(GetStoredRow(y) - mBounds.mY0), claimFrom, claimTo);
    // The columns written before the claim: the others hold the initial pixel.
    int32_t w0 = mBounds.mX0;
    int32_t w1 = mBounds.mX1;
    const bool ontoInitial = HasUnwrittenPixels() && SourcesOntoInitialPixel();
    if (ontoInitial) {
        if (claimFrom < claimTo)
            ClaimColumns(y, claimFrom, claimTo, w0, w1);
    } else {
        WriteOut(y, xFrom, claimTo);
    }
    // Made where a loop below needs them, on the stack: rows of one or a few runs each come
    // here by the thousand, and most of the opaque ones need neither.
    std::optional<GprDoubleArray> sourceColor;
    std::optional<GprBlendKernels> kernels;
    if (ontoInitial && claimFrom < claimTo && !parameters.mSoftMask.Get() &&
        (w0 >= w1 || claimTo <= w0 || claimFrom >= w1)) {
        // Row y, its stored row taking the block copies' opaque spans through growSpan.
        const auto rowOntoInitial = [&](bool (*growSpan)(void*, int32_t, int32_t),
                                        void* growContext) {
            const auto first = GetPixelIndex(mBounds.mX0, y);
            return RunsOntoInitialRow{mStride,
                                      mProcessCount,
                                      mBounds.mX0,
                                      mBounds.mX1,
                                      mUnwrittenPixel.data(),
                                      mColor.GetElements() + int64_t(first) * mStride,
                                      mShape.GetElements() + first,
                                      mOpacity.GetElements() + first,
                                      growSpan,
                                      growContext,
                                      nullptr};
        };
        // Every column of the runs holds the initial pixel: the runs' pixels in one loop, each
        // run's colour put on the channels in place (runs are often one pixel long).
        if constexpr (std::is_same_v<Colours, PackedRuns>) {
            if (!coverage && constantCoverage == 255 && parameters.mShapeFactor == 1 &&
                parameters.mOpacityFactor == 1 && mProcessCount == mStride &&
                colours.width >= mStride) {
                // The row is its own stored row once its columns are claimed.
                OpaqueSpanRow span{this, size_t(y - mBounds.mY0)};
                const RunsOntoInitialRow row =
                    rowOntoInitial(OpaqueSpansOn() ? &GrowOpaqueSpanOfRow : nullptr, &span);
                auto copy = &CopyOpaqueRunsOntoInitial<0>;
                if (mStride == 1)
                    copy = &CopyOpaqueRunsOntoInitial<1>;
                else if (mStride == 3)
                    copy = &CopyOpaqueRunsOntoInitial<3>;
                else if (mStride == 4)
                    copy = &CopyOpaqueRunsOntoInitial<4>;
                if (sRunTotalsPassedOn)
                    copy(row, xFrom, lengths, colours, runs, total, unit);
                else
                    copy(row, xFrom, lengths, colours, runs, -1, true);
                return;
            }
        }
        kernels.emplace(blendMode, paintMask, mProcessCount, mSpotCount);
        sourceColor.emplace();
        sourceColor->Resize(mStride);
        const RunsOntoInitialRow row = rowOntoInitial(nullptr, nullptr);
        auto composite = &CompositeRunsOntoInitial<0, Colours>;
        if (mStride == 1)
            composite = &CompositeRunsOntoInitial<1, Colours>;
        else if (mStride == 3)
            composite = &CompositeRunsOntoInitial<3, Colours>;
        else if (mStride == 4)
            composite = &CompositeRunsOntoInitial<4, Colours>;
        composite(row, xFrom, lengths, colours, runs, parameters.mShapeFactor,
                  parameters.mOpacityFactor, coverage, constantCoverage, sourceColor->GetElements(),
                  *kernels);
        return;
    }
    int64_t x = xFrom;
    for (int32_t r = 0; r < runs; ++r) {
        const int64_t end = x + std::max(lengths[r], 0);
        const int32_t from = int32_t(std::max<int64_t>(x, mBounds.mX0));
        const int32_t to = int32_t(std::min<int64_t>(end, mBounds.mX1));
        if (from < to) {
            if (!kernels) {
                kernels.emplace(blendMode, paintMask, mProcessCount, mSpotCount);
                sourceColor.emplace();
            }
            RunOnChannels(colours, r, mProcessCount, mSpotCount, *sourceColor);
            SplitByWritten(from, to, w0, w1, [&](int32_t a, int32_t b, bool unwritten) {
                if (unwritten)
                    CompositeColorOntoInitial(a, b, y, xFrom, *sourceColor, *kernels, parameters,
                                              coverage, constantCoverage);
                else
                    CompositeColorPixels(a, b, y, xFrom, *sourceColor, *kernels, parameters,
                                         coverage, constantCoverage);
            });
        }
        x = end;
    }
}

void GprRaster::GetRowSegment(int32_t xFrom, int32_t xTo, int32_t y, GprRasterRow& row) const {
    if (y < mBounds.mY0 || y >= mBounds.mY1 || xFrom < mBounds.mX0 || xTo > mBounds.mX1 ||
        xFrom > xTo)
        throw GSimpleException(GException::kGeneral);
    WriteOut(y, xFrom, xTo);
    // WriteOut leaves a row that shares values with others as it is: the stored row's span.
    StoreOpaqueSpan(size_t(GetStoredRow(y) - mBounds.mY0));
    const int32_t n = xTo - xFrom;
    row.SetColorModel(mColorContext.GetProcessSpace(), mColorContext.GetInkChannelMap(),
                      mProcessCount);
    row.mFirstX = xFrom;
    row.mEndX = xTo;
    row.mValues.Resize(n * mStride);
    row.mShapes.Resize(n);
    row.mOpacities.Resize(n);
    const int32_t first = GetPixelIndex(xFrom, y);
    if (n == 0)
        return;
    std::memcpy(row.mValues.GetElements(), mColor.GetElements() + int64_t(first) * mStride,
                sizeof(double) * size_t(n) * size_t(mStride));
    std::memcpy(row.mShapes.GetElements(), mShape.GetElements() + first,
                sizeof(double) * size_t(n));
    std::memcpy(row.mOpacities.GetElements(), mOpacity.GetElements() + first,
                sizeof(double) * size_t(n));
}

// Inline: CompositeRasterRow, its one caller, asks once a row.
[[gnu::always_inline]] inline void GprRaster::InnerColumnsOfShape(int32_t y, int32_t& from,
                                                                  int32_t& to) const {
    const double* initial = GetUnwrittenPixel();
    int32_t w0 = mBounds.mX0;
    int32_t w1 = mBounds.mX1;
    if (initial)
        GetWrittenColumns(y, w0, w1);
    if (initial && initial[mStride] == 0) {
        // Unwritten columns hold the initial pixel of shape 0: only the written ones can count.
        from = std::max(from, w0);
        to = std::min(to, w1);
    }
    StoreOpaqueSpan(size_t(GetStoredRow(y) - mBounds.mY0));
    // The row's shapes from column mX0 on, its index found once.
    const double* shapes = mShape.GetElements() + GetPixelIndex(mBounds.mX0, GetStoredRow(y));
    const int32_t x0 = mBounds.mX0;
    if (RowSetupShortcutsOn() && (!initial || initial[mStride] == 0)) {
        // Every column left is written (or the raster is): the stored shapes alone say.
        while (from < to && shapes[from - x0] == 0)
            ++from;
        while (from < to && shapes[to - 1 - x0] == 0)
            --to;
        return;
    }
    // The stored shape in the written columns, the initial pixel's elsewhere.
    auto zero = [&](int32_t x) {
        return initial && (x < w0 || x >= w1) ? initial[mStride] == 0 : shapes[x - x0] == 0;
    };
    while (from < to && zero(from))
        ++from;
    while (from < to && zero(to - 1))
        --to;
}

GprFetchedRows::GprFetchedRows() = default;

GprFetchedRows::~GprFetchedRows() = default;

GprBlendKernels& GprFetchedRows::KernelsFor(int32_t blendMode, const GprPaintMask& paintMask,
                                            int32_t processCount, int32_t spotCount) {
    if (!mKernels || mKernelBlendMode != blendMode || mKernelPaintMask != &paintMask ||
        mKernelOverprintMode != paintMask.mOverprintMode ||
        mKernels->GetProcessCount() != std::max(processCount, 0) ||
        mKernels->GetSpotCount() != std::max(spotCount, 0)) {
        mKernels.reset();
        mKernels.emplace(blendMode, paintMask, processCount, spotCount);
        mKernelBlendMode = blendMode;
        mKernelPaintMask = &paintMask;
        mKernelOverprintMode = paintMask.mOverprintMode;
    }
    return *mKernels;
}

void GprRaster::CompositeRasterRow(int32_t xFrom, int32_t xTo, int32_t y, const GprRaster& source,
                                   const GprPaintAttributes& attributes,
                                   GSmartPtr<GCConverter> converter,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage, int32_t blendMode,
                                   const GprPaintMask& paintMask) {
    GprFetchedRows rows;
    CompositeRasterRow(xFrom, xTo, y, source, attributes, std::move(converter), parameters,
                       coverage, constantCoverage, blendMode, paintMask, rows);
}

void GprRaster::CompositeRasterRow(int32_t xFrom, int32_t xTo, int32_t y, const GprRaster& source,
                                   const GprPaintAttributes& attributes,
                                   GSmartPtr<GCConverter> converter,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage, int32_t blendMode,
                                   const GprPaintMask& paintMask, GprFetchedRows& rows) {
    FillHoles();
    source.FillHoles();
    const Bounds& s = source.GetBounds();
    if (y < mBounds.mY0 || y >= mBounds.mY1 || y < s.mY0 || y >= s.mY1)
        return;
    int32_t xa = std::max({xFrom, mBounds.mX0, s.mX0});
    int32_t xb = std::min({xTo, mBounds.mX1, s.mX1});
    if (xa >= xb)
        return;
    // Every compositor passes over source pixels of shape 0 (a NaN shape is not 0), and so does
    // the conversion of a fetched row: the margins of such pixels (the corners of a turned
    // image, the sides of a glyph) are neither fetched nor composited.
    source.InnerColumnsOfShape(y, xa, xb);
    if (xa >= xb)
        return;

    // A row already in this raster's colour model that needs neither conversion nor the removal
    // of a backdrop is read in place; any other is fetched into a row buffer and brought into
    // this raster's channels there.
    const GprColorContext& sourceContext = source.GetColorContext();
    GOColorSpaceResource* sourceSpace = sourceContext.GetProcessSpace().GetSpace();
    const int32_t sourceType = sourceSpace ? sourceSpace->GetType() : 0;
    const bool inPlace = !converter.Get() && &source != this &&
                         !sourceContext.GetBackdropRaster() &&
                         sourceContext.GetProcessSpace() == mColorContext.GetProcessSpace() &&
                         sourceContext.GetInkChannelMap() == mColorContext.GetInkChannelMap() &&
                         sourceType != GOColorSpaceResource::kSeparation &&
                         sourceType != GOColorSpaceResource::kDeviceN && source.mStride == mStride;
    const double* rowColors;
    const double* rowShapes;
    const double* rowOpacities;
    int32_t from = xa;
    int32_t to = xb;
    if (inPlace) {
        converter.Reset();
        // Source pixels of shape 0 are passed over: where the source still holds an initial
        // pixel of shape 0, only its written columns are composited.
        // InnerColumnsOfShape has kept to those columns and stored the row's spans already.
        const double* initial = source.GetUnwrittenPixel();
        if (!RowSetupShortcutsOn() && initial && initial[source.mStride] == 0) {
            int32_t w0 = 0;
            int32_t w1 = 0;
            source.GetWrittenColumns(y, w0, w1);
            from = std::max(from, w0);
            to = std::min(to, w1);
            if (from >= to)
                return;
        }
        source.WriteOut(y, from, to);
        if (!RowSetupShortcutsOn())
            source.StoreOpaqueSpan(size_t(source.GetStoredRow(y) - s.mY0));
        const int32_t s0 = source.GetPixelIndex(from, y);
        rowColors = source.mColor.GetElements() + int64_t(s0) * mStride;
        rowShapes = source.mShape.GetElements() + s0;
        rowOpacities = source.mOpacity.GetElements() + s0;
    } else {
        // Made only for a row that is fetched (an in-place read needs no buffers); a row kept
        // from an earlier fetch takes the colour model and size anew.
        if (!rows.mRow)
            rows.mRow = std::make_unique<GprRasterRow>(sourceContext, source.mProcessCount);
        GprRasterRow& row = *rows.mRow;
        source.GetRowSegment(from, to, y, row);
        if (const GprRaster* backdrop = sourceContext.GetBackdropRaster()) {
            if (!rows.mBackdropRow)
                rows.mBackdropRow = std::make_unique<GprRasterRow>(backdrop->GetColorContext(),
                                                                   backdrop->mProcessCount);
            GprRasterRow& backdropRow = *rows.mBackdropRow;
            backdrop->GetRowSegment(from, to, y, backdropRow);
            // A group has its backdrop's channel layout; another would be read past its end.
            if (backdropRow.mStride != row.mStride)
                throw GSimpleException(GException::kGeneral);
            GprRemoveBackdrop(row, backdropRow);
        }
        GprConvertRow(row, attributes, converter, mColorContext);
        // The conversion must leave the row in this raster's channels.
        if (row.mStride != mStride || row.mValues.GetCount() != (to - from) * mStride ||
            row.GetPixelCount() != to - from)
            throw GSimpleException(GException::kGeneral);
        rowColors = row.mValues.GetElements();
        rowShapes = row.mShapes.GetElements();
        rowOpacities = row.mOpacities.GetElements();
    }
    if (RowSetupShortcutsOn()) {
        CompositeRowValues(from, to, y, xFrom, rowColors, rowShapes, rowOpacities,
                           rows.KernelsFor(blendMode, paintMask, mProcessCount, mSpotCount),
                           parameters, coverage, constantCoverage);
        return;
    }
    GprBlendKernels kernels(blendMode, paintMask, mProcessCount, mSpotCount);
    CompositeRowValues(from, to, y, xFrom, rowColors, rowShapes, rowOpacities, kernels, parameters,
                       coverage, constantCoverage);
}

namespace {

bool sConvertedRowsIntoPlane = true;
bool sCompositedSpanColorsLeft = true;

} // namespace

void GprRaster::SetConvertedRowsIntoPlane(bool on) {
    sConvertedRowsIntoPlane = on;
}

void GprRaster::SetCompositedSpanColorsLeft(bool on) {
    sCompositedSpanColorsLeft = on;
}

bool GprRaster::LeavesCompositedSpanColors() const {
    // The rows ConvertRowIntoPlane leaves: process channels alone, a byte a value.
    return sCompositedSpanColorsLeft && mSpotCount == 0 && mStride == mProcessCount &&
           LeavesSpanColorsNow();
}

bool GprRaster::ConvertRowIntoPlane(int32_t y, GprRasterRow& row,
                                    const GprPaintAttributes& attributes,
                                    GSmartPtr<GCConverter>& converter,
                                    const GprOpacityParameters& parameters, int32_t blendMode,
                                    const GprPaintMask& paintMask) {
    // What CompositeValuesRow does with such a row: the columns claimed as one run onto the
    // initial pixel, the pixels before the row's opaque run and after it composited one by one
    // (or as runs of shape 0), the run's colours copied as one block and the run taken into the
    // row's opaque spans (or given shapes and opacities of 1).
    const int32_t from = row.mFirstX;
    const int32_t to = row.mEndX;
    const int32_t n = to - from;
    if (!sOpaqueRunCopies || mSpotCount != 0 || mStride != mProcessCount || mStride <= 0 ||
        mStride > kIntoPlaneStride || from < mBounds.mX0 || to > mBounds.mX1 ||
        parameters.mSoftMask.Get() || parameters.mShapeFactor != 1 ||
        parameters.mOpacityFactor != 1 || row.mOpacities.GetCount() != n ||
        row.mValues.GetCount() != int64_t(n) * row.mStride)
        return false;
    const double* const shapes = row.mShapes.GetElements();
    const double* const opacities = row.mOpacities.GetElements();
    // The opaque run [a, b) and the few pixels around it, at either end of the row.
    int32_t a = 0;
    while (a < n && a <= kIntoPlaneEdge && !(shapes[a] == 1 && opacities[a] == 1))
        ++a;
    if (a >= n || a > kIntoPlaneEdge)
        return false;
    const int32_t b =
        a + 1 + OpaqueSourceRun(shapes + a + 1, opacities + a + 1, nullptr, n - a - 1);
    if (n - b > kIntoPlaneEdge)
        return false;
    if (!ClaimGapHolesOn())
        FillHoles();
    if (!ColumnsTakeSourcesAlone(y, from, to))
        return false;
    int32_t w0 = 0;
    int32_t w1 = 0;
    ClaimColumnsLeavingGap(y, from, to, w0, w1);
    const int32_t first = GetPixelIndex(from, y);
    double* const plane = mColor.GetElements() + int64_t(first) * mStride;
    // Left out of the plane, the colours are converted beside it, their run's bytes written from
    // there while they are in the caches.
    const bool leave = LeavesSpanColorsNow();
    if (leave && mLeftColors.size() < size_t(n) * size_t(mStride))
        mLeftColors.resize(size_t(n) * size_t(mStride));
    double* const colors = leave ? mLeftColors.data() : plane;
    // Columns claimed but not given their colours take the initial pixel back.
    bool written = false;
    try {
        written = GprConvertRowInto(row, attributes, converter, mColorContext, colors,
                                    int64_t(n) * mStride, true);
        // The conversion must leave the row in this raster's channels.
        if (row.mStride != mStride || row.GetPixelCount() != n ||
            (!written && row.mValues.GetCount() != int64_t(n) * mStride))
            throw GSimpleException(GException::kGeneral);
    } catch (...) {
        FillInitial(y, from, to);
        throw;
    }
    // The colours of the pixels around the run, which their compositing writes over.
    double edges[2 * kIntoPlaneEdge * kIntoPlaneStride];
    const double* const converted = written ? colors : row.mValues.GetElements();
    const int64_t lead = int64_t(a) * mStride;
    const int64_t trail = int64_t(n - b) * mStride;
    std::copy_n(converted, lead, edges);
    std::copy_n(converted + int64_t(b) * mStride, trail, edges + lead);
    OpaqueSpanRow span{this, size_t(y - mBounds.mY0)};
    bool colorsLeft = false;
    if (leave && GrowSpanLeavingColors(span.row, from + a, from + b)) {
        GprRenderedImageByteStream::ValuesToBytes(
            converted + lead, int64_t(b - a) * mStride,
            reinterpret_cast<uint8_t*>(mSpanBytes.GetElements()) + int64_t(first + a) * mStride);
        colorsLeft = true;
    } else if (!written || leave) {
        std::memcpy(plane + lead, converted + lead,
                    sizeof(double) * size_t(b - a) * size_t(mStride));
    }
    const RunsOntoInitialRow onto{mStride,
                                  mProcessCount,
                                  mBounds.mX0,
                                  mBounds.mX1,
                                  mUnwrittenPixel.data(),
                                  mColor.GetElements(),
                                  mShape.GetElements(),
                                  mOpacity.GetElements(),
                                  OpaqueSpansOn() ? &GrowOpaqueSpanOfRow : nullptr,
                                  &span,
                                  nullptr};
    GprBlendKernels kernels(blendMode, paintMask, mProcessCount, mSpotCount);
    const auto composite = [&](int32_t c0, int32_t c1, const double* sources) {
        if (c0 >= c1)
            return;
        switch (mStride) {
        case 1:
            CompositeValuesOntoInitial<1>(onto, from + c0, from + c1, y, first + c0, from + c0,
                                          sources, shapes + c0, opacities + c0, parameters, nullptr,
                                          255, kernels);
            break;
        case 3:
            CompositeValuesOntoInitial<3>(onto, from + c0, from + c1, y, first + c0, from + c0,
                                          sources, shapes + c0, opacities + c0, parameters, nullptr,
                                          255, kernels);
            break;
        case 4:
            CompositeValuesOntoInitial<4>(onto, from + c0, from + c1, y, first + c0, from + c0,
                                          sources, shapes + c0, opacities + c0, parameters, nullptr,
                                          255, kernels);
            break;
        default:
            CompositeValuesOntoInitial<0>(onto, from + c0, from + c1, y, first + c0, from + c0,
                                          sources, shapes + c0, opacities + c0, parameters, nullptr,
                                          255, kernels);
            break;
        }
    };
    composite(0, a, edges);
    if (!colorsLeft && (!OpaqueSpansOn() || !GrowOpaqueSpan(span.row, from + a, from + b))) {
        std::fill_n(mShape.GetElements() + first + a, b - a, 1.0);
        std::fill_n(mOpacity.GetElements() + first + a, b - a, 1.0);
    }
    composite(b, n, edges + lead);
    return true;
}

void GprRaster::CompositeConvertedRow(int32_t y, GprRasterRow& row,
                                      const GprPaintAttributes& attributes,
                                      GSmartPtr<GCConverter> converter,
                                      const GprOpacityParameters& parameters, int32_t blendMode,
                                      const GprPaintMask& paintMask) {
    const int32_t n = row.GetPixelCount();
    if (y < mBounds.mY0 || y >= mBounds.mY1 || n <= 0 || row.mEndX - row.mFirstX != n ||
        row.mFirstX >= mBounds.mX1 || row.mEndX <= mBounds.mX0)
        return;
    if (sConvertedRowsIntoPlane &&
        ConvertRowIntoPlane(y, row, attributes, converter, parameters, blendMode, paintMask))
        return;
    GprConvertRow(row, attributes, converter, mColorContext, true);
    // The conversion must leave the row in this raster's channels.
    if (row.mStride != mStride || row.mValues.GetCount() != n * mStride || row.GetPixelCount() != n)
        throw GSimpleException(GException::kGeneral);
    CompositeImageValuesRow(row.mFirstX, row.mEndX, y, row.mValues.GetElements(),
                            row.mShapes.GetElements(), row.mOpacities.GetElements(), parameters,
                            blendMode, paintMask);
}

void GprRaster::CompositeValuesRow(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                                   const double* shapes, const double* opacities,
                                   const GprOpacityParameters& parameters, int32_t blendMode,
                                   const GprPaintMask& paintMask) {
    CompositeValuesRow(xFrom, xTo, y, colors, shapes, opacities, nullptr, parameters, blendMode,
                       paintMask);
}

void GprRaster::CompositeValuesRow(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                                   const double* shapes, const double* opacities,
                                   const uint8_t* coverage, const GprOpacityParameters& parameters,
                                   int32_t blendMode, const GprPaintMask& paintMask) {
    CompositeValuesRowOf(xFrom, xTo, y, colors, shapes, opacities, coverage, parameters, blendMode,
                         paintMask, false);
}

void GprRaster::CompositeImageValuesRow(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                                        const double* shapes, const double* opacities,
                                        const GprOpacityParameters& parameters, int32_t blendMode,
                                        const GprPaintMask& paintMask) {
    CompositeValuesRowOf(xFrom, xTo, y, colors, shapes, opacities, nullptr, parameters, blendMode,
                         paintMask, true);
}

void GprRaster::CompositeValuesRowOf(int32_t xFrom, int32_t xTo, int32_t y, const double* colors,
                                     const double* shapes, const double* opacities,
                                     const uint8_t* coverage,
                                     const GprOpacityParameters& parameters, int32_t blendMode,
                                     const GprPaintMask& paintMask, bool imageRow) {
    // The row alone is read and written: with claim gap holes its own holes are written out
    // where it reads them (CompositeRowValues), the other rows keep theirs.
    if (!ClaimGapHolesOn())
        FillHoles();
    if (y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    if (from >= to)
        return;
    const int32_t skip = from - xFrom;
    GprBlendKernels kernels(blendMode, paintMask, mProcessCount, mSpotCount);
    CompositeRowValues(from, to, y, xFrom, colors + int64_t(skip) * mStride, shapes + skip,
                       opacities + skip, kernels, parameters, coverage, 255, imageRow);
}

void GprRaster::CompositeValuePieces(int32_t y, const ValuePiece* pieces, int32_t count,
                                     const GprOpacityParameters& parameters, int32_t blendMode,
                                     const GprPaintMask& paintMask) {
    // As CompositeValuesRow: the row alone is read and written.
    if (!ClaimGapHolesOn())
        FillHoles();
    if (count <= 0 || y < mBounds.mY0 || y >= mBounds.mY1)
        return;
    GprBlendKernels kernels(blendMode, paintMask, mProcessCount, mSpotCount);
    const auto composite = [&](const ValuePiece& piece, int32_t from, int32_t to) {
        const int32_t skip = from - piece.mFrom;
        CompositeRowValues(from, to, y, piece.mFrom, piece.mColors + int64_t(skip) * mStride,
                           piece.mShapes + skip, piece.mOpacities + skip, kernels, parameters,
                           piece.mCovers, 255);
    };
    const auto eachAlone = [&] {
        for (int32_t k = 0; k < count; ++k) {
            const int32_t from = std::max(pieces[k].mFrom, mBounds.mX0);
            const int32_t to = std::min(pieces[k].mTo, mBounds.mX1);
            if (from < to)
                composite(pieces[k], from, to);
        }
    };
    if (!HasUnwrittenPixels() || !SourcesOntoInitialPixel()) {
        eachAlone();
        return;
    }
    // The pieces' columns within the bounds, from left to right and apart, from first to end.
    int32_t first = 0;
    int32_t end = 0;
    if (!SpansApartWithin(pieces, count, mBounds.mX0, mBounds.mX1, first, end)) {
        eachAlone();
        return;
    }
    if (first >= end)
        return;
    // Only where every piece, claimed alone in turn, would find its columns unwritten.
    int32_t w0 = 0;
    int32_t w1 = 0;
    GetWrittenColumns(y, w0, w1);
    if (w0 < w1 && w1 > first) {
        eachAlone();
        return;
    }
    // The claim of the first piece leaves the columns before it as the claims of the pieces
    // alone would (a hole where there is room); those between the pieces take the initial
    // pixel, which compositing them alone would leave there.
    ClaimColumnsLeavingGap(y, first, end, w0, w1);
    OpaqueSpanRow span{this, size_t(y - mBounds.mY0)};
    const RunsOntoInitialRow onto{mStride,
                                  mProcessCount,
                                  mBounds.mX0,
                                  mBounds.mX1,
                                  mUnwrittenPixel.data(),
                                  mColor.GetElements(),
                                  mShape.GetElements(),
                                  mOpacity.GetElements(),
                                  OpaqueSpansOn() ? &GrowOpaqueSpanOfRow : nullptr,
                                  &span,
                                  nullptr};
    int32_t filled = first;
    for (int32_t k = 0; k < count; ++k) {
        const ValuePiece& piece = pieces[k];
        const int32_t a = std::max(piece.mFrom, mBounds.mX0);
        const int32_t b = std::min(piece.mTo, mBounds.mX1);
        if (a >= b)
            continue;
        FillInitial(y, filled, a);
        filled = b;
        const int32_t skip = a - piece.mFrom;
        const double* colors = piece.mColors + int64_t(skip) * mStride;
        const double* shapes = piece.mShapes + skip;
        const double* opacities = piece.mOpacities + skip;
        const int32_t at = GetPixelIndex(a, y);
        if (piece.mFinished) {
            const double* finished = piece.mFinished + int64_t(skip) * FinishedStride();
            switch (mStride) {
            case 1:
                CopyFinishedOntoInitial<1>(onto, a, b, at, colors, finished);
                break;
            case 3:
                CopyFinishedOntoInitial<3>(onto, a, b, at, colors, finished);
                break;
            case 4:
                CopyFinishedOntoInitial<4>(onto, a, b, at, colors, finished);
                break;
            default:
                CopyFinishedOntoInitial<0>(onto, a, b, at, colors, finished);
                break;
            }
            continue;
        }
        switch (mStride) {
        case 1:
            CompositeValuesOntoInitial<1>(onto, a, b, y, at, piece.mFrom, colors, shapes, opacities,
                                          parameters, piece.mCovers, 255, kernels);
            break;
        case 3:
            CompositeValuesOntoInitial<3>(onto, a, b, y, at, piece.mFrom, colors, shapes, opacities,
                                          parameters, piece.mCovers, 255, kernels);
            break;
        case 4:
            CompositeValuesOntoInitial<4>(onto, a, b, y, at, piece.mFrom, colors, shapes, opacities,
                                          parameters, piece.mCovers, 255, kernels);
            break;
        default:
            CompositeValuesOntoInitial<0>(onto, a, b, y, at, piece.mFrom, colors, shapes, opacities,
                                          parameters, piece.mCovers, 255, kernels);
            break;
        }
    }
}

namespace {

// Takes an opaque run of FinishValuesOntoInitial's sources into its marks; the shapes and
// opacities are stored.
bool MarkFinishedOpaqueRun(void* context, int32_t from, int32_t to) {
    std::fill(static_cast<uint8_t*>(context) + from, static_cast<uint8_t*>(context) + to,
              uint8_t(1));
    return false;
}

} // namespace

bool GprRaster::FinishValuesOntoInitial(int32_t count, const double* colors, const double* shapes,
                                        const double* opacities, const uint8_t* covers,
                                        const GprOpacityParameters& parameters, int32_t blendMode,
                                        double* finished) const {
    if (!HasUnwrittenPixels() || !SourcesOntoInitialPixel() || parameters.mSoftMask.Get())
        return false;
    if (count <= 0)
        return true;
    const size_t n = size_t(count);
    std::vector<double> outColors(n * size_t(mStride));
    std::vector<double> outShapes(n);
    std::vector<double> outOpacities(n);
    std::vector<uint8_t> opaque(n, 0);
    const RunsOntoInitialRow onto{mStride,
                                  mProcessCount,
                                  0,
                                  count,
                                  mUnwrittenPixel.data(),
                                  outColors.data(),
                                  outShapes.data(),
                                  outOpacities.data(),
                                  &MarkFinishedOpaqueRun,
                                  opaque.data(),
                                  nullptr};
    GprBlendKernels kernels(blendMode, GprPaintMask(), mProcessCount, mSpotCount);
    // The row is only read for a soft mask's samples, and there is none.
    const int32_t y = mBounds.mY0;
    switch (mStride) {
    case 1:
        CompositeValuesOntoInitial<1>(onto, 0, count, y, 0, 0, colors, shapes, opacities,
                                      parameters, covers, 255, kernels);
        break;
    case 3:
        CompositeValuesOntoInitial<3>(onto, 0, count, y, 0, 0, colors, shapes, opacities,
                                      parameters, covers, 255, kernels);
        break;
    case 4:
        CompositeValuesOntoInitial<4>(onto, 0, count, y, 0, 0, colors, shapes, opacities,
                                      parameters, covers, 255, kernels);
        break;
    default:
        CompositeValuesOntoInitial<0>(onto, 0, count, y, 0, 0, colors, shapes, opacities,
                                      parameters, covers, 255, kernels);
        break;
    }
    const int32_t step = FinishedStride();
    // From right to left, each opaque pixel with the count of its run's pixels from it on.
    double run = 0;
    for (size_t p = n; p-- > 0;) {
        double* out = finished + p * size_t(step);
        std::memcpy(out, outColors.data() + p * size_t(mStride), sizeof(double) * size_t(mStride));
        out[mStride] = outShapes[p];
        out[mStride + 1] = outOpacities[p];
        run = opaque[p] ? run + 1 : 0;
        out[mStride + 2] = run;
    }
    return true;
}

bool GprRaster::ColumnsTakeSourcesAlone(int32_t y, int32_t xFrom, int32_t xTo) const {
    if (y < mBounds.mY0 || y >= mBounds.mY1 || !HasUnwrittenPixels() || !SourcesOntoInitialPixel())
        return false;
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    if (from >= to)
        return false;
    int32_t w0 = 0;
    int32_t w1 = 0;
    GetWrittenColumns(y, w0, w1);
    return w0 >= w1 || w1 <= from || to <= w0;
}

namespace {

bool sCopiedOpaqueSpans = true;

} // namespace

void GprRaster::SetFinishedRunLengths(bool on) {
    gFinishedRunLengths = on;
}

void GprRaster::SetCopiedOpaqueSpans(bool on) {
    sCopiedOpaqueSpans = on;
}

void GprRaster::CopyColumnsOfRow(size_t r, size_t source, int32_t from, int32_t to,
                                 bool keepSpans) {
    // The source's opaque spans over the columns, taken before row r's own grow (which may
    // store every span).
    int32_t spans[2 * kOpaqueSpans];
    int32_t spanCount = 0;
    // The spans copied whose colours are left out of the plane, a bit a span.
    uint32_t colorsLeft = 0;
    if (keepSpans && !mOpaqueCounts.empty()) {
        const int32_t* sourceSpans = mOpaqueSpans.data() + source * 2 * kOpaqueSpans;
        const uint8_t sourceLeft = OpaqueSpansWithColorsLeft(source);
        for (int32_t k = 0; k < mOpaqueCounts[source]; ++k) {
            const int32_t a = std::max(sourceSpans[2 * k], from);
            const int32_t b = std::min(sourceSpans[2 * k + 1], to);
            if (a < b) {
                spans[2 * spanCount] = a;
                spans[2 * spanCount + 1] = b;
                colorsLeft |= ((sourceLeft >> k) & 1u) << spanCount;
                ++spanCount;
            }
        }
    } else {
        StoreOpaqueSpan(source);
    }
    if (from >= to)
        return;
    const int32_t origin = GetPixelIndex(from, mBounds.mY0 + int32_t(source));
    const int32_t target = GetPixelIndex(from, mBounds.mY0 + int32_t(r));
    const auto copyColors = [&](int32_t a, int32_t b) {
        if (a >= b)
            return;
        const int64_t d = int64_t(a - from) * mStride;
        std::memcpy(mColor.GetElements() + int64_t(target) * mStride + d,
                    mColor.GetElements() + int64_t(origin) * mStride + d,
                    sizeof(double) * size_t(b - a) * size_t(mStride));
    };
    if (colorsLeft == 0) {
        copyColors(from, to);
    } else {
        // The plane holds no colours under the marked spans: they take their bytes instead.
        int32_t c = from;
        for (int32_t k = 0; k < spanCount; ++k) {
            if (((colorsLeft >> k) & 1u) == 0)
                continue;
            copyColors(c, spans[2 * k]);
            c = spans[2 * k + 1];
        }
        copyColors(c, to);
    }
    // The shapes and opacities between the source's spans as the planes hold them; those in the
    // spans are 1, kept as spans of the row where it has room for them.
    const auto copyPlanes = [&](int32_t a, int32_t b) {
        if (a >= b)
            return;
        const int32_t d = a - from;
        std::memcpy(mShape.GetElements() + target + d, mShape.GetElements() + origin + d,
                    sizeof(double) * size_t(b - a));
        std::memcpy(mOpacity.GetElements() + target + d, mOpacity.GetElements() + origin + d,
                    sizeof(double) * size_t(b - a));
    };
    int32_t x = from;
    for (int32_t k = 0; k < spanCount; ++k) {
        const int32_t a = spans[2 * k];
        const int32_t b = spans[2 * k + 1];
        copyPlanes(x, a);
        if (((colorsLeft >> k) & 1u) != 0) {
            if (!GrowSpanLeavingColors(r, a, b))
                throw SpanColorsNeeded{};
            uint8_t* bytes = reinterpret_cast<uint8_t*>(mSpanBytes.GetElements());
            const int64_t d = int64_t(a - from) * mStride;
            std::memcpy(bytes + int64_t(target) * mStride + d,
                        bytes + int64_t(origin) * mStride + d, size_t(b - a) * size_t(mStride));
            x = b;
            continue;
        }
        if (!GrowOpaqueSpan(r, a, b)) {
            const int32_t i = target + (a - from);
            std::fill_n(mShape.GetElements() + i, b - a, 1.0);
            std::fill_n(mOpacity.GetElements() + i, b - a, 1.0);
        }
        x = b;
    }
    copyPlanes(x, to);
}

void GprRaster::CopyRowColumns(int32_t model, int32_t y, int32_t xFrom, int32_t xTo) {
    // The rows read and written alone: with claim gap holes the other rows keep their holes.
    const bool rowHoles = ClaimGapHolesOn();
    if (!rowHoles)
        FillHoles();
    if (!ColumnsTakeSourcesAlone(y, xFrom, xTo) || model < mBounds.mY0 || model >= mBounds.mY1 ||
        model == y)
        throw GSimpleException(GException::kGeneral);
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    int32_t m0 = 0;
    int32_t m1 = 0;
    GetWrittenColumns(model, m0, m1);
    if (m0 > from || m1 < to)
        throw GSimpleException(GException::kGeneral);
    if (rowHoles)
        FillStoredRowHoles(size_t(model - mBounds.mY0));
    int32_t w0 = 0;
    int32_t w1 = 0;
    ClaimColumnsLeavingGap(y, from, to, w0, w1);
    const size_t stored = size_t(GetStoredRow(model) - mBounds.mY0);
    CopyColumnsOfRow(size_t(y - mBounds.mY0), stored, from, to, sCopiedOpaqueSpans);
}

void GprRaster::ShareRowColumns(int32_t model, int32_t y, int32_t xFrom, int32_t xTo) {
    // The rows read and written alone: with claim gap holes the other rows keep their holes, and
    // a row shares the planes of a model without any (GetRowHoles names the row's own).
    if (!ClaimGapHolesOn())
        FillHoles();
    else if (model >= mBounds.mY0 && model < mBounds.mY1)
        FillStoredRowHoles(size_t(model - mBounds.mY0));
    if (!ColumnsTakeSourcesAlone(y, xFrom, xTo) || model < mBounds.mY0 || model >= mBounds.mY1 ||
        model == y)
        throw GSimpleException(GException::kGeneral);
    const int32_t from = std::max(xFrom, mBounds.mX0);
    const int32_t to = std::min(xTo, mBounds.mX1);
    int32_t m0 = 0;
    int32_t m1 = 0;
    GetWrittenColumns(model, m0, m1);
    int32_t w0 = 0;
    int32_t w1 = 0;
    GetWrittenColumns(y, w0, w1);
    // Whole rows are never shared: a raster whose rows are all whole drops its written runs,
    // which the sharing keeps to.
    if (m0 != from || m1 != to || w0 < w1 || (from == mBounds.mX0 && to == mBounds.mX1)) {
        CopyRowColumns(model, y, xFrom, xTo);
        return;
    }
    if (mRowSource.empty()) {
        mRowSource.assign(size_t(GetHeight()), -1);
        mRowSharers.assign(size_t(GetHeight()), 0);
    }
    const size_t r = size_t(y - mBounds.mY0);
    const size_t source = size_t(GetStoredRow(model) - mBounds.mY0);
    mRowSource[r] = int32_t(source);
    ++mRowSharers[source];
    ++mSharedRows;
    mWrittenFrom[r] = from;
    mWrittenTo[r] = to;
}

void GprRaster::CompositeRowValues(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                   const double* rowColors, const double* rowShapes,
                                   const double* rowOpacities, GprBlendKernels& kernels,
                                   const GprOpacityParameters& parameters, const uint8_t* coverage,
                                   uint8_t constantCoverage, bool imageRow) {
    if (!HasUnwrittenPixels() || !SourcesOntoInitialPixel()) {
        WriteOut(y, from, to);
        CompositeWrittenRowValues(from, to, y, xFrom, rowColors, rowShapes, rowOpacities, kernels,
                                  parameters, coverage, constantCoverage);
        return;
    }
    // Pixels still holding the initial pixel take their result from it without being written
    // out first.
    int32_t w0 = 0;
    int32_t w1 = 0;
    ClaimColumnsLeavingGap(y, from, to, w0, w1);
    // A piece of unwritten columns followed by written ones would leave a span that takes in
    // theirs, whose colours their compositing then reads: only the row's last piece leaves its
    // colours.
    const bool leave = imageRow && LeavesCompositedSpanColors();
    SplitByWritten(from, to, w0, w1, [&](int32_t a, int32_t b, bool unwritten) {
        const int32_t skip = a - from;
        const double* colors = rowColors + int64_t(skip) * mStride;
        if (!unwritten) {
            CompositeWrittenRowValues(a, b, y, xFrom, colors, rowShapes + skip, rowOpacities + skip,
                                      kernels, parameters, coverage, constantCoverage);
            return;
        }
        // The row is its own stored row once its columns are claimed.
        OpaqueSpanRow span{this, size_t(y - mBounds.mY0)};
        const RunsOntoInitialRow row{mStride,
                                     mProcessCount,
                                     mBounds.mX0,
                                     mBounds.mX1,
                                     mUnwrittenPixel.data(),
                                     mColor.GetElements(),
                                     mShape.GetElements(),
                                     mOpacity.GetElements(),
                                     OpaqueSpansOn() ? &GrowOpaqueSpanOfRow : nullptr,
                                     &span,
                                     leave && b == to ? &LeaveSpanColorsOfRow : nullptr};
        const int32_t first = GetPixelIndex(a, y);
        const double* shapes = rowShapes + skip;
        const double* opacities = rowOpacities + skip;
        switch (mStride) {
        case 1:
            CompositeValuesOntoInitial<1>(row, a, b, y, first, xFrom, colors, shapes, opacities,
                                          parameters, coverage, constantCoverage, kernels);
            break;
        case 3:
            CompositeValuesOntoInitial<3>(row, a, b, y, first, xFrom, colors, shapes, opacities,
                                          parameters, coverage, constantCoverage, kernels);
            break;
        case 4:
            CompositeValuesOntoInitial<4>(row, a, b, y, first, xFrom, colors, shapes, opacities,
                                          parameters, coverage, constantCoverage, kernels);
            break;
        default:
            CompositeValuesOntoInitial<0>(row, a, b, y, first, xFrom, colors, shapes, opacities,
                                          parameters, coverage, constantCoverage, kernels);
            break;
        }
    });
}

namespace {

bool gWrittenRowRuns = true;

} // namespace

void GprRaster::SetAlikeRunScans(bool on) {
    sAlikeRunScans = on;
}

void GprRaster::SetRepeatedPixelStores(bool on) {
    sRepeatedPixelStores = on;
}

void GprRaster::SetOpaqueRunLanes(bool on) {
    sOpaqueRunLanes = on;
}

void GprRaster::SetOpaqueRunEightLanes(bool on) {
    sOpaqueRunEightLanes = on;
}

void GprRaster::SetWrittenRowRuns(bool on) {
    gWrittenRowRuns = on;
}

void GprRaster::CompositeWrittenRowValues(int32_t from, int32_t to, int32_t y, int32_t xFrom,
                                          const double* rowColors, const double* rowShapes,
                                          const double* rowOpacities, GprBlendKernels& kernels,
                                          const GprOpacityParameters& parameters,
                                          const uint8_t* coverage, uint8_t constantCoverage) {
    double sourceShape = 0;
    double sourceOpacity = 0;
    // The row is written out (its own stored row): the destinations' shapes and opacities are
    // read.
    StoreOpaqueSpan(size_t(y - mBounds.mY0));
    const int32_t first = GetPixelIndex(from, y);
    const bool masked = parameters.mSoftMask.Get() != nullptr;
    const SoftMaskRow maskRow(parameters, y);
    // Normal onto an isolated, not knockout raster under full factors and coverage: an opaque
    // source pixel over a pixel of shape and alpha 0 or 1 each gives the compositor's shape 1,
    // opacity 1 and the source's channels bit for bit, so it takes them without the compositor.
    const bool copies = sOpaqueRunCopies && !masked && !kernels.GetProcessKernel() &&
                        !kernels.GetSpotKernel() && (coverage || constantCoverage == 255) &&
                        parameters.mShapeFactor == 1 && parameters.mOpacityFactor == 1 &&
                        !mColorContext.GetBackdropRaster() && !mColorContext.IsKnockout();
    const bool alike = gWrittenRowRuns && !masked && !mColorContext.GetBackdropRaster() &&
                       !mColorContext.IsKnockout();
    const int32_t channels = kernels.GetProcessCount() + kernels.GetSpotCount();
    double* const colors = mColor.GetElements();
    double* const shapes = mShape.GetElements();
    double* const opacities = mOpacity.GetElements();
    // The planes of the row, from column from on, looked along once for the runs of alike
    // pixels: the destination's columns from a run's first on are not written before it is
    // found, and a run found never reaches columns written before.
    const bool scans = alike && sAlikeRunScans;
    GprAlikePlane<double> planes[] = {
        {rowShapes, 1},         {rowOpacities, 1},    {shapes + first, 1},
        {opacities + first, 1}, {rowColors, mStride}, {colors + int64_t(first) * mStride, mStride}};
    GprAlikePlane<uint8_t> covers{coverage ? coverage + (from - xFrom) : nullptr, 1};
    const auto alikeRunEnd = [&](int32_t r) {
        return AlikeRunEnd(coverage != nullptr, covers, planes, r, to - from);
    };
    for (int32_t x = from; x < to; ++x) {
        const int32_t r = x - from;
        const double rowShape = rowShapes[r];
        // A NaN shape is not skipped.
        if (rowShape == 0)
            continue;
        const double rowOpacity = rowOpacities[r];
        if (copies && rowShape == 1 && rowOpacity == 1 &&
            (!coverage || coverage[x - xFrom] == 255)) {
            const int32_t i = first + r;
            const double fb = shapes[i];
            const double ab = fb * opacities[i];
            if ((fb == 0 || fb == 1) && (ab == 0 || ab == 1)) {
                gprblendmix::CopyChannels(channels, rowColors + int64_t(r) * mStride,
                                          colors + int64_t(i) * mStride);
                shapes[i] = 1;
                opacities[i] = 1;
                continue;
            }
        }
        double shape;
        double opacity;
        RowSampleAt(parameters, masked ? &maskRow : nullptr, x, rowShape, rowOpacity, shape,
                    opacity);
        sourceShape = CoverageAt(coverage, constantCoverage, x, xFrom, shape);
        sourceOpacity = opacity;
        const int32_t i = first + r;
        // The pixels after it whose source and destination are the same bit for bit, under
        // the same coverage, take its result (without a backdrop the result is a function of
        // the two alone).
        int32_t same = 0;
        if (alike) {
            const double* source = rowColors + int64_t(r) * mStride;
            const double* destination = colors + int64_t(i) * mStride;
            // Whether the pixel k after it is alike with it.
            const auto alikeAt = [&](int32_t k) {
                return !((coverage && coverage[x + k - xFrom] != coverage[x - xFrom]) ||
                         !SameBits(rowShapes + r + k, rowShapes + r, 1) ||
                         !SameBits(rowOpacities + r + k, rowOpacities + r, 1) ||
                         !SameBits(shapes + i + k, shapes + i, 1) ||
                         !SameBits(opacities + i + k, opacities + i, 1) ||
                         !SameBits(source + int64_t(k) * mStride, source, mStride) ||
                         !SameBits(destination + int64_t(k) * mStride, destination, mStride));
            };
            // The next pixel is looked at as it is: a run is looked for plane by plane only
            // where there is one.
            if (scans) {
                if (x + 1 < to && alikeAt(1))
                    same = alikeRunEnd(r) - r - 1;
            } else {
                while (x + same + 1 < to && alikeAt(same + 1))
                    ++same;
            }
        }
        mSourceCursor = {const_cast<double*>(rowColors) + int64_t(r) * mStride, &sourceShape,
                         &sourceOpacity};
        mDestinationCursor = {mColor.GetElements() + int64_t(i) * mStride, mShape.GetElements() + i,
                              mOpacity.GetElements() + i};
        CompositeAtCursors(kernels, x, y, i);
        RepeatRasterPixel(colors + int64_t(i) * mStride, shapes + i, opacities + i, mStride,
                          same + 1);
        x += same;
    }
    mSourceCursor = {};
    mDestinationCursor = {};
    mBackdropCursor = {};
}

void GprRaster::CompositeRaster(const GprRaster& source, const GprPaintAttributes& attributes,
                                const GprOpacityParameters& parameters, int32_t blendMode,
                                const GprPaintMask& paintMask) {
    GSmartPtr<GCConverter> converter =
        GprMakeConverter(source.GetColorContext().GetProcessSpace(), attributes, mColorContext,
                         GetConversionTolerance());
    const Bounds& s = source.GetBounds();
    GprFetchedRows rows;
    for (int32_t y = s.mY0; y < s.mY1; ++y)
        CompositeRasterRow(s.mX0, s.mX1, y, source, attributes, converter, parameters, nullptr, 255,
                           blendMode, paintMask, rows);
}
