#include "graphics/render/GprTurnedImageRows.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/platform/GProcessorFeatures.h"
#include "core/streams/GException.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprFootprintCache.h"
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
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define GPR_TURNED_FOUR_LANES 1
#endif

// The runs of a footprint row are a few pixels long: a vectorised loop would spend more on its
// checks of the runs' overlap and their remainders than on the pixels.
#if defined(__clang__)
#define GPR_TURNED_SHORT_LOOP _Pragma("clang loop vectorize(disable)")
#else
#define GPR_TURNED_SHORT_LOOP
#endif
#if defined(__GNUC__)
#define GPR_TURNED_INLINE __attribute__((always_inline))
#else
#define GPR_TURNED_INLINE
#endif

namespace {

// Samples read from the source per call, as the image raster reads them.
constexpr int32_t kTurnedSamplesPerRead = 4096;
// Positions beyond this never reach a raster and are not converted to integers.
constexpr double kTurnedFarAway = 1073741824.0;
// Device rows this far beyond a sample row's parallelogram are out of its footprints' reach.
constexpr double kTurnedRowMargin = 2;

bool sPackedSums = true;
bool sPairedQuotients = true;
bool sInteriorStamps = true;
bool sReusedPixelRows = true;
bool sWideStamps = true;
bool sInlineEntries = true;
bool sLazySlots = true;
bool sColumnClears = true;
bool sPixelPairQuotients = true;
bool sBatchedEntries = true;
// The samples whose entries are found at a time before they are stamped.
constexpr int32_t kTurnedEntryBatch = 32;
bool sFourLaneStamps = true;
bool sFourLaneQuotients = true;
bool sRowByRowStamps = true;
bool sFourLaneEntries = true;
bool sShuffledItems = true;
bool sRunsToTheirEnd = true;
bool sTwelveQuotients = true;
bool sFourLaneReaches = true;
bool sRunsInBlocks = true;
bool sUnmaskedBlocks = true;
bool sNarrowRuns = true;
bool sFourColourBlocks = true;
// The values of a footprint row that row by row stamps hold.
constexpr int64_t kRowItem = 4;
constexpr int64_t kRowByRowMostRows = GprTurnedImageRows::kRowByRowMostRows;
static_assert(kRowItem * int64_t(sizeof(int32_t)) == GprTurnedImageRows::kRowByRowRowBytes);
// A narrow run of a footprint row in one word: its column of the bounds in bits 0..15, the index
// of its first weight in 16..31, its length in 32..39 and its sample in 40..63, so that the
// column, the first weight and the length and sample together are read each by a load of its
// own (the word stored little-endian). Fields each in range are added together without carries,
// so a footprint row's fields packed with a negative column and the sample's column added make
// the run.
constexpr int32_t kNarrowFirstShift = 16;
constexpr int32_t kNarrowLengthShift = 32;
constexpr int32_t kNarrowSampleShift = 40;
struct NarrowRunFields {
    uint16_t column;
    uint16_t first;
    uint32_t lengthAndSample;
};
static_assert(sizeof(NarrowRunFields) == sizeof(uint64_t), "a narrow run is one word");
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kNarrowRunsRead = true;
#else
constexpr bool kNarrowRunsRead = false;
#endif
constexpr int64_t kNarrowColumns = int64_t(1) << kNarrowFirstShift;
constexpr int64_t kNarrowWeights = int64_t(1) << (kNarrowLengthShift - kNarrowFirstShift);
constexpr int64_t kNarrowLengths = int64_t(1) << (kNarrowSampleShift - kNarrowLengthShift);
constexpr int64_t kNarrowSamples = int64_t(1) << (64 - kNarrowSampleShift);
static_assert(kRowByRowMostRows < kNarrowSamples, "the samples held fit a narrow run");
static_assert(int64_t(UINT16_MAX) + 1 == kNarrowColumns &&
                  int64_t(UINT16_MAX) + 1 == kNarrowWeights,
              "a column and a first weight are read as 16 bits");

inline uint64_t NarrowRun(int64_t column, int64_t first, int64_t length, uint64_t sample) {
    return uint64_t(column + (first << kNarrowFirstShift) + (length << kNarrowLengthShift)) +
           (sample << kNarrowSampleShift);
}

inline void PutNarrowRun(NarrowRunFields* at, uint64_t run) {
    std::memcpy(at, &run, sizeof(run));
}

// The pixels of a block of runs in blocks, and the most pixels the last block of a run reaches
// past its end.
constexpr int32_t kRunBlock = 4;
constexpr size_t kRunBlockRoom = kRunBlock - 1;
static_assert(GprFootprintCache::kZerosAfterRow >= int32_t(kRunBlockRoom),
              "the weights of a run's last block are read");
#if defined(GPR_TURNED_FOUR_LANES)
// The ways runs are added: to their end, in blocks whose pixels past the run add products
// masked off, or in blocks whose pixels past the run add the products of the weights after it.
constexpr int32_t kRunsToTheEnd = 0;
constexpr int32_t kMaskedBlocks = 1;
constexpr int32_t kUnmaskedBlocks = 2;
#endif

// Whether every entry's footprint rows lie on consecutive device rows, one row each, from the
// first (the rows of an entry reaching a device row are then found by subtraction), and the w x h
// samples' footprints have few enough rows, and the samples of n channels with them few enough
// bytes, to hold. The samples are counted first: w x h of the largest sizes times the rows of a
// footprint would pass 64 bits.
bool StampsRowByRow(const GprFootprintCache& cache, int32_t w, int32_t h, int32_t n) {
    if (w <= 0 || h <= 0 || n <= 0 || int64_t(w) * int64_t(h) > kRowByRowMostRows)
        return false;
    int64_t most = 0;
    for (int32_t entry = 0; entry < GprFootprintCache::kEntries; ++entry) {
        const GprFootprintCache::Row* begin = cache.RowsBegin(entry);
        for (const GprFootprintCache::Row* r = begin; r != cache.RowsEnd(entry); ++r)
            if (r->mY != begin->mY + int32_t(r - begin))
                return false;
        most = std::max<int64_t>(most, cache.RowsEnd(entry) - begin);
    }
    const int64_t samples = int64_t(w) * int64_t(h);
    const int64_t rows = samples * std::max<int64_t>(most, 1);
    return rows <= kRowByRowMostRows && samples * GprTurnedImageRows::RowByRowSampleBytes(n) +
                                                rows * GprTurnedImageRows::kRowByRowRowBytes <=
                                            GprTurnedImageRows::kRowByRowMostBytes;
}

// GprFootprintCache::EntryOf without the calls to floor, for positions within the far-away
// bound (so well inside the integer range): the truncation stepped down where it lies above the
// position is the floor, the same column, row and fractions (a floor of -0 taken as +0 changes
// neither), while a call per coordinate would have every register of the stamping loop saved.
inline int32_t NearEntryOf(double x, double y, int32_t& column, int32_t& row) {
    int32_t ix = int32_t(x);
    int32_t iy = int32_t(y);
    ix -= double(ix) > x ? 1 : 0;
    iy -= double(iy) > y ? 1 : 0;
    column = ix;
    row = iy;
    constexpr int32_t kPhases = GprFootprintCache::kPhases;
    const int32_t px = std::min<int32_t>(kPhases - 1, int32_t((x - double(ix)) * kPhases));
    const int32_t py = std::min<int32_t>(kPhases - 1, int32_t((y - double(iy)) * kPhases));
    return px + kPhases * py;
}

#if defined(GPR_TURNED_FOUR_LANES)
// Positions placed at a time by NearEntriesFourLanes.
constexpr int32_t kNearEntryBatch = 16;

// The floors of four positions as whole doubles (the truncation stepped down where it lies above
// the position), whole as integers, and the phases of their fractions, as NearEntryOf takes them.
__attribute__((target("avx"), always_inline)) inline __m128i
FloorsAndPhasesFourLanes(__m256d v, __m128i& whole) {
    __m256d f = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(v));
    f = _mm256_sub_pd(f, _mm256_and_pd(_mm256_cmp_pd(f, v, _CMP_GT_OQ), _mm256_set1_pd(1.0)));
    whole = _mm256_cvttpd_epi32(f);
    const __m256d phase =
        _mm256_mul_pd(_mm256_sub_pd(v, f), _mm256_set1_pd(double(GprFootprintCache::kPhases)));
    return _mm_min_epi32(_mm_set1_epi32(GprFootprintCache::kPhases - 1),
                         _mm256_cvttpd_epi32(phase));
}

// NearEntryOf of kNearEntryBatch positions, four a register: each lane takes the very operations
// NearEntryOf takes, so the entries, columns and rows are the same. A position not within the
// far-away bound (or not a number) gives an entry of -1, and a column and row of no meaning.
__attribute__((target("avx"))) void NearEntriesFourLanes(const double* xs, const double* ys,
                                                         int32_t* entries, int32_t* columns,
                                                         int32_t* rows) {
    static_assert(GprFootprintCache::kPhases == 16, "an entry is px + 16 * py");
    const __m256d far = _mm256_set1_pd(kTurnedFarAway);
    const __m256d nearFar = _mm256_set1_pd(-kTurnedFarAway);
    for (int32_t q = 0; q < kNearEntryBatch; q += 4) {
        __m128i column;
        __m128i row;
        const __m256d x = _mm256_loadu_pd(xs + q);
        const __m256d y = _mm256_loadu_pd(ys + q);
        const __m128i px = FloorsAndPhasesFourLanes(x, column);
        const __m128i py = FloorsAndPhasesFourLanes(y, row);
        // x > -far && x < far && y > -far && y < far, each false for a lane not a number.
        const __m256d within = _mm256_and_pd(
            _mm256_and_pd(_mm256_cmp_pd(x, nearFar, _CMP_GT_OQ), _mm256_cmp_pd(x, far, _CMP_LT_OQ)),
            _mm256_and_pd(_mm256_cmp_pd(y, nearFar, _CMP_GT_OQ),
                          _mm256_cmp_pd(y, far, _CMP_LT_OQ)));
        // The lanes' masks of 64 bits narrowed to 32: all ones within, else 0.
        const __m128 within32 = _mm_shuffle_ps(_mm256_castps256_ps128(_mm256_castpd_ps(within)),
                                               _mm256_extractf128_ps(_mm256_castpd_ps(within), 1),
                                               _MM_SHUFFLE(2, 0, 2, 0));
        const __m128i entry = _mm_add_epi32(px, _mm_slli_epi32(py, 4));
        // entry where within, -1 elsewhere.
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(entries + q),
            _mm_or_si128(_mm_and_si128(_mm_castps_si128(within32), entry),
                         _mm_andnot_si128(_mm_castps_si128(within32), _mm_set1_epi32(-1))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + q), column);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + q), row);
    }
}

// NearEntriesFourLanes with the rows of the bounds y0..y1-1 each footprint reaches, from..end-1
// of the bounds (0..0 for none), four a register: the rows of an entry's footprint from its top
// on (tops and row counts per entry) at the sample's row, clipped by the bounds. The integers
// are whole doubles well inside the 53 bits of their mantissas, so their sums, the larger and
// smaller of two and the comparisons are those of the integers. A position not within the
// far-away bound reaches no rows.
__attribute__((target("avx"))) void
NearPlacesFourLanes(const double* xs, const double* ys, const int32_t* tops,
                    const int32_t* rowCounts, int64_t y0, int64_t y1, int32_t* entries,
                    int32_t* columns, int32_t* rows, int32_t* froms, int32_t* ends) {
    NearEntriesFourLanes(xs, ys, entries, columns, rows);
    const __m256d top0 = _mm256_set1_pd(double(y0));
    const __m256d bottom = _mm256_set1_pd(double(y1));
    const __m128i none = _mm_setzero_si128();
    for (int32_t q = 0; q < kNearEntryBatch; q += 4) {
        const __m128i entry = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + q));
        const __m128i within = _mm_cmpgt_epi32(entry, _mm_set1_epi32(-1));
        // Each lane's entry read from the tables one by one (an entry of -1 reads entry 0).
        alignas(16) int32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_max_epi32(entry, none));
        const __m128i entryTop = _mm_setr_epi32(tops[at[0]], tops[at[1]], tops[at[2]], tops[at[3]]);
        const __m128i entryRows =
            _mm_setr_epi32(rowCounts[at[0]], rowCounts[at[1]], rowCounts[at[2]], rowCounts[at[3]]);
        const __m128i row =
            _mm_and_si128(within, _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + q)));
        const __m256d top = _mm256_add_pd(_mm256_cvtepi32_pd(row), _mm256_cvtepi32_pd(entryTop));
        const __m256d first = _mm256_max_pd(top, top0);
        const __m256d last =
            _mm256_min_pd(_mm256_add_pd(top, _mm256_cvtepi32_pd(entryRows)), bottom);
        const __m256d reaches = _mm256_cmp_pd(first, last, _CMP_LT_OQ);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(froms + q),
                         _mm256_cvttpd_epi32(_mm256_and_pd(reaches, _mm256_sub_pd(first, top0))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + q),
                         _mm256_cvttpd_epi32(_mm256_and_pd(reaches, _mm256_sub_pd(last, top0))));
    }
}
#endif

#if defined(GPR_TURNED_FOUR_LANES)
// A footprint row's weights j = from..to-1 times the packed colour (N values and the weight's 1)
// added into the packed sums from c on, four lanes a register: a pixel a register for three
// colours, two pixels a register for one. Each lane is the product and sum of its own, as the
// two-lane stamps have it, so the sums are the same to the bit. Inlined only into the four-lane
// stamping of the rows, built for these registers.
template <int32_t N>
__attribute__((target("avx"))) inline void
AddFootprintRunFourLanes(double* c, const double* weights, int64_t from, int64_t to,
                         const double* colour) {
    static_assert(N == 1 || N == 3, "packed sums of one or three colours");
    if constexpr (N == 3) {
        const __m256d packed = _mm256_loadu_pd(colour);
        GPR_TURNED_SHORT_LOOP
        for (int64_t j = from; j < to; ++j, c += 4)
            _mm256_storeu_pd(
                c, _mm256_add_pd(_mm256_loadu_pd(c),
                                 _mm256_mul_pd(_mm256_broadcast_sd(weights + j), packed)));
    } else {
        const __m128d pair = _mm_loadu_pd(colour);
        const __m256d packed = _mm256_insertf128_pd(_mm256_castpd128_pd256(pair), pair, 1);
        int64_t j = from;
        GPR_TURNED_SHORT_LOOP
        for (; j + 2 <= to; j += 2, c += 4) {
            // (w0, w0, w1, w1): the weight of each pixel over its sum and its weight.
            const __m256d w = _mm256_permute_pd(
                _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(weights + j)), 0xC);
            _mm256_storeu_pd(c, _mm256_add_pd(_mm256_loadu_pd(c), _mm256_mul_pd(w, packed)));
        }
        if (j < to)
            _mm_storeu_pd(c,
                          _mm_add_pd(_mm_loadu_pd(c), _mm_mul_pd(_mm_set1_pd(weights[j]), pair)));
    }
}

// AddFootprintRunFourLanes over a run of length > 0 weights from the first, walked to the end of
// its weights rather than counted: the runs are a few pixels long, and the count of a counted
// loop's steps and of its remainder costs as many instructions as a pixel or two. The same lanes
// add the same products in the same order.
template <int32_t N>
__attribute__((target("avx"))) inline void
AddFootprintRunToEndFourLanes(double* c, const double* weights, int32_t length,
                              const double* colour) {
    static_assert(N == 1 || N == 3, "packed sums of one or three colours");
    if constexpr (N == 3) {
        const __m256d packed = _mm256_loadu_pd(colour);
        const double* const end = weights + length;
        GPR_TURNED_SHORT_LOOP
        do {
            _mm256_storeu_pd(c, _mm256_add_pd(_mm256_loadu_pd(c),
                                              _mm256_mul_pd(_mm256_broadcast_sd(weights), packed)));
            c += 4;
        } while (++weights != end);
    } else {
        const __m128d pair = _mm_loadu_pd(colour);
        const __m256d packed = _mm256_insertf128_pd(_mm256_castpd128_pd256(pair), pair, 1);
        const double* const pairsEnd = weights + (length & ~int32_t(1));
        GPR_TURNED_SHORT_LOOP
        for (; weights != pairsEnd; weights += 2, c += 4) {
            // (w0, w0, w1, w1): the weight of each pixel over its sum and its weight.
            const __m256d w = _mm256_permute_pd(
                _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(weights)), 0xC);
            _mm256_storeu_pd(c, _mm256_add_pd(_mm256_loadu_pd(c), _mm256_mul_pd(w, packed)));
        }
        if (length & 1)
            _mm_storeu_pd(c, _mm_add_pd(_mm_loadu_pd(c), _mm_mul_pd(_mm_set1_pd(*weights), pair)));
    }
}

// One block of AddFootprintRunInBlocksFourLanes, the run having `left` pixels from c on, the
// products of the pixels past the run masked off or not.
template <int32_t N, bool Masked>
__attribute__((target("avx"), always_inline)) inline void
AddRunBlockFourLanes(double* c, const double* weights, int32_t left, const double* colour) {
    constexpr int32_t kStride = N + 1;
    if constexpr (N == 3) {
        const __m256d packed = _mm256_loadu_pd(colour);
        const __m256d l = _mm256_set1_pd(double(left));
        for (int32_t k = 0; k < kRunBlock; ++k) {
            __m256d p = _mm256_mul_pd(_mm256_broadcast_sd(weights + k), packed);
            if constexpr (Masked)
                p = _mm256_and_pd(p, _mm256_cmp_pd(l, _mm256_set1_pd(double(k)), _CMP_GT_OQ));
            double* s = c + k * kStride;
            _mm256_storeu_pd(s, _mm256_add_pd(_mm256_loadu_pd(s), p));
        }
    } else if constexpr (N == 4) {
        // The four colours a register, the weight's 1 a lane of its own: a pixel's loads each
        // read what one store of the same width wrote.
        const __m256d packed = _mm256_loadu_pd(colour);
        const __m128d one = _mm_load_sd(colour + N);
        const __m256d l = _mm256_set1_pd(double(left));
        for (int32_t k = 0; k < kRunBlock; ++k) {
            __m256d p = _mm256_mul_pd(_mm256_broadcast_sd(weights + k), packed);
            __m128d q = _mm_mul_sd(_mm_load_sd(weights + k), one);
            if constexpr (Masked) {
                const __m256d past = _mm256_cmp_pd(l, _mm256_set1_pd(double(k)), _CMP_GT_OQ);
                p = _mm256_and_pd(p, past);
                q = _mm_and_pd(q, _mm256_castpd256_pd128(past));
            }
            double* s = c + k * kStride;
            _mm256_storeu_pd(s, _mm256_add_pd(_mm256_loadu_pd(s), p));
            _mm_store_sd(s + N, _mm_add_sd(_mm_load_sd(s + N), q));
        }
    } else {
        const __m128d pair = _mm_loadu_pd(colour);
        const __m128d l = _mm_set1_pd(double(left));
        for (int32_t k = 0; k < kRunBlock; ++k) {
            __m128d p = _mm_mul_pd(_mm_loaddup_pd(weights + k), pair);
            if constexpr (Masked)
                p = _mm_and_pd(p, _mm_cmpgt_pd(l, _mm_set1_pd(double(k))));
            double* s = c + k * kStride;
            _mm_storeu_pd(s, _mm_add_pd(_mm_loadu_pd(s), p));
        }
    }
}

// A footprint row's run of length > 0 weights from the first added into the packed sums from c
// on in blocks of four pixels, a pixel a register of four lanes for three colours, of two lanes
// for one, or of four lanes and one for four, so that each load of a pixel's sums reads what one
// store wrote. The pixels of a block past the end of the run add +0 or -0, which leaves any sum as
// it is: sums begin at +0 and a sum of +0 and -0 is +0, so no sum is -0. Masked, the product of
// such a pixel is masked off to +0 whatever the colour; unmasked, it is the product of a weight
// after the run: one of the zeros after its footprint row, a ±0 product for a finite colour, or,
// for a run the bounds cut short, a weight of its row on a pixel past the bounds, never read. The
// pixels of the run add the same products in the same order, so the sums are the same to the bit; a
// run of up to four pixels takes one block, with no loop whose end a processor mispredicts as the
// runs' lengths change. The sums must have room for kRunBlockRoom pixels past the bounds.
template <int32_t N, bool Masked>
__attribute__((target("avx"))) inline void
AddFootprintRunInBlocksFourLanes(double* c, const double* weights, int32_t length,
                                 const double* colour) {
    static_assert(N == 1 || N == 3 || N == 4, "packed sums of one, three or four colours");
    int32_t left = length;
    do {
        AddRunBlockFourLanes<N, Masked>(c, weights, left, colour);
        c += kRunBlock * (N + 1);
        weights += kRunBlock;
        left -= kRunBlock;
    } while (left > 0);
}

// Whether the count values from v on are all finite: a finite value times 0 is ±0, an infinite
// one or one not a number times 0 is not a number, whose exponent bits all set are kept by the
// bits of the products or'ed together.
__attribute__((target("avx"))) bool AllFiniteFourLanes(const double* v, size_t count) {
    const __m256d zero = _mm256_setzero_pd();
    __m256d a = zero;
    __m256d b = zero;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        a = _mm256_or_pd(a, _mm256_mul_pd(_mm256_loadu_pd(v + i), zero));
        b = _mm256_or_pd(b, _mm256_mul_pd(_mm256_loadu_pd(v + i + 4), zero));
    }
    bool finite = true;
    for (; i < count; ++i)
        finite = finite && std::isfinite(v[i]);
    const __m256d products = _mm256_or_pd(a, b);
    // ±0 in every lane: equal to 0.
    return finite && _mm256_movemask_pd(_mm256_cmp_pd(products, zero, _CMP_EQ_OQ)) == 0xF;
}
#endif

// Columns cleared at a time beyond those a stamp reaches: the next stamps of a row, a few
// pixels on, then find theirs cleared, rather than each clearing a few columns of its own.
constexpr int32_t kClearedAhead = 32;

// Widens the columns [from, to) of a slot's sums known to be cleared (none when from >= to) to
// take the columns k0..k1-1 a stamp reaches, those between and up to kClearedAhead more on the
// side it grows to, within the width: the columns added are cleared, sumStride values each, and
// with weights beside them (not packed) their weights too.
void WidenClearedColumns(double* sums, double* weights, int32_t sumStride, int32_t width,
                         int32_t& from, int32_t& to, int32_t k0, int32_t k1) {
    const auto clear = [&](int32_t a, int32_t b) {
        std::fill(sums + size_t(a) * size_t(sumStride), sums + size_t(b) * size_t(sumStride), 0.0);
        if (weights)
            std::fill(weights + a, weights + b, 0.0);
    };
    if (from >= to) {
        from = std::max(0, k0 - kClearedAhead);
        to = std::min(width, k1 + kClearedAhead);
        clear(from, to);
        return;
    }
    if (k0 < from) {
        const int32_t a = std::max(0, k0 - kClearedAhead);
        clear(a, from);
        from = a;
    }
    if (k1 > to) {
        const int32_t b = std::min(width, k1 + kClearedAhead);
        clear(to, b);
        to = b;
    }
}

// Where a row of samples lies against the bounds, as the image raster places it (with its
// margin of two pixels): touching them, beside them, or beside them on the side the rows move
// away to.
enum class TurnedRowPlace { kTouches, kBeside, kPast };

struct RowBox {
    double minX, maxX, minY, maxY;
};

RowBox BoxOfRow(double x, double y, double ex, double ey, double vx, double vy) {
    const double xs[4] = {x, x + ex, x + vx, x + ex + vx};
    const double ys[4] = {y, y + ey, y + vy, y + ey + vy};
    return {std::min({xs[0], xs[1], xs[2], xs[3]}), std::max({xs[0], xs[1], xs[2], xs[3]}),
            std::min({ys[0], ys[1], ys[2], ys[3]}), std::max({ys[0], ys[1], ys[2], ys[3]})};
}

TurnedRowPlace PlaceOfRow(const RowBox& b, const GRectBase<int32_t>& t, double vx, double vy) {
    const double m = 2;
    if ((b.minY > t.mY1 + m && vy >= 0) || (b.maxY < t.mY0 - m && vy <= 0) ||
        (b.minX > t.mX1 + m && vx >= 0) || (b.maxX < t.mX0 - m && vx <= 0))
        return TurnedRowPlace::kPast;
    if (b.minY > t.mY1 + m || b.maxY < t.mY0 - m || b.minX > t.mX1 + m || b.maxX < t.mX0 - m)
        return TurnedRowPlace::kBeside;
    return TurnedRowPlace::kTouches;
}

// A pixel no sample weighed: its sums cleared for the next row, and it is left unpainted.
inline void ClearUnweightedPixel(double* sums, double* colors, int32_t channels,
                                 int32_t pixelStride, double& shape, double& opacity) {
    for (int32_t k = 0; k < channels; ++k)
        sums[k] = 0;
    for (int32_t k = 0; k < pixelStride; ++k)
        colors[k] = 0;
    shape = 0;
    opacity = 0;
}

// Pixel p of DivideSums: the quotients of its sums (two channels per DIVPD where Paired, each
// lane the IEEE quotient DIVSD gives) and its sums and weight cleared.
template <bool Packed, bool Paired>
inline void DividePixelSums(double* values, double* weights, int32_t p, int32_t from,
                            int32_t channels, int32_t pixelStride, size_t sumStride, double* colors,
                            double* shapes, double* opacities) {
    const int32_t i = p - from;
    double* v = values + size_t(p) * sumStride;
    double& weightSum = Packed ? v[channels] : weights[p];
    const double weight = weightSum;
    weightSum = 0;
    double* c = colors + size_t(i) * size_t(pixelStride);
    if (weight == 0) {
        ClearUnweightedPixel(v, c, channels, pixelStride, shapes[i], opacities[i]);
        return;
    }
    int32_t k = 0;
#if defined(__SSE2__)
    if constexpr (Paired) {
        const __m128d divisor = _mm_set1_pd(weight);
        for (; k + 2 <= channels; k += 2) {
            _mm_storeu_pd(c + k, _mm_div_pd(_mm_loadu_pd(v + k), divisor));
            _mm_storeu_pd(v + k, _mm_setzero_pd());
        }
    }
#endif
    for (; k < channels; ++k) {
        c[k] = v[k] / weight;
        v[k] = 0;
    }
    for (k = channels; k < pixelStride; ++k)
        c[k] = 0;
    shapes[i] = 1;
    opacities[i] = 1;
}

#if defined(GPR_TURNED_FOUR_LANES)
// Pixel p of DivideSumsFourLanes on its own: its quotients (a pixel of three colours in one
// division) or, unweighted, cleared.
template <int32_t N>
__attribute__((target("avx"), always_inline)) inline void
DividePackedPixelFourLanes(double* values, int32_t p, int32_t from, double* colors, double* shapes,
                           double* opacities) {
    double* v = values + size_t(p) * size_t(N + 1);
    const double weight = v[N];
    const int32_t i = p - from;
    double* c = colors + size_t(i) * size_t(N);
    if (weight == 0) {
        v[N] = 0;
        ClearUnweightedPixel(v, c, N, N, shapes[i], opacities[i]);
        return;
    }
    if constexpr (N == 3) {
        const __m256d q = _mm256_div_pd(_mm256_loadu_pd(v), _mm256_set1_pd(weight));
        _mm256_storeu_pd(v, _mm256_setzero_pd());
        _mm_storeu_pd(c, _mm256_castpd256_pd128(q));
        _mm_store_sd(c + 2, _mm256_extractf128_pd(q, 1));
    } else {
        c[0] = v[0] / weight;
        v[0] = 0;
        v[1] = 0;
    }
    shapes[i] = 1;
    opacities[i] = 1;
}

// DivideSums of packed sums of one or three colours, four quotients a vector division: a pixel
// of three colours divides its three sums and its weight by the weight, four pixels of one
// colour that all weigh something divide their four sums by their four weights. Each lane is the
// IEEE quotient the divisions of one or two lanes give, so the colours are the same to the bit.
// A pixel no sample weighed is cleared as DivideSums clears it.
template <int32_t N>
__attribute__((target("avx"))) void DivideSumsFourLanes(double* values, int32_t from, int32_t to,
                                                        double* colors, double* shapes,
                                                        double* opacities) {
    static_assert(N == 1 || N == 3, "packed sums of one or three colours");
    constexpr size_t kSumStride = N + 1;
    const __m256d zero = _mm256_setzero_pd();
    int32_t p = from;
    if constexpr (N == 3) {
        if (sTwelveQuotients) {
            for (; p + 4 <= to; p += 4) {
                // Four pixels' sums (a0 a1 a2 wa b0 b1 b2 wb c0 c1 c2 wc d0 d1 d2 wd): their
                // twelve colour sums (a0 a1 a2 b0) (b1 b2 c0 c1) (c2 d0 d1 d2) over (wa wa wa wb)
                // (wb wb wc wc) (wc wd wd wd) are the four pixels' colours in a row.
                double* v = values + size_t(p) * kSumStride;
                const __m256d wa = _mm256_broadcast_sd(v + 3);
                const __m256d wb = _mm256_broadcast_sd(v + 7);
                const __m256d wc = _mm256_broadcast_sd(v + 11);
                const __m256d wd = _mm256_broadcast_sd(v + 15);
                const __m256d d0 = _mm256_blend_pd(wa, wb, 0x8);
                const __m256d d1 = _mm256_blend_pd(wb, wc, 0xC);
                const __m256d d2 = _mm256_blend_pd(wc, wd, 0xE);
                const __m256d unweighted =
                    _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(d0, zero, _CMP_EQ_OQ),
                                              _mm256_cmp_pd(d1, zero, _CMP_EQ_OQ)),
                                 _mm256_cmp_pd(d2, zero, _CMP_EQ_OQ));
                if (_mm256_movemask_pd(unweighted) != 0) {
                    for (int32_t k = 0; k < 4; ++k)
                        DividePackedPixelFourLanes<N>(values, p + k, from, colors, shapes,
                                                      opacities);
                    continue;
                }
                const __m256d n0 = _mm256_blend_pd(_mm256_loadu_pd(v), _mm256_loadu_pd(v + 1), 0x8);
                const __m256d n1 =
                    _mm256_blend_pd(_mm256_loadu_pd(v + 5), _mm256_loadu_pd(v + 6), 0xC);
                const __m256d n2 =
                    _mm256_blend_pd(_mm256_loadu_pd(v + 10), _mm256_loadu_pd(v + 11), 0xE);
                const int32_t i = p - from;
                double* c = colors + size_t(i) * size_t(N);
                _mm256_storeu_pd(c, _mm256_div_pd(n0, d0));
                _mm256_storeu_pd(c + 4, _mm256_div_pd(n1, d1));
                _mm256_storeu_pd(c + 8, _mm256_div_pd(n2, d2));
                _mm256_storeu_pd(v, zero);
                _mm256_storeu_pd(v + 4, zero);
                _mm256_storeu_pd(v + 8, zero);
                _mm256_storeu_pd(v + 12, zero);
                _mm256_storeu_pd(shapes + i, _mm256_set1_pd(1.0));
                _mm256_storeu_pd(opacities + i, _mm256_set1_pd(1.0));
            }
        }
    }
    if constexpr (N == 1) {
        for (; p + 4 <= to; p += 4) {
            double* v = values + size_t(p) * kSumStride;
            // (s0 w0 s1 w1) and (s2 w2 s3 w3): the sums (s0 s2 s1 s3) over (w0 w2 w1 w3).
            const __m256d a = _mm256_loadu_pd(v);
            const __m256d b = _mm256_loadu_pd(v + 4);
            const __m256d weights = _mm256_unpackhi_pd(a, b);
            if (_mm256_movemask_pd(_mm256_cmp_pd(weights, zero, _CMP_EQ_OQ)) != 0) {
                for (int32_t k = 0; k < 4; ++k)
                    DividePackedPixelFourLanes<N>(values, p + k, from, colors, shapes, opacities);
                continue;
            }
            const __m256d q = _mm256_div_pd(_mm256_unpacklo_pd(a, b), weights);
            _mm256_storeu_pd(v, zero);
            _mm256_storeu_pd(v + 4, zero);
            const int32_t i = p - from;
            // (q0 q2 q1 q3) into pixels i, i + 2, i + 1, i + 3.
            const __m128d low = _mm256_castpd256_pd128(q);
            const __m128d high = _mm256_extractf128_pd(q, 1);
            _mm_storeu_pd(colors + i, _mm_unpacklo_pd(low, high));
            _mm_storeu_pd(colors + i + 2, _mm_unpackhi_pd(low, high));
            _mm256_storeu_pd(shapes + i, _mm256_set1_pd(1.0));
            _mm256_storeu_pd(opacities + i, _mm256_set1_pd(1.0));
        }
    }
    for (; p < to; ++p)
        DividePackedPixelFourLanes<N>(values, p, from, colors, shapes, opacities);
}
#endif

#if defined(GPR_TURNED_FOUR_LANES)
// DivideSums of packed sums of four colours: a pixel's four sums divided by its weight in one
// vector division, each lane the IEEE quotient the divisions of two lanes give, so the colours
// are the same to the bit. The sums are cleared a pixel's four colours a store, as the blocks of
// four colours read them. A pixel no sample weighed is cleared as DivideSums clears it.
__attribute__((target("avx"))) void DivideFourSumsFourLanes(double* values, int32_t from,
                                                            int32_t to, double* colors,
                                                            double* shapes, double* opacities) {
    constexpr size_t kSumStride = 5;
    const __m256d zero = _mm256_setzero_pd();
    for (int32_t p = from; p < to; ++p) {
        double* v = values + size_t(p) * kSumStride;
        const int32_t i = p - from;
        double* c = colors + size_t(i) * 4;
        const double weight = v[4];
        v[4] = 0;
        if (weight == 0) {
            _mm256_storeu_pd(v, zero);
            _mm256_storeu_pd(c, zero);
            shapes[i] = 0;
            opacities[i] = 0;
            continue;
        }
        _mm256_storeu_pd(c, _mm256_div_pd(_mm256_loadu_pd(v), _mm256_set1_pd(weight)));
        _mm256_storeu_pd(v, zero);
        shapes[i] = 1;
        opacities[i] = 1;
    }
}
#endif

// The pixels of columns from..to-1 of a row of sums (n per pixel) and weights: colour the sums
// over the weight on the first n of the stride's channels, 0 on the rest, shape and opacity 1,
// or a pixel of 0s where the weight is 0. The sums and weights read are cleared. N is n where
// the stride is n, else 0. Packed sums hold each pixel's weight after its n sums (weights is
// not read).
template <int32_t N, bool Packed>
void DivideSums(double* values, double* weights, int32_t from, int32_t to, int32_t n,
                int32_t stride, double* colors, double* shapes, double* opacities) {
    const int32_t channels = N ? N : n;
    const int32_t pixelStride = N ? N : stride;
    const size_t sumStride = size_t(channels) + (Packed ? 1 : 0);
#if defined(__SSE2__)
    // Two channels per DIVPD: the same colours at about half the divisions' latency, which the
    // finishing of a row waits on.
    const auto pixel = [&](int32_t p) {
        DividePixelSums<Packed, true>(values, weights, p, from, channels, pixelStride, sumStride,
                                      colors, shapes, opacities);
    };
    // Packed sums of one or three colours: two pixels side by side that both weigh something
    // share a DIVPD for the channel the pairs above leave alone, a lane each.
#if defined(GPR_TURNED_FOUR_LANES)
    if constexpr (Packed && (N == 1 || N == 3)) {
        if (sPairedQuotients && sPixelPairQuotients && sFourLaneQuotients && GProcessorHasAvx()) {
            DivideSumsFourLanes<N>(values, from, to, colors, shapes, opacities);
            return;
        }
    }
    if constexpr (Packed && N == 4) {
        if (sFourColourBlocks && GProcessorHasAvx()) {
            DivideFourSumsFourLanes(values, from, to, colors, shapes, opacities);
            return;
        }
    }
#endif
    if (Packed && (N == 1 || N == 3) && sPairedQuotients && sPixelPairQuotients) {
        int32_t p = from;
        for (; p + 1 < to; p += 2) {
            double* v0 = values + size_t(p) * sumStride;
            double* v1 = v0 + sumStride;
            const double w0 = v0[N];
            const double w1 = v1[N];
            if (w0 == 0 || w1 == 0) {
                pixel(p);
                pixel(p + 1);
                continue;
            }
            v0[N] = 0;
            v1[N] = 0;
            const int32_t i = p - from;
            double* c0 = colors + size_t(i) * size_t(N);
            double* c1 = c0 + N;
            if (N == 3) {
                _mm_storeu_pd(c0, _mm_div_pd(_mm_loadu_pd(v0), _mm_set1_pd(w0)));
                _mm_storeu_pd(c1, _mm_div_pd(_mm_loadu_pd(v1), _mm_set1_pd(w1)));
                _mm_storeu_pd(v0, _mm_setzero_pd());
                _mm_storeu_pd(v1, _mm_setzero_pd());
            }
            const __m128d last = _mm_div_pd(_mm_set_pd(v1[N - 1], v0[N - 1]), _mm_set_pd(w1, w0));
            _mm_storel_pd(c0 + N - 1, last);
            _mm_storeh_pd(c1 + N - 1, last);
            v0[N - 1] = 0;
            v1[N - 1] = 0;
            shapes[i] = 1;
            shapes[i + 1] = 1;
            opacities[i] = 1;
            opacities[i + 1] = 1;
        }
        if (p < to)
            pixel(p);
        return;
    }
    if (N >= 2 && sPairedQuotients) {
        for (int32_t p = from; p < to; ++p)
            pixel(p);
        return;
    }
#endif
    for (int32_t p = from; p < to; ++p)
        DividePixelSums<Packed, false>(values, weights, p, from, channels, pixelStride, sumStride,
                                       colors, shapes, opacities);
}

} // namespace

GprTurnedImageRows::GprTurnedImageRows(const GMatrix& samples, const Bounds& bounds, int32_t w,
                                       int32_t h, int32_t n, const GprFootprintCache& cache,
                                       const GprScanlines& outside,
                                       const GprColorContext& imageContext, GprRaster& destination,
                                       const GprPaintAttributes& attributes,
                                       const GSmartPtr<GCConverter>& converter,
                                       const GprOpacityParameters& parameters,
                                       const GprPaintMask& paintMask)
    : mBounds(bounds), mW(w), mH(h), mN(n), mWidth(bounds.Width()), mUx(samples.mA),
      mUy(samples.mB), mVx(samples.mC), mVy(samples.mD), mE(samples.mE), mF(samples.mF),
      mCache(cache), mOutside(outside), mImageContext(imageContext), mDestination(destination),
      mAttributes(attributes), mConverter(converter), mParameters(parameters),
      mPaintMask(paintMask), mPacked(sPackedSums), mLazySlots(sLazySlots),
      mColumnClears(sLazySlots && sColumnClears),
      mFinished(samples.mD >= 0 ? bounds.mY0 : bounds.mY1 - 1),
      mOutsideRows(outside, bounds.mY0, bounds.mY1),
      mRowByRow(sRowByRowStamps && mPacked && StampsRowByRow(cache, w, h, n)),
      mRunsInBlocks(sRunsInBlocks) {
    if (n <= 0 || w <= 0 || h <= 0 || mWidth <= 0 || bounds.Height() <= 0)
        throw GSimpleException(GException::kGeneral);
    if (mRowByRow) {
        // One row of sums, the first stamps of every row finding it cleared, with room for the
        // last block of a run reaching past the last pixel.
        mSlotCount = 1;
        mRowSums.reset(new double[(size_t(mWidth) + kRunBlockRoom) * (size_t(n) + 1)]());
        mPlacedRoom = size_t(w) * size_t(h);
        mPlaced.reset(new PlacedSample[mPlacedRoom]);
        mPlacedColours.reset(new double[mPlacedRoom * (size_t(n) + 1)]);
        mEntryTops.resize(GprFootprintCache::kEntries);
        mEntryRowCounts.resize(GprFootprintCache::kEntries);
        for (int32_t entry = 0; entry < GprFootprintCache::kEntries; ++entry) {
            const GprFootprintCache::Row* begin = cache.RowsBegin(entry);
            const GprFootprintCache::Row* end = cache.RowsEnd(entry);
            mEntryTops[size_t(entry)] = begin != end ? begin->mY : 0;
            mEntryRowCounts[size_t(entry)] = int32_t(end - begin);
        }
        mReachChanges.assign(size_t(bounds.Height()) + 1, 0);
        return;
    }
    // The device rows open at once: those a sample row's parallelogram spans with the margins
    // on either side, a power of two (a row's slot is its offset masked), or every row of the
    // bounds where that is fewer, each row then in a slot of its own (the mask keeps every bit).
    const double span =
        std::fabs(w * samples.mB) + std::fabs(samples.mD) + 2 * kTurnedRowMargin + 8;
    int64_t slots = 1;
    while (slots < int64_t(bounds.Height()) && double(slots) < span)
        slots *= 2;
    if (slots >= int64_t(bounds.Height())) {
        slots = bounds.Height();
        mSlotMask = -1;
    } else {
        mSlotMask = int32_t(slots - 1);
    }
    mSlotCount = int32_t(slots);
    mSlotRows.assign(size_t(slots), kNoRow);
    mSlotFrom.assign(size_t(slots), INT32_MAX);
    mSlotTo.assign(size_t(slots), INT32_MIN);
    // Lazily cleared, each slot's sums are cleared when the slot is first opened, just before
    // they are stamped into, rather than every slot up front (megabytes for a large turn).
    const size_t valueCount = size_t(slots) * size_t(mWidth) * (size_t(n) + (mPacked ? 1 : 0));
    const size_t weightCount = mPacked ? 0 : size_t(slots) * size_t(mWidth);
    if (mLazySlots) {
        mValues.reset(new double[valueCount]);
        if (weightCount > 0)
            mWeights.reset(new double[weightCount]);
        mSlotCleared.assign(size_t(slots), 0);
        mClearedFrom.assign(size_t(slots), 0);
        mClearedTo.assign(size_t(slots), 0);
    } else {
        mValues.reset(new double[valueCount]());
        if (weightCount > 0)
            mWeights.reset(new double[weightCount]());
    }
    if (sInteriorStamps) {
        mReach.resize(GprFootprintCache::kEntries);
        for (int32_t entry = 0; entry < GprFootprintCache::kEntries; ++entry) {
            EntryReach& e = mReach[size_t(entry)];
            for (const GprFootprintCache::Row* r = cache.RowsBegin(entry);
                 r != cache.RowsEnd(entry); ++r) {
                e.top = std::min<int64_t>(e.top, r->mY);
                e.bottom = std::max<int64_t>(e.bottom, r->mY);
                e.left = std::min<int64_t>(e.left, r->mX);
                e.right = std::max<int64_t>(e.right, int64_t(r->mX) + r->mLength);
            }
        }
    }
}

GprTurnedImageRows::~GprTurnedImageRows() = default;

void GprTurnedImageRows::SetPackedSums(bool on) {
    sPackedSums = on;
}

void GprTurnedImageRows::SetPairedQuotients(bool on) {
    sPairedQuotients = on;
}

void GprTurnedImageRows::SetInteriorStamps(bool on) {
    sInteriorStamps = on;
}

void GprTurnedImageRows::SetReusedPixelRows(bool on) {
    sReusedPixelRows = on;
}

void GprTurnedImageRows::SetWideStamps(bool on) {
    sWideStamps = on;
}

void GprTurnedImageRows::SetInlineEntries(bool on) {
    sInlineEntries = on;
}

void GprTurnedImageRows::SetLazySlots(bool on) {
    sLazySlots = on;
}

void GprTurnedImageRows::SetColumnClears(bool on) {
    sColumnClears = on;
}

void GprTurnedImageRows::SetPixelPairQuotients(bool on) {
    sPixelPairQuotients = on;
}

void GprTurnedImageRows::SetBatchedEntries(bool on) {
    sBatchedEntries = on;
}

void GprTurnedImageRows::SetFourLaneStamps(bool on) {
    sFourLaneStamps = on;
}

void GprTurnedImageRows::SetFourLaneQuotients(bool on) {
    sFourLaneQuotients = on;
}

void GprTurnedImageRows::SetRowByRowStamps(bool on) {
    sRowByRowStamps = on;
}

void GprTurnedImageRows::SetFourLaneEntries(bool on) {
    sFourLaneEntries = on;
}

void GprTurnedImageRows::SetShuffledItems(bool on) {
    sShuffledItems = on;
}

void GprTurnedImageRows::SetRunsToTheirEnd(bool on) {
    sRunsToTheirEnd = on;
}

void GprTurnedImageRows::SetTwelveQuotients(bool on) {
    sTwelveQuotients = on;
}

void GprTurnedImageRows::SetFourLaneReaches(bool on) {
    sFourLaneReaches = on;
}

void GprTurnedImageRows::SetRunsInBlocks(bool on) {
    sRunsInBlocks = on;
}

void GprTurnedImageRows::SetUnmaskedBlocks(bool on) {
    sUnmaskedBlocks = on;
}

void GprTurnedImageRows::SetFourColourBlocks(bool on) {
    sFourColourBlocks = on;
}

void GprTurnedImageRows::SetNarrowRuns(bool on) {
    sNarrowRuns = on;
}

void GprTurnedImageRows::Run(GOImageFilter& source, int32_t valuesPerSample) {
    if (valuesPerSample < mN)
        throw GSimpleException(GException::kGeneral);
    GTable<double> values;
    // The corner of the first sample moved by 1/32, as the image raster moves it to make the
    // phase the nearest sixteenth.
    double startX = mE + 1.0 / 32;
    double startY = mF + 1.0 / 32;
    const double ex = mW * mUx;
    const double ey = mW * mUy;
    for (int32_t j = 0; j < mH; ++j) {
        const TurnedRowPlace place =
            PlaceOfRow(BoxOfRow(startX, startY, ex, ey, mVx, mVy), mBounds, mVx, mVy);
        if (place == TurnedRowPlace::kPast)
            break;
        double x = startX;
        double y = startY;
        bool ended = false;
        for (int32_t done = 0; done < mW;) {
            const int32_t want = std::min(mW - done, kTurnedSamplesPerRead);
            if (place != TurnedRowPlace::kTouches) {
                const int32_t skipped = source.SkipPixels(values, want);
                if (skipped <= 0) {
                    ended = true;
                    break;
                }
                done += skipped;
                continue;
            }
            if (!source.ReadPixels(values, want)) {
                ended = true;
                break;
            }
            const int32_t got = values.GetCount() / valuesPerSample;
            if (got <= 0) {
                ended = true;
                break;
            }
            if (mRowByRow)
                PlaceRow(values.GetElements(), valuesPerSample, std::min(got, mW), x, y);
            else
                StampRow(values.GetElements(), valuesPerSample, std::min(got, mW), x, y);
            done += got;
        }
        if (ended)
            break;
        startX += mVx;
        startY += mVy;
        if (!mRowByRow)
            FinishRowsBefore(startX, startY);
    }
    if (mRowByRow) {
        StampRowByRow();
        return;
    }
    for (int32_t y = mBounds.mY0; y < mBounds.mY1; ++y)
        Finish(y);
}

#if defined(GPR_TURNED_FOUR_LANES)
// StampRow of packed sums with the runs added four lanes a register, the whole of the stamping
// built for those registers so that the runs' adds are inlined into it.
template <int32_t N>
__attribute__((target("avx"), flatten, noinline)) void
GprTurnedImageRows::StampRowFourLanes(const double* samples, int32_t valuesPerSample, int32_t count,
                                      double& x, double& y) {
    StampRow<N, true, true>(samples, valuesPerSample, count, x, y);
}
#endif

void GprTurnedImageRows::StampRow(const double* samples, int32_t valuesPerSample, int32_t count,
                                  double& x, double& y) {
#if defined(GPR_TURNED_FOUR_LANES)
    if (mPacked && sWideStamps && sFourLaneStamps && GProcessorHasAvx()) {
        if (mN == 1) {
            StampRowFourLanes<1>(samples, valuesPerSample, count, x, y);
            return;
        }
        if (mN == 3) {
            StampRowFourLanes<3>(samples, valuesPerSample, count, x, y);
            return;
        }
    }
#endif
    const auto stamp = [&](auto packed) {
        constexpr bool kPacked = decltype(packed)::value;
        switch (mN) {
        case 1:
            StampRow<1, kPacked>(samples, valuesPerSample, count, x, y);
            break;
        case 3:
            StampRow<3, kPacked>(samples, valuesPerSample, count, x, y);
            break;
        case 4:
            StampRow<4, kPacked>(samples, valuesPerSample, count, x, y);
            break;
        default:
            StampRow<0, kPacked>(samples, valuesPerSample, count, x, y);
            break;
        }
    };
    if (mPacked)
        stamp(std::true_type());
    else
        stamp(std::false_type());
}

// Each sample's cached footprint at its phase added into the device rows it lies on, weight
// times colour and the weight, in the image raster's arithmetic. Packed, the weight is added as
// the weight times a last colour value of 1, which is the weight itself.
template <int32_t N, bool Packed, bool FourLanes>
void GprTurnedImageRows::StampRow(const double* samples, int32_t valuesPerSample, int32_t count,
                                  double& x, double& y) {
    const int32_t n = N ? N : mN;
    const int32_t sumStride = Packed ? n + 1 : n;
    // In locals: the stores to the sums could otherwise alias the members, read again per pixel.
    const int64_t x0 = mBounds.mX0;
    const int64_t x1 = mBounds.mX1;
    const int64_t y0 = mBounds.mY0;
    const int64_t y1 = mBounds.mY1;
    const size_t width = size_t(mWidth);
    const int32_t mask = mSlotMask;
    const double ux = mUx;
    const double uy = mUy;
    int32_t* slotRows = mSlotRows.data();
    int32_t* slotFrom = mSlotFrom.data();
    int32_t* slotTo = mSlotTo.data();
    double* values = mValues.get();
    double* weightSums = mWeights.get();
    // Slots cleared column by column as the stamps reach them, or each whole when first opened.
    int32_t* clearedFrom = mColumnClears ? mClearedFrom.data() : nullptr;
    int32_t* clearedTo = mColumnClears ? mClearedTo.data() : nullptr;
    uint8_t* cleared = mLazySlots && !mColumnClears ? mSlotCleared.data() : nullptr;
    const GprFootprintCache& cache = mCache;
    const EntryReach* reach = mReach.empty() ? nullptr : mReach.data();
    const bool wide = sWideStamps;
    (void)wide;
    const bool inlineEntries = sInlineEntries;
    // Batched, the entries, columns and rows of a batch of samples are found before any of them
    // is stamped (-1 for a sample too far away): the stamping of a sample then starts from
    // loads rather than waiting on the conversions of its position, and the finding of the
    // entries of a batch overlaps itself.
    const bool batched = sBatchedEntries;
    int32_t batchEntries[kTurnedEntryBatch];
    int32_t batchColumns[kTurnedEntryBatch];
    int32_t batchRows[kTurnedEntryBatch];
    const auto findEntry = [&](double sx, double sy, int32_t& column,
                               int32_t& row) GPR_TURNED_INLINE {
        if (!(sx > -kTurnedFarAway && sx < kTurnedFarAway && sy > -kTurnedFarAway &&
              sy < kTurnedFarAway))
            return -1;
        return inlineEntries ? NearEntryOf(sx, sy, column, row)
                             : GprFootprintCache::EntryOf(sx, sy, column, row);
    };
    for (int32_t i = 0; i < count;) {
        int32_t batch = 1;
        if (batched) {
            batch = std::min(kTurnedEntryBatch, count - i);
            for (int32_t q = 0; q < batch; ++q, x += ux, y += uy)
                batchEntries[q] = findEntry(x, y, batchColumns[q], batchRows[q]);
        }
        for (int32_t q = 0; q < batch; ++q, ++i, samples += valuesPerSample) {
            int32_t column = 0;
            int32_t row = 0;
            int32_t entry = -1;
            if (batched) {
                entry = batchEntries[q];
                column = entry >= 0 ? batchColumns[q] : 0;
                row = entry >= 0 ? batchRows[q] : 0;
            } else {
                entry = findEntry(x, y, column, row);
                x += ux;
                y += uy;
            }
            if (entry < 0)
                continue;
            // The colour in locals for the fixed channel counts, packed with the 1 of the weight.
            double local[N ? N + 1 : 1];
            for (int32_t k = 0; k < N; ++k)
                local[k] = samples[k];
            if (N && Packed)
                local[N] = 1;
            const double* colour = N ? local : samples;
            // Columns from..to-1 of footprint row r, on device row Y from column firstX, added in.
            const auto stamp = [&](const GprFootprintCache::Row* r, int64_t Y, int64_t firstX,
                                   int64_t from, int64_t to) GPR_TURNED_INLINE {
                const int32_t slot = int32_t(Y - y0) & mask;
                if (slotRows[slot] != int32_t(Y)) {
                    // A slot holds one open row: the rows a sample row and its margins reach fit.
                    if (slotRows[slot] != kNoRow)
                        throw GSimpleException(GException::kGeneral);
                    slotRows[slot] = int32_t(Y);
                    mMostOpen = std::max(mMostOpen, ++mOpenCount);
                    if (cleared && !cleared[slot]) {
                        std::fill_n(values + size_t(slot) * width * size_t(sumStride),
                                    width * size_t(sumStride), 0.0);
                        if (!Packed)
                            std::fill_n(weightSums + size_t(slot) * width, width, 0.0);
                        cleared[slot] = 1;
                    }
                }
                const double* weights = cache.Weights(*r);
                const int32_t k0 = int32_t(firstX + from - x0);
                const int32_t k1 = int32_t(k0 + (to - from));
                slotFrom[slot] = std::min(slotFrom[slot], k0);
                slotTo[slot] = std::max(slotTo[slot], k1);
                if (clearedFrom && (k0 < clearedFrom[slot] || k1 > clearedTo[slot]))
                    WidenClearedColumns(values + size_t(slot) * width * size_t(sumStride),
                                        Packed ? nullptr : weightSums + size_t(slot) * width,
                                        sumStride, int32_t(width), clearedFrom[slot],
                                        clearedTo[slot], k0, k1);
                double* c = values + (size_t(slot) * width + size_t(k0)) * size_t(sumStride);
#if defined(GPR_TURNED_FOUR_LANES)
                if constexpr (FourLanes) {
                    AddFootprintRunFourLanes<N>(c, weights, from, to, colour);
                    return;
                }
#endif
#if defined(__SSE2__)
                // The sums of a pixel (its colour and the weight's 1) in pairs, each lane the
                // product and sum of its own: the weight's lane adds wt x 1, which is wt itself.
                if (Packed && (N == 1 || N == 3) && wide) {
                    const __m128d c01 = _mm_loadu_pd(colour);
                    const __m128d c23 = N == 3 ? _mm_loadu_pd(colour + 2) : c01;
                    GPR_TURNED_SHORT_LOOP
                    for (int64_t j = from; j < to; ++j, c += N + 1) {
                        const __m128d wt = _mm_set1_pd(weights[j]);
                        _mm_storeu_pd(c, _mm_add_pd(_mm_loadu_pd(c), _mm_mul_pd(wt, c01)));
                        if (N == 3)
                            _mm_storeu_pd(c + 2,
                                          _mm_add_pd(_mm_loadu_pd(c + 2), _mm_mul_pd(wt, c23)));
                    }
                    return;
                }
#endif
                if (Packed && N) {
                    GPR_TURNED_SHORT_LOOP
                    for (int64_t j = from; j < to; ++j, c += N + 1) {
                        const double wt = weights[j];
                        for (int32_t k = 0; k < N + 1; ++k)
                            c[k] += wt * colour[k];
                    }
                    return;
                }
                if (Packed) {
                    GPR_TURNED_SHORT_LOOP
                    for (int64_t j = from; j < to; ++j, c += sumStride) {
                        const double wt = weights[j];
                        for (int32_t k = 0; k < n; ++k)
                            c[k] += wt * colour[k];
                        c[n] += wt;
                    }
                    return;
                }
                double* o = weightSums + size_t(slot) * width + size_t(k0);
                GPR_TURNED_SHORT_LOOP
                for (int64_t j = from; j < to; ++j, c += n, ++o) {
                    const double wt = weights[j];
                    for (int32_t k = 0; k < n; ++k)
                        c[k] += wt * colour[k];
                    *o += wt;
                }
            };
            const GprFootprintCache::Row* end = cache.RowsEnd(entry);
            // A footprint inside the bounds throughout needs none of the clipping below: its rows
            // are stamped whole, the same runs in the same order.
            if (reach) {
                const EntryReach& e = reach[entry];
                if (int64_t(row) + e.top >= y0 && int64_t(row) + e.bottom < y1 &&
                    int64_t(column) + e.left >= x0 && int64_t(column) + e.right <= x1) {
                    for (const GprFootprintCache::Row* r = cache.RowsBegin(entry); r != end; ++r) {
                        if (r->mLength > 0)
                            stamp(r, int64_t(row) + r->mY, int64_t(column) + r->mX, 0, r->mLength);
                    }
                    continue;
                }
            }
            for (const GprFootprintCache::Row* r = cache.RowsBegin(entry); r != end; ++r) {
                const int64_t Y = int64_t(row) + r->mY;
                if (Y < y0 || Y >= y1)
                    continue;
                const int64_t firstX = int64_t(column) + r->mX;
                const int64_t from = firstX < x0 ? x0 - firstX : 0;
                const int64_t to = firstX + r->mLength > x1 ? x1 - firstX : r->mLength;
                if (from >= to)
                    continue;
                stamp(r, Y, firstX, from, to);
            }
        }
    }
}

void GprTurnedImageRows::FinishRowsBefore(double startX, double startY) {
    const RowBox b = BoxOfRow(startX, startY, mW * mUx, mW * mUy, mVx, mVy);
    if (mVy > 0) {
        const double first = std::floor(b.minY) - kTurnedRowMargin;
        for (; mFinished < mBounds.mY1 && mFinished < first; ++mFinished)
            Finish(mFinished);
    } else if (mVy < 0) {
        const double last = std::ceil(b.maxY) + kTurnedRowMargin;
        for (; mFinished >= mBounds.mY0 && mFinished > last; --mFinished)
            Finish(mFinished);
    }
}

// Composites device row y, when samples reached it, with the pixels the image raster holds
// there: colour the sums over the weight on the first n channels, 0 on the rest, shape and
// opacity 1 (a sample without colour key weighs its whole weight into the shape), shape 0
// where no sample reached.
void GprTurnedImageRows::Finish(int32_t y) {
    const size_t slot = size_t((y - mBounds.mY0) & mSlotMask);
    if (mSlotRows[slot] != y)
        return;
    --mOpenCount;
    const int32_t from = mSlotFrom[slot];
    const int32_t to = mSlotTo[slot];
    const size_t base = slot * size_t(mWidth);
    double* values = mValues.get() + base * (size_t(mN) + (mPacked ? 1 : 0));
    double* weights = mPacked ? nullptr : mWeights.get() + base;
    std::unique_ptr<GprRasterRow> own;
    GprRasterRow& pixels = DivideRow(values, weights, from, to, own);
    // The slot goes back cleared.
    mSlotRows[slot] = kNoRow;
    mSlotFrom[slot] = INT32_MAX;
    mSlotTo[slot] = INT32_MIN;
    const int32_t x0 = mBounds.mX0 + from;
    AttenuateOutside(y, x0, x0 + (to - from), pixels.mShapes.GetElements());
    mDestination.CompositeConvertedRow(y, pixels, mAttributes, mConverter, mParameters, 0,
                                       mPaintMask);
}

GprRasterRow& GprTurnedImageRows::DivideRow(double* values, double* weights, int32_t from,
                                            int32_t to, std::unique_ptr<GprRasterRow>& own) {
    const int32_t n = mN;
    const int32_t x0 = mBounds.mX0 + from;
    const int32_t x1 = mBounds.mX0 + to;
    // The pixels go into one row kept for every row finished, or a row of their own.
    if (!sReusedPixelRows)
        own = std::make_unique<GprRasterRow>(x0, x1, mImageContext);
    else if (!mPixels)
        mPixels = std::make_unique<GprRasterRow>(x0, x1, mImageContext);
    else
        mPixels->Reset(x0, x1, mImageContext);
    GprRasterRow& pixels = own ? *own : *mPixels;
    const int32_t stride = pixels.mStride;
    if (stride < n)
        throw GSimpleException(GException::kGeneral);
    double* colors = pixels.mValues.GetElements();
    double* shapes = pixels.mShapes.GetElements();
    double* opacities = pixels.mOpacities.GetElements();
    const auto divide = [&](auto packed) {
        constexpr bool kPacked = decltype(packed)::value;
        switch (stride == n ? n : 0) {
        case 1:
            DivideSums<1, kPacked>(values, weights, from, to, n, stride, colors, shapes, opacities);
            break;
        case 3:
            DivideSums<3, kPacked>(values, weights, from, to, n, stride, colors, shapes, opacities);
            break;
        case 4:
            DivideSums<4, kPacked>(values, weights, from, to, n, stride, colors, shapes, opacities);
            break;
        default:
            DivideSums<0, kPacked>(values, weights, from, to, n, stride, colors, shapes, opacities);
            break;
        }
    };
    if (mPacked)
        divide(std::true_type());
    else
        divide(std::false_type());
    return pixels;
}

// Each sample's place found as StampRow finds it (x and y moved on by the steps of every
// sample), kept with its colour packed with the weight's 1 unless it lies too far away.
void GprTurnedImageRows::PlaceRow(const double* samples, int32_t valuesPerSample, int32_t count,
                                  double& x, double& y) {
    const bool inlineEntries = sInlineEntries;
    const size_t n = size_t(mN);
    const size_t held = mPlacedCount + size_t(count);
    if (held > mPlacedRoom) {
        // A source that gives more samples than a row has: room for them too.
        const size_t room = std::max(held, 2 * mPlacedRoom);
        std::unique_ptr<PlacedSample[]> placed(new PlacedSample[room]);
        std::unique_ptr<double[]> colours(new double[room * (n + 1)]);
        std::copy_n(mPlaced.get(), mPlacedCount, placed.get());
        std::copy_n(mPlacedColours.get(), mPlacedCount * (n + 1), colours.get());
        mPlaced = std::move(placed);
        mPlacedColours = std::move(colours);
        mPlacedRoom = room;
    }
    PlacedSample* placed = mPlaced.get();
    double* colours = mPlacedColours.get();
    size_t s = mPlacedCount;
    const double ux = mUx;
    const double uy = mUy;
    const int64_t y0 = mBounds.mY0;
    const int64_t y1 = mBounds.mY1;
    int32_t* changes = mReachChanges.data();
    const int32_t* tops = mEntryTops.data();
    const int32_t* rowCounts = mEntryRowCounts.data();
    // The colour copied for the fixed channel counts, or n values.
    const auto place = [&](auto channels) {
        constexpr size_t kN = decltype(channels)::value;
        const size_t m = kN ? kN : n;
        for (int32_t i = 0; i < count; ++i, samples += valuesPerSample, x += ux, y += uy) {
            if (!(x > -kTurnedFarAway && x < kTurnedFarAway && y > -kTurnedFarAway &&
                  y < kTurnedFarAway))
                continue;
            PlacedSample& p = placed[s];
            p.entry = inlineEntries ? NearEntryOf(x, y, p.column, p.row)
                                    : GprFootprintCache::EntryOf(x, y, p.column, p.row);
            // The rows of the bounds its footprint reaches, first..end-1.
            const int64_t top = int64_t(p.row) + tops[p.entry];
            const int64_t first = std::max(top, y0);
            const int64_t last = std::min(top + rowCounts[p.entry], y1);
            p.first = int32_t(first < last ? first - y0 : 0);
            p.end = int32_t(first < last ? last - y0 : 0);
            ++changes[p.first];
            --changes[p.end];
            double* colour = colours + s * (m + 1);
            for (size_t k = 0; k < m; ++k)
                colour[k] = samples[k];
            colour[m] = 1;
            ++s;
        }
    };
#if defined(GPR_TURNED_FOUR_LANES)
    // The entries, columns and rows of a batch of positions found four a register, the positions
    // moved on sample by sample as above, then each sample placed as above.
    const auto placeFourLanes = [&](auto channels) {
        constexpr size_t kN = decltype(channels)::value;
        const size_t m = kN ? kN : n;
        // In locals: the stores to the places, colours and counts could otherwise alias what
        // the loop reads, read again per sample.
        PlacedSample* const placedAt = placed;
        double* const coloursAt = colours;
        int32_t* const changesAt = changes;
        const int32_t* const topsAt = tops;
        const int32_t* const rowCountsAt = rowCounts;
        const double* sample = samples;
        const int32_t stride = valuesPerSample;
        size_t at = s;
        double sx = x;
        double sy = y;
        double xs[kNearEntryBatch];
        double ys[kNearEntryBatch];
        int32_t entries[kNearEntryBatch];
        int32_t columns[kNearEntryBatch];
        int32_t rows[kNearEntryBatch];
        int32_t froms[kNearEntryBatch];
        int32_t ends[kNearEntryBatch];
        // A sample placed with its entry, column, row and the device rows it reaches.
        const auto place = [&](int32_t entry, int32_t column, int32_t row, int32_t from,
                               int32_t end, const double* values) {
            placedAt[at] = PlacedSample{entry, column, row, from, end};
            ++changesAt[from];
            --changesAt[end];
            double* colour = coloursAt + at * (m + 1);
            for (size_t k = 0; k < m; ++k)
                colour[k] = values[k];
            colour[m] = 1;
            ++at;
        };
        // The rows reached found four a register too.
        const bool reachesFourLanes = sFourLaneReaches;
        for (int32_t i = 0; i < count;) {
            const int32_t batch = std::min(kNearEntryBatch, count - i);
            int32_t q = 0;
            for (; q < batch; ++q, sx += ux, sy += uy) {
                xs[q] = sx;
                ys[q] = sy;
            }
            for (; q < kNearEntryBatch; ++q) {
                xs[q] = 0;
                ys[q] = 0;
            }
            if (reachesFourLanes) {
                NearPlacesFourLanes(xs, ys, topsAt, rowCountsAt, y0, y1, entries, columns, rows,
                                    froms, ends);
                for (q = 0; q < batch; ++q, ++i, sample += stride) {
                    const int32_t entry = entries[q];
                    if (entry < 0)
                        continue;
                    place(entry, columns[q], rows[q], froms[q], ends[q], sample);
                }
                continue;
            }
            NearEntriesFourLanes(xs, ys, entries, columns, rows);
            for (q = 0; q < batch; ++q, ++i, sample += stride) {
                const int32_t entry = entries[q];
                if (entry < 0)
                    continue;
                const int32_t row = rows[q];
                const int64_t top = int64_t(row) + topsAt[entry];
                const int64_t first = std::max(top, y0);
                const int64_t last = std::min(top + rowCountsAt[entry], y1);
                place(entry, columns[q], row, int32_t(first < last ? first - y0 : 0),
                      int32_t(first < last ? last - y0 : 0), sample);
            }
        }
        s = at;
        x = sx;
        y = sy;
    };
    if (inlineEntries && sFourLaneEntries && GProcessorHasAvx()) {
        if (n == 1)
            placeFourLanes(std::integral_constant<size_t, 1>());
        else if (n == 3)
            placeFourLanes(std::integral_constant<size_t, 3>());
        else
            placeFourLanes(std::integral_constant<size_t, 0>());
        mPlacedCount = s;
        return;
    }
#endif
    if (n == 1)
        place(std::integral_constant<size_t, 1>());
    else if (n == 3)
        place(std::integral_constant<size_t, 3>());
    else
        place(std::integral_constant<size_t, 0>());
    mPlacedCount = s;
}

// The footprint rows of the samples placed gathered by the device row they lie on, in the
// order the samples were placed (a counting sort): each device row then takes its stamps in the
// order the image raster stamps them, into the one row of sums, and is finished at once, the
// rows in the order the rows held open would be finished.
void GprTurnedImageRows::StampRowByRow() {
    const int64_t y0 = mBounds.mY0;
    const int64_t y1 = mBounds.mY1;
    const size_t height = size_t(y1 - y0);
    const size_t placed = mPlacedCount;
    // Per row of the bounds, the footprint rows of the rows before it: the samples' footprints
    // reaching a row are those started on it or before it less those ended.
    PlacedSample* samples = mPlaced.get();
    std::vector<int64_t> starts(height + 1, 0);
    int64_t reaching = 0;
    for (size_t r = 0; r < height; ++r) {
        reaching += mReachChanges[r];
        starts[r + 1] = starts[r] + reaching;
    }
    // Per footprint row reaching the bounds, its run clipped by the bounds as StampRow clips
    // it: the column of the bounds it starts at, the index of its first weight in the cache's
    // table, its length (0 for none) and its sample.
    // Narrow where the columns of the bounds, the cache's weights, the footprint rows' lengths
    // and the samples placed fit their fields: per footprint row of the cache, its column, first
    // weight and length packed, to which a sample's column and its index are added.
    const GprFootprintCache::Row* const cacheRows = mCache.RowsBegin(0);
    const GprFootprintCache::Row* const cacheRowsEnd =
        mCache.RowsEnd(GprFootprintCache::kEntries - 1);
    bool narrow = kNarrowRunsRead && sNarrowRuns && int64_t(mWidth) < kNarrowColumns &&
                  int64_t(placed) < kNarrowSamples;
    std::vector<uint64_t> narrowRows;
    if (narrow) {
        narrowRows.reserve(size_t(cacheRowsEnd - cacheRows));
        for (const GprFootprintCache::Row* r = cacheRows; r != cacheRowsEnd && narrow; ++r) {
            narrow = r->mFirst >= 0 && r->mLength >= 0 && r->mLength < kNarrowLengths &&
                     int64_t(r->mFirst) + r->mLength < kNarrowWeights;
            narrowRows.push_back(NarrowRun(r->mX, r->mFirst, r->mLength, 0));
        }
    }
    std::unique_ptr<int32_t[]> items(narrow ? nullptr
                                            : new int32_t[size_t(starts[height]) * kRowItem]);
    std::unique_ptr<NarrowRunFields[]> narrowItems(
        narrow ? new NarrowRunFields[size_t(starts[height])] : nullptr);
    std::vector<int64_t> next(starts.begin(), starts.end() - 1);
    // In locals: the narrow runs' stores, a word's bytes copied, could otherwise alias the
    // pointers, read again per run.
    NarrowRunFields* const narrowAt = narrowItems.get();
    int64_t* const nextAt = next.data();
    const uint64_t* const narrowRowsAt = narrowRows.data();
    const int64_t x0 = mBounds.mX0;
    const int64_t x1 = mBounds.mX1;
    // Per entry, the columns its footprint reaches from the pixel of the corner, left..right-1:
    // a sample whose footprint lies within the columns of the bounds keeps its runs unclipped.
    int64_t lefts[GprFootprintCache::kEntries];
    int64_t rights[GprFootprintCache::kEntries];
    for (int32_t entry = 0; entry < GprFootprintCache::kEntries; ++entry) {
        int64_t left = INT32_MAX;
        int64_t right = INT32_MIN;
        for (const GprFootprintCache::Row* r = mCache.RowsBegin(entry); r != mCache.RowsEnd(entry);
             ++r) {
            left = std::min<int64_t>(left, r->mX);
            right = std::max<int64_t>(right, int64_t(r->mX) + r->mLength);
        }
        lefts[entry] = left;
        rights[entry] = right;
    }
#if defined(__SSE2__)
    // Items of footprint rows reaching no column outside the bounds made from each row whole.
    const bool shuffledItems = sShuffledItems;
    static_assert(sizeof(GprFootprintCache::Row) == 4 * sizeof(int32_t) &&
                      offsetof(GprFootprintCache::Row, mY) == 0 &&
                      offsetof(GprFootprintCache::Row, mX) == 4 &&
                      offsetof(GprFootprintCache::Row, mLength) == 8 &&
                      offsetof(GprFootprintCache::Row, mFirst) == 12,
                  "a footprint row is mY, mX, mLength and mFirst");
    const __m128i keepThree = _mm_setr_epi32(-1, -1, -1, 0);
#endif
    for (size_t s = 0; s < placed; ++s) {
        const PlacedSample& p = samples[s];
        if (p.first >= p.end)
            continue;
        const GprFootprintCache::Row* begin = mCache.RowsBegin(p.entry);
        // The footprint row on row first of the bounds, and those after it.
        const GprFootprintCache::Row* row = begin + (y0 + p.first - (int64_t(p.row) + begin->mY));
        const int64_t column = p.column;
        if (column + lefts[p.entry] >= x0 && column + rights[p.entry] <= x1) {
            const int32_t k = int32_t(column - x0);
            if (narrow) {
                // Each run's column k plus its row's column lies in the bounds, so the sum of the
                // row's fields and the sample's place is the run packed.
                const uint64_t place = NarrowRun(k, 0, 0, uint64_t(s));
                const uint64_t* packed = narrowRowsAt + (row - cacheRows);
                for (int32_t r = p.first; r < p.end; ++r, ++packed)
                    PutNarrowRun(narrowAt + nextAt[r]++, *packed + place);
                continue;
            }
#if defined(__SSE2__)
            if (shuffledItems) {
                // The footprint row (mY, mX, mLength, mFirst) taken whole, as (mX, mFirst,
                // mLength, mY), its mY cleared, plus (k, 0, 0, s): the item written field by
                // field below.
                const __m128i place = _mm_setr_epi32(k, 0, 0, int32_t(s));
                for (int32_t r = p.first; r < p.end; ++r, ++row) {
                    const __m128i fields =
                        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)),
                                          _MM_SHUFFLE(0, 2, 3, 1));
                    _mm_storeu_si128(
                        reinterpret_cast<__m128i*>(items.get() + kRowItem * next[size_t(r)]++),
                        _mm_add_epi32(_mm_and_si128(fields, keepThree), place));
                }
                continue;
            }
#endif
            for (int32_t r = p.first; r < p.end; ++r, ++row) {
                int32_t* item = items.get() + kRowItem * next[size_t(r)]++;
                item[0] = k + row->mX;
                item[1] = row->mFirst;
                item[2] = row->mLength;
                item[3] = int32_t(s);
            }
            continue;
        }
        for (int32_t r = p.first; r < p.end; ++r, ++row) {
            const int64_t firstX = column + row->mX;
            const int64_t a = firstX < x0 ? x0 - firstX : 0;
            const int64_t b = firstX + row->mLength > x1 ? x1 - firstX : row->mLength;
            if (narrow) {
                PutNarrowRun(narrowAt + nextAt[r]++,
                             a < b ? NarrowRun(firstX + a - x0, row->mFirst + a, b - a, uint64_t(s))
                                   : NarrowRun(0, 0, 0, uint64_t(s)));
                continue;
            }
            int32_t* item = items.get() + kRowItem * next[size_t(r)]++;
            item[0] = int32_t(a < b ? firstX + a - x0 : 0);
            item[1] = int32_t(a < b ? row->mFirst + a : 0);
            item[2] = int32_t(a < b ? b - a : 0);
            item[3] = int32_t(s);
        }
    }
#if defined(GPR_TURNED_FOUR_LANES)
    // Blocks past their runs add the products of the zeros after them only where every colour
    // is finite (so that those products are zeros too).
    mUnmaskedBlocks = mRunsInBlocks && sUnmaskedBlocks &&
                      (mN == 1 || mN == 3 || (mN == 4 && sFourColourBlocks)) &&
                      GProcessorHasAvx() &&
                      AllFiniteFourLanes(mPlacedColours.get(), mPlacedCount * (size_t(mN) + 1));
#endif
    const auto stampRow = [&](int64_t r) {
        int32_t from = INT32_MAX;
        int32_t to = INT32_MIN;
        if (narrow)
            StampDeviceRowRuns<true>(narrowItems.get() + starts[size_t(r)],
                                     narrowItems.get() + starts[size_t(r) + 1], from, to);
        else
            StampDeviceRowRuns<false>(items.get() + kRowItem * starts[size_t(r)],
                                      items.get() + kRowItem * starts[size_t(r) + 1], from, to);
        if (from >= to)
            return;
        mMostOpen = 1;
        std::unique_ptr<GprRasterRow> own;
        GprRasterRow& pixels = DivideRow(mRowSums.get(), nullptr, from, to, own);
        const int32_t y = int32_t(y0 + r);
        const int32_t x0 = mBounds.mX0 + from;
        AttenuateOutside(y, x0, x0 + (to - from), pixels.mShapes.GetElements());
        mDestination.CompositeConvertedRow(y, pixels, mAttributes, mConverter, mParameters, 0,
                                           mPaintMask);
    };
    if (mVy < 0) {
        for (int64_t r = int64_t(height) - 1; r >= 0; --r)
            stampRow(r);
    } else {
        for (int64_t r = 0; r < int64_t(height); ++r)
            stampRow(r);
    }
}

// StampDeviceRow with the runs added four lanes a register, built for those registers.
#if defined(GPR_TURNED_FOUR_LANES)
template <int32_t N, bool Narrow, bool ToTheEnd>
__attribute__((target("avx"), flatten, noinline)) void
GprTurnedImageRows::StampDeviceRowFourLanes(const void* items, const void* end, int32_t& from,
                                            int32_t& to) {
    StampDeviceRow<N, Narrow, true, ToTheEnd>(items, end, from, to);
}

// StampDeviceRow with the runs added in blocks of four pixels, built for the four-lane registers.
template <int32_t N, bool Narrow, bool Masked>
__attribute__((target("avx"), flatten, noinline)) void
GprTurnedImageRows::StampDeviceRowInBlocks(const void* items, const void* end, int32_t& from,
                                           int32_t& to) {
    StampDeviceRow<N, Narrow, true, false, Masked ? kMaskedBlocks : kUnmaskedBlocks>(items, end,
                                                                                     from, to);
}
#endif

template <bool Narrow>
void GprTurnedImageRows::StampDeviceRowRuns(const void* items, const void* end, int32_t& from,
                                            int32_t& to) {
#if defined(GPR_TURNED_FOUR_LANES)
    if (sWideStamps && sFourLaneStamps && GProcessorHasAvx()) {
        if (mRunsInBlocks && mN == 4 && sFourColourBlocks) {
            if (mUnmaskedBlocks)
                StampDeviceRowInBlocks<4, Narrow, false>(items, end, from, to);
            else
                StampDeviceRowInBlocks<4, Narrow, true>(items, end, from, to);
            return;
        }
        if (mRunsInBlocks && (mN == 1 || mN == 3)) {
            const bool masked = !mUnmaskedBlocks;
            if (mN == 1 && masked)
                StampDeviceRowInBlocks<1, Narrow, true>(items, end, from, to);
            else if (mN == 1)
                StampDeviceRowInBlocks<1, Narrow, false>(items, end, from, to);
            else if (masked)
                StampDeviceRowInBlocks<3, Narrow, true>(items, end, from, to);
            else
                StampDeviceRowInBlocks<3, Narrow, false>(items, end, from, to);
            return;
        }
        const bool toTheEnd = sRunsToTheirEnd;
        if (mN == 1) {
            if (toTheEnd)
                StampDeviceRowFourLanes<1, Narrow, true>(items, end, from, to);
            else
                StampDeviceRowFourLanes<1, Narrow, false>(items, end, from, to);
            return;
        }
        if (mN == 3) {
            if (toTheEnd)
                StampDeviceRowFourLanes<3, Narrow, true>(items, end, from, to);
            else
                StampDeviceRowFourLanes<3, Narrow, false>(items, end, from, to);
            return;
        }
    }
#endif
    switch (mN) {
    case 1:
        StampDeviceRow<1, Narrow>(items, end, from, to);
        break;
    case 3:
        StampDeviceRow<3, Narrow>(items, end, from, to);
        break;
    case 4:
        StampDeviceRow<4, Narrow>(items, end, from, to);
        break;
    default:
        StampDeviceRow<0, Narrow>(items, end, from, to);
        break;
    }
}

// The footprint rows of one device row added into the row of sums, weight times the packed
// colour, columns clipped by the bounds as StampRow clips them; from..to-1 grows to take the
// columns stamped.
template <int32_t N, bool Narrow, bool FourLanes, bool ToTheEnd, int32_t Blocks>
void GprTurnedImageRows::StampDeviceRow(const void* itemsBegin, const void* itemsEnd, int32_t& from,
                                        int32_t& to) {
    const int32_t n = N ? N : mN;
    const size_t sumStride = size_t(n) + 1;
    // The cache's table of weights, from its first.
    const double* weights0 = mCache.Weights(GprFootprintCache::Row{0, 0, 0, 0});
    const double* colours = mPlacedColours.get();
    double* sums = mRowSums.get();
    int32_t rowFrom = from;
    int32_t rowTo = to;
    using Item = std::conditional_t<Narrow, NarrowRunFields, int32_t>;
    constexpr int64_t kStep = Narrow ? 1 : kRowItem;
    const Item* items = static_cast<const Item*>(itemsBegin);
    const Item* const end = static_cast<const Item*>(itemsEnd);
    for (; items != end; items += kStep) {
        int32_t length;
        int32_t k0;
        size_t first;
        size_t sample;
        if constexpr (Narrow) {
            const uint32_t lengthAndSample = items->lengthAndSample;
            length = int32_t(lengthAndSample & uint32_t(kNarrowLengths - 1));
            k0 = items->column;
            first = items->first;
            sample = lengthAndSample >> (kNarrowSampleShift - kNarrowLengthShift);
        } else {
            length = items[2];
            k0 = items[0];
            first = size_t(items[1]);
            sample = size_t(items[3]);
        }
        if (length <= 0)
            continue;
        rowFrom = std::min(rowFrom, k0);
        rowTo = std::max(rowTo, k0 + length);
        const double* weights = weights0 + first;
        const double* colour = colours + sample * sumStride;
        double* c = sums + size_t(k0) * sumStride;
#if defined(GPR_TURNED_FOUR_LANES)
        if constexpr (FourLanes && Blocks != kRunsToTheEnd) {
            AddFootprintRunInBlocksFourLanes<N, Blocks == kMaskedBlocks>(c, weights, length,
                                                                         colour);
            continue;
        } else if constexpr (FourLanes && ToTheEnd) {
            AddFootprintRunToEndFourLanes<N>(c, weights, length, colour);
            continue;
        } else if constexpr (FourLanes) {
            AddFootprintRunFourLanes<N>(c, weights, 0, length, colour);
            continue;
        }
#endif
        GPR_TURNED_SHORT_LOOP
        for (int32_t j = 0; j < length; ++j, c += sumStride) {
            const double wt = weights[j];
            for (size_t k = 0; k < sumStride; ++k)
                c[k] += wt * colour[k];
        }
    }
    from = rowFrom;
    to = rowTo;
}

// The shapes of columns x0..x1-1 of row y times 1 - coverage / 255 along the outside spans, as
// GprRaster::AttenuateShape multiplies them.
void GprTurnedImageRows::AttenuateOutside(int32_t y, int32_t x0, int32_t x1, double* shapes) const {
    const auto attenuate = [&](int32_t xa, int32_t xb, const uint8_t* coverage,
                               uint8_t constantCoverage) {
        const int32_t from = std::max(xa, x0);
        const int32_t to = std::min(xb, x1);
        for (int32_t x = from; x < to; ++x) {
            const int32_t c = coverage ? coverage[x - xa] : constantCoverage;
            shapes[x - x0] *= 1 - c / 255.0;
        }
    };
    for (const int32_t r : mOutsideRows.At(y)) {
        GprForEachRowSpan(mOutside, r, attenuate);
    }
}
