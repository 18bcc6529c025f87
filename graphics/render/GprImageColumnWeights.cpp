#include "graphics/render/GprImageColumnWeights.h"

#include "core/platform/GProcessorFeatures.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define QZV_COLUMN_FOUR_LANES 1
#endif

// A column's spreading inlined into the loops over the columns: a call per column would cost
// more than the column's few additions.
#if defined(__GNUC__)
#define GPR_COLUMN_INLINE __attribute__((always_inline))
#else
#define GPR_COLUMN_INLINE
#endif

namespace {

bool sSingleSampleColumns = true;
bool sSampleColumnRuns = true;
bool sRowColumnsInRegisters = true;
bool sRowColumnTaps = true;
bool sWideRunStores = true;
bool sTapColumnLoop = true;
bool sFourLaneTaps = true;
bool sFourLaneRuns = true;
bool sConsecutiveTaps = true;
bool sBlockRunsOfThree = true;
// The most samples with their weights a table keeps for its columns (4 MiB of them): a row of
// more samples works out their weights as it goes.
constexpr size_t kMostTaps = size_t(1) << 18;

// The overlap of [a, b) with [c, c + 1).
inline double ColumnOverlap(double a, double b, double c) {
    return std::min(b, c + 1) - std::max(a, c);
}

#if defined(__SSE2__)
// The sums of one column of N values (1, 3 or 4), two values a vector register: low the first
// two, high the rest (the third alone in its low lane where N is 3). Each lane takes 0 + w x s
// for the first sample, then the others added in the order they come, as the walk over a
// column's samples adds them.
template <int32_t N>
struct ColumnSums {
    __m128d low = _mm_setzero_pd();
    __m128d high = _mm_setzero_pd();

    GPR_COLUMN_INLINE void Add(const double* s, double weight) {
        const __m128d w = _mm_set1_pd(weight);
        if (N == 1) {
            low = _mm_add_sd(low, _mm_mul_sd(w, _mm_load_sd(s)));
            return;
        }
        low = _mm_add_pd(low, _mm_mul_pd(w, _mm_loadu_pd(s)));
        if (N == 3)
            high = _mm_add_sd(high, _mm_mul_sd(w, _mm_load_sd(s + 2)));
        else
            high = _mm_add_pd(high, _mm_mul_pd(w, _mm_loadu_pd(s + 2)));
    }

    GPR_COLUMN_INLINE void Store(double* to) const {
        if (N == 1) {
            _mm_store_sd(to, low);
            return;
        }
        _mm_storeu_pd(to, low);
        if (N == 3)
            _mm_store_sd(to + 2, high);
        else
            _mm_storeu_pd(to + 2, high);
    }
};

// The sums of one pixel (low the first two values, high the rest: the third alone in its low
// lane where N is 3) and its weight stored into count pixels side by side from values and
// weights on, two pixels a step: the values of N = 3 of two pixels in three stores, their two
// weights in one.
template <int32_t N>
inline void StoreRunInPairs(__m128d low, __m128d high, double* values, double* weights,
                            int32_t count, double weight) {
    const __m128d w = _mm_set1_pd(weight);
    int32_t q = 0;
    if (N == 1) {
        const __m128d pair = _mm_unpacklo_pd(low, low);
        for (; q + 2 <= count; q += 2) {
            _mm_storeu_pd(values + q, pair);
            _mm_storeu_pd(weights + q, w);
        }
        if (q < count) {
            _mm_store_sd(values + q, low);
            _mm_store_sd(weights + q, w);
        }
        return;
    }
    if (N == 3) {
        // r g | b r | g b: the first pixel's red and green, its blue and the second's red,
        // the second's green and blue.
        const __m128d middle = _mm_shuffle_pd(high, low, 0);
        const __m128d last = _mm_shuffle_pd(low, high, 1);
        for (; q + 2 <= count; q += 2, values += 6) {
            _mm_storeu_pd(values, low);
            _mm_storeu_pd(values + 2, middle);
            _mm_storeu_pd(values + 4, last);
            _mm_storeu_pd(weights + q, w);
        }
        if (q < count) {
            _mm_storeu_pd(values, low);
            _mm_store_sd(values + 2, high);
            _mm_store_sd(weights + q, w);
        }
        return;
    }
    for (; q + 2 <= count; q += 2, values += 8) {
        _mm_storeu_pd(values, low);
        _mm_storeu_pd(values + 2, high);
        _mm_storeu_pd(values + 4, low);
        _mm_storeu_pd(values + 6, high);
        _mm_storeu_pd(weights + q, w);
    }
    if (q < count) {
        _mm_storeu_pd(values, low);
        _mm_storeu_pd(values + 2, high);
        _mm_store_sd(weights + q, w);
    }
}
#endif

#if defined(QZV_COLUMN_FOUR_LANES)
// The columns of a row with kept samples and weights (SpreadRowFromTaps) of three or four values
// a column, their sums four lanes a register: each lane the products and sums, in the same order
// from 0, that the two registers of two lanes take; a column of three reads and writes three
// lanes alone, the fourth summing 0s.
// Adds the values at s of weight wx, four lanes of them (three read where N is 3), to the sums.
template <int32_t N>
__attribute__((target("avx"), always_inline)) inline void
AddValuesFourLanes(const double* s, double wx, __m256i lanes, __m256d& sums) {
    const __m256d value = N == 4 ? _mm256_loadu_pd(s) : _mm256_maskload_pd(s, lanes);
    sums = _mm256_add_pd(sums, _mm256_mul_pd(_mm256_set1_pd(wx), value));
}

// Adds sample i of weight wx (AddValuesFourLanes) to the sums.
template <int32_t N>
__attribute__((target("avx"), always_inline)) inline void
AddSampleFourLanes(const double* samples, int32_t valuesPerSample, int32_t i, double wx,
                   __m256i lanes, __m256d& sums) {
    AddValuesFourLanes<N>(samples + int64_t(i) * valuesPerSample, wx, lanes, sums);
}

// Stores the sums of a column at v, three lanes alone where N is 3.
template <int32_t N>
__attribute__((target("avx"), always_inline)) inline void
StoreSumsFourLanes(double* v, __m256i lanes, __m256d sums) {
    if (N == 4)
        _mm256_storeu_pd(v, sums);
    else
        _mm256_maskstore_pd(v, lanes, sums);
}

// Adds tap t, its sample of its weight (AddSampleFourLanes), to the sums.
template <int32_t N>
__attribute__((target("avx"), always_inline)) inline void
AddTapFourLanes(const double* samples, int32_t valuesPerSample, const int32_t* tapSamples,
                const double* tapWeights, int32_t t, __m256i lanes, __m256d& sums) {
    AddSampleFourLanes<N>(samples, valuesPerSample, tapSamples[t], tapWeights[t], lanes, sums);
}

// The columns of a row with runs (GprImageColumnWeights::SpreadRowInRegisters) of three or four
// values a column, four lanes a register: each lane the products and sums, in the same order
// from 0, that the two registers of two lanes take, and the columns of a run after its first
// taking the first's sums and weight; a column of three reads and writes three lanes alone.
template <int32_t N, class Column>
__attribute__((target("avx"))) void
SpreadRunsFourLanes(const double* samples, int32_t valuesPerSample, double a, double e,
                    const Column* column, size_t columns, const int32_t* runLengths,
                    const double* rowWeights, double* values, double* weights) {
    static_assert(N == 3 || N == 4, "four lanes hold three or four values");
    const __m256i lanes = _mm256_set_epi64x(N == 4 ? -1 : 0, -1, -1, -1);
    for (size_t k = 0; k < columns;) {
        const Column& c = column[k];
        __m256d sums = _mm256_setzero_pd();
        AddSampleFourLanes<N>(samples, valuesPerSample, c.low, c.lowWeight, lanes, sums);
        const int32_t run = runLengths[k];
        if (run == 1) {
            int32_t i = c.low + 1;
            if (i <= c.high - 1) {
                double xa = e + a * i;
                for (; i <= c.high - 1; ++i) {
                    const double xb = e + a * (i + 1);
                    const double wx = a > 0 ? xb - xa : xa - xb;
                    xa = xb;
                    if (wx > 0)
                        AddSampleFourLanes<N>(samples, valuesPerSample, i, wx, lanes, sums);
                }
            }
            if (c.high != c.low)
                AddSampleFourLanes<N>(samples, valuesPerSample, c.high, c.highWeight, lanes, sums);
        }
        double* v = values + size_t(c.p) * size_t(N);
        const double weight = rowWeights[k];
        for (int32_t q = 0; q < run; ++q) {
            StoreSumsFourLanes<N>(v + size_t(q) * size_t(N), lanes, sums);
            weights[c.p + q] = weight;
        }
        k += size_t(run);
    }
}

// The three values of a sample in four lanes, the fourth 0 (as a masked load of three leaves it).
__attribute__((target("avx"), always_inline)) inline __m256d ThreeValuesFourLanes(const double* s) {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(s)), _mm_load_sd(s + 2), 1);
}

// The most columns of a run BlockRunsOfThree stores in one block.
constexpr int32_t kRunBlockColumns = 8;

// SpreadRunsFourLanes<3> whose runs of a magnified row (a few columns each, their count varying
// from run to run: a loop over them mispredicts its end about once a run) store the sums and
// weight of their first column over a block of kRunBlockColumns columns at once, in stores of
// r g b r | g b r g | b r g b, where the columns past the run are columns the row's later ones
// write (so that they end up with their own sums); other runs, and runs near the row's end, are
// stored column by column. Every lane holds the products and sums SpreadRunsFourLanes takes, and
// nothing is written outside the columns samples cover.
template <class Column>
__attribute__((target("avx"))) void
BlockRunsOfThree(const double* samples, int32_t valuesPerSample, double a, double e,
                 const Column* column, size_t columns, const int32_t* runLengths,
                 const double* rowWeights, double* values, double* weights) {
    const int64_t step = valuesPerSample;
    for (size_t k = 0; k < columns;) {
        const Column& c = column[k];
        __m256d sums = _mm256_add_pd(_mm256_setzero_pd(),
                                     _mm256_mul_pd(_mm256_set1_pd(c.lowWeight),
                                                   ThreeValuesFourLanes(samples + c.low * step)));
        const int32_t run = runLengths[k];
        double* v = values + size_t(c.p) * 3;
        double* w = weights + c.p;
        if (run == 1) {
            int32_t i = c.low + 1;
            if (i <= c.high - 1) {
                double xa = e + a * i;
                for (; i <= c.high - 1; ++i) {
                    const double xb = e + a * (i + 1);
                    const double wx = a > 0 ? xb - xa : xa - xb;
                    xa = xb;
                    if (wx > 0)
                        sums = _mm256_add_pd(
                            sums, _mm256_mul_pd(_mm256_set1_pd(wx),
                                                ThreeValuesFourLanes(samples + i * step)));
                }
            }
            if (c.high != c.low)
                sums = _mm256_add_pd(sums,
                                     _mm256_mul_pd(_mm256_set1_pd(c.highWeight),
                                                   ThreeValuesFourLanes(samples + c.high * step)));
            _mm_storeu_pd(v, _mm256_castpd256_pd128(sums));
            _mm_store_sd(v + 2, _mm256_extractf128_pd(sums, 1));
            *w = rowWeights[k];
            ++k;
            continue;
        }
        const double weight = rowWeights[k];
        // The columns of the block past the run lie side by side after it: later columns.
        const size_t last = k + size_t(kRunBlockColumns - 1);
        if (run <= kRunBlockColumns && last < columns &&
            column[last].p == c.p + (kRunBlockColumns - 1)) {
            const __m128d rg = _mm256_castpd256_pd128(sums);
            const __m128d b0 = _mm256_extractf128_pd(sums, 1);
            const __m128d br = _mm_shuffle_pd(b0, rg, 0);
            const __m128d gb = _mm_shuffle_pd(rg, b0, 1);
            const __m256d first = _mm256_insertf128_pd(_mm256_castpd128_pd256(rg), br, 1);
            const __m256d second = _mm256_insertf128_pd(_mm256_castpd128_pd256(gb), rg, 1);
            const __m256d third = _mm256_insertf128_pd(_mm256_castpd128_pd256(br), gb, 1);
            const __m256d weight4 = _mm256_set1_pd(weight);
            static_assert(kRunBlockColumns == 8, "the block is two steps of four columns");
            _mm256_storeu_pd(v, first);
            _mm256_storeu_pd(v + 4, second);
            _mm256_storeu_pd(v + 8, third);
            _mm256_storeu_pd(v + 12, first);
            _mm256_storeu_pd(v + 16, second);
            _mm256_storeu_pd(v + 20, third);
            _mm256_storeu_pd(w, weight4);
            _mm256_storeu_pd(w + 4, weight4);
        } else {
            const __m256i lanes = _mm256_set_epi64x(0, -1, -1, -1);
            for (int32_t q = 0; q < run; ++q) {
                _mm256_maskstore_pd(v + size_t(q) * 3, lanes, sums);
                w[q] = weight;
            }
        }
        k += size_t(run);
    }
}

template <int32_t N, class Column>
__attribute__((target("avx"))) void
SpreadTapsFourLanes(const double* samples, int32_t valuesPerSample, const Column* column,
                    size_t columns, const int32_t* begin, const int32_t* tapSamples,
                    const double* tapWeights, const double* rowWeights, double* values,
                    double* weights) {
    static_assert(N == 3 || N == 4, "four lanes hold three or four values");
    const __m256i lanes = _mm256_set_epi64x(N == 4 ? -1 : 0, -1, -1, -1);
    int32_t t = begin[0];
    for (size_t k = 0; k < columns; ++k) {
        __m256d sums = _mm256_setzero_pd();
        const int32_t end = begin[k + 1];
        AddTapFourLanes<N>(samples, valuesPerSample, tapSamples, tapWeights, t++, lanes, sums);
        for (; t + 2 <= end; t += 2) {
            AddTapFourLanes<N>(samples, valuesPerSample, tapSamples, tapWeights, t, lanes, sums);
            AddTapFourLanes<N>(samples, valuesPerSample, tapSamples, tapWeights, t + 1, lanes,
                               sums);
        }
        if (t < end)
            AddTapFourLanes<N>(samples, valuesPerSample, tapSamples, tapWeights, t++, lanes, sums);
        const int32_t p = column[k].p;
        StoreSumsFourLanes<N>(values + size_t(p) * size_t(N), lanes, sums);
        weights[p] = rowWeights[k];
    }
}

// SpreadTapsFourLanes of a row whose columns take consecutive samples, from the first over them
// on: each column's samples reached by a step along the row rather than through their kept
// indices, the same products and sums in the same order.
template <int32_t N, class Column>
__attribute__((target("avx"))) void
SpreadConsecutiveTapsFourLanes(const double* samples, int32_t valuesPerSample, const Column* column,
                               size_t columns, const int32_t* begin, const double* tapWeights,
                               const double* rowWeights, double* values, double* weights) {
    static_assert(N == 3 || N == 4, "four lanes hold three or four values");
    const __m256i lanes = _mm256_set_epi64x(N == 4 ? -1 : 0, -1, -1, -1);
    const int64_t step = valuesPerSample;
    const double* w = tapWeights + begin[0];
    for (size_t k = 0; k < columns; ++k) {
        const double* const end = tapWeights + begin[k + 1];
        const int64_t count = end - w;
        const double* s = samples + int64_t(column[k].low) * step;
        __m256d sums = _mm256_setzero_pd();
        // A reduced row's columns take two or three taps: those spelt out, more looped over.
        AddValuesFourLanes<N>(s, w[0], lanes, sums);
        if (count > 1) {
            AddValuesFourLanes<N>(s + step, w[1], lanes, sums);
            if (count > 2) {
                AddValuesFourLanes<N>(s + 2 * step, w[2], lanes, sums);
                for (int64_t j = 3; j < count; ++j)
                    AddValuesFourLanes<N>(s + j * step, w[j], lanes, sums);
            }
        }
        w = end;
        const int32_t p = column[k].p;
        StoreSumsFourLanes<N>(values + size_t(p) * size_t(N), lanes, sums);
        weights[p] = rowWeights[k];
    }
}
#endif

} // namespace

GprImageColumnWeights::GprImageColumnWeights(double a, double e, int32_t x0, int32_t x1,
                                             int32_t sampleCount)
    : mA(a), mE(e), mSampleCount(std::max(sampleCount, 0)) {
    if (x1 <= x0)
        return;
    // Per column of the span, the first and last sample with a positive overlap; -1 when none.
    std::vector<Column> columns(size_t(x1 - x0), Column{0, -1, -1, 0, 0});
    const double left0 = x0;
    const double right0 = x1;
    for (int32_t i = 0; i < sampleCount; ++i) {
        const double xa = mE + mA * i;
        const double xb = mE + mA * (i + 1);
        const double left = std::min(xa, xb);
        const double right = std::max(xa, xb);
        if (!(right > left0 && left < right0))
            continue;
        const int32_t from = int32_t(std::max(left0, std::floor(left)));
        const int32_t to = int32_t(std::min(right0, std::ceil(right)));
        for (int32_t x = from; x < to; ++x) {
            const double wx = ColumnOverlap(left, right, x);
            if (!(wx > 0))
                continue;
            Column& column = columns[size_t(x - x0)];
            if (column.low < 0) {
                column.low = i;
                column.lowWeight = wx;
            }
            column.high = i;
            column.highWeight = wx;
        }
    }
    size_t count = 0;
    for (const Column& column : columns)
        count += column.low >= 0 ? 1 : 0;
    mColumns.reserve(count);
    for (size_t p = 0; p < columns.size(); ++p) {
        if (columns[p].low < 0)
            continue;
        mColumns.push_back(columns[p]);
        mColumns.back().p = int32_t(p);
    }
    // Runs from their last column back: a column inside one sample continues the run of the
    // column after it when that one lies beside it inside the same sample, covered alike.
    mRunLengths.assign(mColumns.size(), 1);
    const auto inOneSample = [](const Column& c) { return c.low == c.high; };
    for (size_t k = mColumns.size(); k-- > 1;) {
        const Column& a = mColumns[k - 1];
        const Column& b = mColumns[k];
        if (inOneSample(a) && inOneSample(b) && a.low == b.low && b.p == a.p + 1 &&
            a.lowWeight == b.lowWeight)
            mRunLengths[k - 1] = mRunLengths[k] + 1;
    }
    for (size_t k = 0; k < mColumns.size(); k += size_t(mRunLengths[k])) {
        mHasRuns = mHasRuns || mRunLengths[k] > 1;
        for (size_t q = k + 1; q < k + size_t(mRunLengths[k]); ++q)
            mRunLengths[q] = 1;
    }
    // The weights a whole row adds to each column, in SpreadColumn's order: the first sample's,
    // the widths of those between that have one, then the last one's.
    // With them, while they are few enough, each column's samples and weights in that order.
    mRowWeights.reserve(mColumns.size());
    bool taps = !mHasRuns;
    mTapBegin.reserve(mColumns.size() + 1);
    const auto tap = [&](int32_t i, double wx) {
        if (!taps)
            return;
        if (mTapSamples.size() >= kMostTaps) {
            taps = false;
            return;
        }
        mTapSamples.push_back(i);
        mTapWeights.push_back(wx);
    };
    for (const Column& column : mColumns) {
        mTapBegin.push_back(int32_t(mTapSamples.size()));
        double weight = 0;
        weight += column.lowWeight;
        tap(column.low, column.lowWeight);
        int32_t i = column.low + 1;
        if (i <= column.high - 1) {
            double xa = mE + mA * i;
            for (; i <= column.high - 1; ++i) {
                const double xb = mE + mA * (i + 1);
                const double wx = mA > 0 ? xb - xa : xa - xb;
                xa = xb;
                if (wx > 0) {
                    weight += wx;
                    tap(i, wx);
                }
            }
        }
        if (column.high != column.low) {
            weight += column.highWeight;
            tap(column.high, column.highWeight);
        }
        mRowWeights.push_back(weight);
    }
    mTapBegin.push_back(int32_t(mTapSamples.size()));
    // A magnified row's columns take a sample or two each, worked out as cheaply as read.
    if (!taps || mColumns.empty() || mHasRuns) {
        mTapBegin = std::vector<int32_t>();
        mTapSamples = std::vector<int32_t>();
        mTapWeights = std::vector<double>();
        return;
    }
    // A sample between a column's first and last of no width (the ends of its span rounding
    // to one value) is no tap: then its samples are not consecutive.
    mConsecutiveTaps = true;
    for (size_t k = 0; k < mColumns.size() && mConsecutiveTaps; ++k)
        for (int32_t t = mTapBegin[k]; t < mTapBegin[k + 1]; ++t)
            if (mTapSamples[size_t(t)] != mColumns[k].low + (t - mTapBegin[k])) {
                mConsecutiveTaps = false;
                break;
            }
}

template <int32_t N>
inline void GprImageColumnWeights::SpreadColumn(const Column& column, const double* samples,
                                                int32_t valuesPerSample, int32_t n, int32_t first,
                                                int32_t from, int32_t to, double* values,
                                                double* weights) const {
    const int32_t count = N > 0 ? N : n;
    double* v = values + size_t(column.p) * size_t(count);
    double weight = weights[column.p];
    // With a known count the sums stay in locals while the column's samples are added: through
    // the plane every sum would be stored and loaded again per sample, the samples' loads
    // possibly aliasing it. The same additions in the same order.
    double sums[N > 0 ? N : 1];
    double* const sum = N > 0 ? sums : v;
    if (N > 0)
        for (int32_t c = 0; c < N; ++c)
            sums[c] = v[c];
    auto add = [&](int32_t i, double wx) {
        const double* s = samples + int64_t(i - first) * valuesPerSample;
        for (int32_t c = 0; c < count; ++c)
            sum[c] += wx * s[c];
        weight += wx;
    };
    int32_t i = from;
    if (i == column.low)
        add(i++, column.lowWeight);
    // Between the end samples a sample lies inside the column, so its overlap is its width:
    // the difference of the same ends the walk sample by sample takes.
    const int32_t innerEnd = std::min(to, column.high - 1);
    if (i <= innerEnd) {
        double xa = mE + mA * i;
        for (; i <= innerEnd; ++i) {
            const double xb = mE + mA * (i + 1);
            const double wx = mA > 0 ? xb - xa : xa - xb;
            xa = xb;
            if (wx > 0)
                add(i, wx);
        }
    }
    if (i <= to && i == column.high)
        add(i, column.highWeight);
    if (N > 0)
        for (int32_t c = 0; c < N; ++c)
            v[c] = sums[c];
    weights[column.p] = weight;
}

template <int32_t N, bool Cleared>
void GprImageColumnWeights::SpreadColumns(const double* samples, int32_t valuesPerSample, int32_t n,
                                          int32_t first, int32_t last, double* values,
                                          double* weights) const {
    // A reduced row reaches every column with a sample or two: the columns' loop carries the
    // count as a constant and each column's sums inline, rather than a call and a choice of
    // count per column.
    const bool singles = sSingleSampleColumns;
    const int32_t count = N > 0 ? N : n;
    // Onto sums of 0, the columns of a run take the one sum 0 + weight x value of each value
    // and 0 + weight as the weight, the sums each of them would work out.
    if (Cleared && singles && mHasRuns && sSampleColumnRuns) {
        const size_t columns = mColumns.size();
        for (size_t k = 0; k < columns;) {
            const int32_t run = mRunLengths[k];
            const Column& column = mColumns[k];
            if (run > 1 && column.low >= first && column.low <= last) {
                const double* s = samples + int64_t(column.low - first) * valuesPerSample;
                double* v = values + size_t(column.p) * size_t(count);
                const double wx = column.lowWeight;
                double sums[N > 0 ? N : 1];
                if (N > 0) {
                    for (int32_t c = 0; c < N; ++c)
                        sums[c] = 0.0 + wx * s[c];
                    for (int32_t q = 0; q < run; ++q, v += N)
                        for (int32_t c = 0; c < N; ++c)
                            v[c] = sums[c];
                } else {
                    for (int32_t c = 0; c < count; ++c)
                        v[c] = 0.0 + wx * s[c];
                    for (int32_t q = 1; q < run; ++q)
                        std::copy_n(v, count, v + size_t(q) * size_t(count));
                }
                std::fill_n(weights + column.p, run, 0.0 + wx);
                k += size_t(run);
                continue;
            }
            SpreadOneColumn<N, true>(column, singles, samples, valuesPerSample, n, first, last,
                                     values, weights);
            ++k;
        }
        return;
    }
    for (const Column& column : mColumns)
        SpreadOneColumn<N, Cleared>(column, singles, samples, valuesPerSample, n, first, last,
                                    values, weights);
}

template <int32_t N, bool Cleared>
inline GPR_COLUMN_INLINE void
GprImageColumnWeights::SpreadOneColumn(const Column& column, bool singles, const double* samples,
                                       int32_t valuesPerSample, int32_t n, int32_t first,
                                       int32_t last, double* values, double* weights) const {
    const int32_t count = N > 0 ? N : n;
    // Sums of 0 to start from, as a row of sums cleared first holds them.
    if (Cleared) {
        double* v = values + size_t(column.p) * size_t(count);
        for (int32_t c = 0; c < count; ++c)
            v[c] = 0;
        weights[column.p] = 0;
    }
    // Most columns of a magnified row lie inside one sample: its one addition, that of
    // SpreadColumn, without the walk's set-up.
    if (singles && column.low == column.high) {
        const int32_t i = column.low;
        if (i < first || i > last)
            return;
        const double* s = samples + int64_t(i - first) * valuesPerSample;
        double* v = values + size_t(column.p) * size_t(count);
        const double wx = column.lowWeight;
        for (int32_t c = 0; c < count; ++c)
            v[c] += wx * s[c];
        weights[column.p] += wx;
        return;
    }
    const int32_t from = std::max(column.low, first);
    const int32_t to = std::min(column.high, last);
    if (from <= to)
        SpreadColumn<N>(column, samples, valuesPerSample, n, first, from, to, values, weights);
}

void GprImageColumnWeights::SetSingleSampleColumns(bool on) {
    sSingleSampleColumns = on;
}

void GprImageColumnWeights::SetSampleColumnRuns(bool on) {
    sSampleColumnRuns = on;
}

void GprImageColumnWeights::SetRowColumnsInRegisters(bool on) {
    sRowColumnsInRegisters = on;
}

void GprImageColumnWeights::SetRowColumnTaps(bool on) {
    sRowColumnTaps = on;
}

void GprImageColumnWeights::SetWideRunStores(bool on) {
    sWideRunStores = on;
}

void GprImageColumnWeights::SetTapColumnLoop(bool on) {
    sTapColumnLoop = on;
}

void GprImageColumnWeights::SetFourLaneTaps(bool on) {
    sFourLaneTaps = on;
}

void GprImageColumnWeights::SetFourLaneRuns(bool on) {
    sFourLaneRuns = on;
}

void GprImageColumnWeights::SetConsecutiveTaps(bool on) {
    sConsecutiveTaps = on;
}

void GprImageColumnWeights::SetBlockRunsOfThree(bool on) {
    sBlockRunsOfThree = on;
}

#if defined(__SSE2__)
template <int32_t N>
void GprImageColumnWeights::SpreadRowFromTaps(const double* samples, int32_t valuesPerSample,
                                              double* values, double* weights) const {
    const size_t columns = mColumns.size();
    const Column* column = mColumns.data();
    const int32_t* begin = mTapBegin.data();
    const int32_t* tapSamples = mTapSamples.data();
    const double* tapWeights = mTapWeights.data();
    const double* rowWeights = mRowWeights.data();
    const bool consecutive = mConsecutiveTaps && sConsecutiveTaps;
#if defined(QZV_COLUMN_FOUR_LANES)
    if constexpr (N == 3 || N == 4) {
        if (consecutive && sFourLaneTaps && GProcessorHasAvx()) {
            SpreadConsecutiveTapsFourLanes<N>(samples, valuesPerSample, column, columns, begin,
                                              tapWeights, rowWeights, values, weights);
            return;
        }
        if (sFourLaneTaps && GProcessorHasAvx()) {
            SpreadTapsFourLanes<N>(samples, valuesPerSample, column, columns, begin, tapSamples,
                                   tapWeights, rowWeights, values, weights);
            return;
        }
    }
#endif
    if (consecutive) {
        // The column's samples reached by a step along the row from its first, the same
        // additions in the same order as through their kept indices below.
        const int64_t step = valuesPerSample;
        const double* w = tapWeights + begin[0];
        for (size_t k = 0; k < columns; ++k, ++column) {
            ColumnSums<N> sums;
            const double* const end = tapWeights + begin[k + 1];
            const int64_t count = end - w;
            const double* s = samples + int64_t(column->low) * step;
            sums.Add(s, w[0]);
            if (count > 1) {
                sums.Add(s + step, w[1]);
                if (count > 2) {
                    sums.Add(s + 2 * step, w[2]);
                    for (int64_t j = 3; j < count; ++j)
                        sums.Add(s + j * step, w[j]);
                }
            }
            w = end;
            sums.Store(values + size_t(column->p) * size_t(N));
            weights[column->p] = rowWeights[k];
        }
        return;
    }
    int32_t t = begin[0];
    for (size_t k = 0; k < columns; ++k, ++column) {
        // The column's sums as SpreadRowInRegisters makes them from its taps.
        ColumnSums<N> sums;
        const auto add = [&](int32_t tap) GPR_COLUMN_INLINE {
            sums.Add(samples + int64_t(tapSamples[tap]) * valuesPerSample, tapWeights[tap]);
        };
        // Every column has a tap; a reduced row's columns take two or three, added a pair a
        // step in their order.
        const int32_t end = begin[k + 1];
        add(t++);
        for (; t + 2 <= end; t += 2) {
            add(t);
            add(t + 1);
        }
        if (t < end)
            add(t++);
        sums.Store(values + size_t(column->p) * size_t(N));
        weights[column->p] = rowWeights[k];
    }
}

template <int32_t N>
void GprImageColumnWeights::SpreadRowInRegisters(const double* samples, int32_t valuesPerSample,
                                                 double* values, double* weights) const {
    static_assert(N == 1 || N == 3 || N == 4, "the loops are written for 1, 3 or 4 values");
    const bool runs = mHasRuns && sSingleSampleColumns && sSampleColumnRuns;
    const size_t columns = mColumns.size();
    const double a = mA;
    const double e = mE;
    const int32_t* taps = sRowColumnTaps && !mTapBegin.empty() ? mTapBegin.data() : nullptr;
    // A row with taps has no runs: its columns take their taps alone, in a loop of their own.
    if (taps && sTapColumnLoop && !mColumns.empty()) {
        SpreadRowFromTaps<N>(samples, valuesPerSample, values, weights);
        return;
    }
#if defined(QZV_COLUMN_FOUR_LANES)
    // A row of runs, its runs' columns after the first taking the first's weight (as wide run
    // stores do), four lanes a register.
    if constexpr (N == 3 || N == 4) {
        if (runs && !taps && sWideRunStores && sFourLaneRuns && GProcessorHasAvx()) {
            if (N == 3 && sBlockRunsOfThree) {
                BlockRunsOfThree(samples, valuesPerSample, a, e, mColumns.data(), columns,
                                 mRunLengths.data(), mRowWeights.data(), values, weights);
                return;
            }
            SpreadRunsFourLanes<N>(samples, valuesPerSample, a, e, mColumns.data(), columns,
                                   mRunLengths.data(), mRowWeights.data(), values, weights);
            return;
        }
    }
#endif
    const int32_t* tapSamples = mTapSamples.data();
    const double* tapWeights = mTapWeights.data();
    for (size_t k = 0; k < columns;) {
        const Column& column = mColumns[k];
        double* v = values + size_t(column.p) * size_t(N);
        // The column's sums, each lane the product and sum the walk takes.
        ColumnSums<N> sums;
        const auto add = [&](int32_t i, double wx) {
            sums.Add(samples + int64_t(i) * valuesPerSample, wx);
        };
        const int32_t run = runs ? mRunLengths[k] : 1;
        if (taps) {
            // The column's samples and weights as the walk below takes them, kept: the first
            // always, a reduced row's few more spelt out rather than looped over.
            const int32_t first = taps[k];
            const int32_t count = taps[k + 1] - first;
            const int32_t* ts = tapSamples + first;
            const double* tw = tapWeights + first;
            add(ts[0], tw[0]);
            if (count > 1) {
                add(ts[1], tw[1]);
                if (count > 2) {
                    add(ts[2], tw[2]);
                    for (int32_t t = 3; t < count; ++t)
                        add(ts[t], tw[t]);
                }
            }
        } else {
            add(column.low, column.lowWeight);
        }
        if (run == 1 && !taps) {
            int32_t i = column.low + 1;
            if (i <= column.high - 1) {
                double xa = e + a * i;
                for (; i <= column.high - 1; ++i) {
                    const double xb = e + a * (i + 1);
                    const double wx = a > 0 ? xb - xa : xa - xb;
                    xa = xb;
                    if (wx > 0)
                        add(i, wx);
                }
            }
            if (column.high != column.low)
                add(column.high, column.highWeight);
        }
        sums.Store(v);
        weights[column.p] = mRowWeights[k];
        // A run's columns lie inside the one sample, covered alike: each takes the first's sums.
        if (run > 1 && sWideRunStores) {
            // Every weight of a run is 0 + the same length, the first's: the weights and sums
            // of the columns after it stored two a register, a pair of pixels at a time.
            StoreRunInPairs<N>(sums.low, sums.high, v + N, weights + column.p + 1, run - 1,
                               mRowWeights[k]);
        } else {
            for (int32_t q = 1; q < run; ++q) {
                sums.Store(v + size_t(q) * size_t(N));
                weights[column.p + q] = mRowWeights[k + size_t(q)];
            }
        }
        k += size_t(run);
    }
}
#endif

void GprImageColumnWeights::Spread(const double* samples, int32_t valuesPerSample, int32_t n,
                                   int32_t first, int32_t count, double* values,
                                   double* weights) const {
    if (count > 0)
        SpreadOf<false>(samples, valuesPerSample, n, first, first + count - 1, values, weights);
}

void GprImageColumnWeights::SpreadRow(const double* samples, int32_t valuesPerSample, int32_t n,
                                      double* values, double* weights) const {
    if (mSampleCount <= 0)
        return;
#if defined(__SSE2__)
    if (sRowColumnsInRegisters && valuesPerSample >= n) {
        switch (n) {
        case 1:
            SpreadRowInRegisters<1>(samples, valuesPerSample, values, weights);
            return;
        case 3:
            SpreadRowInRegisters<3>(samples, valuesPerSample, values, weights);
            return;
        case 4:
            SpreadRowInRegisters<4>(samples, valuesPerSample, values, weights);
            return;
        default:
            break;
        }
    }
#endif
    SpreadOf<true>(samples, valuesPerSample, n, 0, mSampleCount - 1, values, weights);
}

template <bool Cleared>
void GprImageColumnWeights::SpreadOf(const double* samples, int32_t valuesPerSample, int32_t n,
                                     int32_t first, int32_t last, double* values,
                                     double* weights) const {
    switch (n) {
    case 1:
        SpreadColumns<1, Cleared>(samples, valuesPerSample, n, first, last, values, weights);
        break;
    case 3:
        SpreadColumns<3, Cleared>(samples, valuesPerSample, n, first, last, values, weights);
        break;
    case 4:
        SpreadColumns<4, Cleared>(samples, valuesPerSample, n, first, last, values, weights);
        break;
    default:
        SpreadColumns<0, Cleared>(samples, valuesPerSample, n, first, last, values, weights);
        break;
    }
}
