#pragma once

#include <cstdint>
#include <vector>

// The weights with which the samples of one image row fall on the columns of a device row, for
// an image placed without rotation or skew: sample i spans [e + a i, e + a (i + 1)) in device x
// (either way round), and it adds to each column it covers its colour weighted by the length
// it covers of that column. Made once per image; each row then only sums. Per column of the
// span it keeps the first and last sample over it and their weights; the samples between lie
// wholly inside the column and weigh their own width. Memory: one entry per device column.
class GprImageColumnWeights {
public:
    // Columns x0..x1 - 1 and a row of sampleCount samples.
    GprImageColumnWeights(double a, double e, int32_t x0, int32_t x1, int32_t sampleCount);

    // Adds samples first..first + count - 1 of the row (valuesPerSample values each, the first
    // n of them summed) to the sums of the columns they cover: n values per column of the span
    // in values, one weight per column in weights. The sums of a column take its samples in
    // row order, as a walk sample by sample does.
    void Spread(const double* samples, int32_t valuesPerSample, int32_t n, int32_t first,
                int32_t count, double* values, double* weights) const;

    // Spread of the whole row, samples 0 ... sampleCount - 1, onto sums that hold 0 in every
    // column no sample covers: the columns some sample covers take the sums Spread gives them
    // onto sums of 0, whatever they held.
    void SpreadRow(const double* samples, int32_t valuesPerSample, int32_t n, double* values,
                   double* weights) const;

    // Whether a column inside one sample takes that sample's one addition directly (on) or
    // through the walk over its samples like the others (off); the same sums either way.
    static void SetSingleSampleColumns(bool on);
    // Whether SpreadRow sets a run of side-by-side columns inside one sample, each covered by
    // the same length of it, to the sums of the first of them, worked out once (on), or works
    // out each column's on its own (off); the same sums either way.
    static void SetSampleColumnRuns(bool on);
    // Whether SpreadRow works out the sums of each column of one, three or four values from 0
    // in registers, two values a vector register, and takes its weight from the weights of its
    // samples summed once when the table is made (on), or clears each column's sums and adds
    // its samples onto them through the row (off); the same sums either way.
    static void SetRowColumnsInRegisters(bool on);
    // Whether, in registers, each column of a row without runs (a reduced row) takes its samples
    // and their weights from a list kept when the table is made (on, for rows of up to 2^18 of
    // them), or works out the weights of the samples between its first and last as it goes
    // (off); the same sums either way.
    static void SetRowColumnTaps(bool on);
    // Whether, in registers, the columns of a run after its first take its sums and weight two
    // pixels a step (on) or column by column, each weight read from the weights summed for it
    // (off); the same sums either way.
    static void SetWideRunStores(bool on);
    // Whether, in registers, the columns of a row with kept samples and weights take them in a
    // loop of their own, without the steps of runs (on), or in the loop runs go through too
    // (off); the same sums either way.
    static void SetTapColumnLoop(bool on);
    // Whether, in that loop, the columns of three or four values take their sums four values a
    // vector register where the processor has AVX (on) or two (off); the same sums either way.
    static void SetFourLaneTaps(bool on);
    // Whether, in registers, the columns of three or four values of a row with runs (a magnified
    // row) take their sums four values a vector register where the processor has AVX (on), or
    // two (off); the same sums either way.
    static void SetFourLaneRuns(bool on);
    // Whether, in the loop of kept samples and weights, the columns of a row whose every column
    // takes consecutive samples reach them by a step along the row from the first (on) or each
    // through its kept index (off); the same sums either way.
    static void SetConsecutiveTaps(bool on);
    // Whether, with four-lane runs, the runs of columns of three values of a magnified row store
    // their sums over a block of eight columns at once where the columns after the run are the
    // row's (on), or column by column (off); the same sums either way.
    static void SetBlockRunsOfThree(bool on);
    // Whether every column's kept samples are consecutive ones (none are kept for a row with
    // runs or too many of them).
    bool HasConsecutiveTaps() const { return mConsecutiveTaps; }

    // The columns some sample covers.
    int32_t GetColumnCount() const { return int32_t(mColumns.size()); }

private:
    struct Column {
        int32_t p;    // index in the span
        int32_t low;  // first sample over it
        int32_t high; // last sample over it
        double lowWeight;
        double highWeight;
    };

    // Adds samples from..to of the column (N values each, or n when N is 0).
    template <int32_t N>
    void SpreadColumn(const Column& column, const double* samples, int32_t valuesPerSample,
                      int32_t n, int32_t first, int32_t from, int32_t to, double* values,
                      double* weights) const;
    // SpreadColumn over every column some of samples first..last cover, each column's sums
    // first set to 0 when Cleared.
    template <int32_t N, bool Cleared>
    void SpreadColumns(const double* samples, int32_t valuesPerSample, int32_t n, int32_t first,
                       int32_t last, double* values, double* weights) const;

    // One column of SpreadColumns: its sums first set to 0 when Cleared, a column inside one
    // sample taking that sample's one addition directly with singles.
    template <int32_t N, bool Cleared>
    void SpreadOneColumn(const Column& column, bool singles, const double* samples,
                         int32_t valuesPerSample, int32_t n, int32_t first, int32_t last,
                         double* values, double* weights) const;

    // SpreadRow's columns of N values (1, 3 or 4) in registers: each column's sums from 0, its
    // weight the sum kept for it, the runs of columns inside one sample set at once with runs.
    template <int32_t N>
    void SpreadRowInRegisters(const double* samples, int32_t valuesPerSample, double* values,
                              double* weights) const;
    // SpreadRowInRegisters of a row whose columns take their kept samples and weights (no runs).
    template <int32_t N>
    void SpreadRowFromTaps(const double* samples, int32_t valuesPerSample, double* values,
                           double* weights) const;

    // Spread over samples first..last, onto sums of 0 in the columns they cover (Cleared) or
    // onto the sums as they are.
    template <bool Cleared>
    void SpreadOf(const double* samples, int32_t valuesPerSample, int32_t n, int32_t first,
                  int32_t last, double* values, double* weights) const;

    double mA;
    double mE;
    int32_t mSampleCount;
    // In column order; their sample ranges move one way along the row.
    std::vector<Column> mColumns;
    // Per column, the columns from it on (it included) that lie side by side inside its sample
    // alone, each covered by the same length of it: 1 for a column that starts no such run, and
    // for the columns inside a run after its first.
    std::vector<int32_t> mRunLengths;
    // Whether some run has more than one column (a reduced row has none).
    bool mHasRuns = false;
    // Per column, its samples' weights summed from 0 in the order the walk over them adds them:
    // the weight a whole row gives it.
    std::vector<double> mRowWeights;
    // Per column, from mTapBegin[k] to mTapBegin[k + 1], the samples that add to it and their
    // weights in the walk's order; all empty when the row has runs or more of them than are
    // kept.
    std::vector<int32_t> mTapBegin;
    std::vector<int32_t> mTapSamples;
    std::vector<double> mTapWeights;
    // Whether the kept samples of every column run from its first one by one.
    bool mConsecutiveTaps = false;
};
