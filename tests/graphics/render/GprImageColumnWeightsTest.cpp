// The column weights of an image row against the walk sample by sample that the row sampler
// took before them: the same sums, bit for bit, over scales, offsets, mirrored images, images of
// one sample, spans clipped on either side and rows read in pieces.
#include "graphics/render/GprImageColumnWeights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace gprimagecolumnweightstest {

// Each column's weight and n sums the expected ones, bit for bit.
void ExpectSumsBitEqual(const std::vector<double>& values, const std::vector<double>& weights,
                        const std::vector<double>& expectedValues,
                        const std::vector<double>& expectedWeights, int32_t n) {
    ASSERT_EQ(weights.size(), expectedWeights.size());
    ASSERT_EQ(values.size(), expectedValues.size());
    // The rows of many columns compared at once, column by column only to tell where they part.
    if (std::memcmp(weights.data(), expectedWeights.data(), weights.size() * sizeof(double)) == 0 &&
        std::memcmp(values.data(), expectedValues.data(), values.size() * sizeof(double)) == 0)
        return;
    for (size_t p = 0; p < weights.size(); ++p) {
        EXPECT_EQ(0, std::memcmp(&weights[p], &expectedWeights[p], sizeof(double)))
            << "column " << p << ": " << weights[p] << " against " << expectedWeights[p];
        for (int32_t k = 0; k < n; ++k) {
            const size_t at = p * size_t(n) + size_t(k);
            EXPECT_EQ(0, std::memcmp(&values[at], &expectedValues[at], sizeof(double)))
                << "column " << p << " value " << k << ": " << values[at] << " against "
                << expectedValues[at];
        }
    }
}

// Each sample adds its colour, weighted by the length it covers of each column, to the sums.
void WalkSamples(double a, double e, int32_t x0, int32_t x1, const double* samples,
                 int32_t valuesPerSample, int32_t n, int32_t first, int32_t count, double* values,
                 double* weights) {
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = first + k;
        const double xa = e + a * i;
        const double xb = e + a * (i + 1);
        const double left = std::min(xa, xb);
        const double right = std::max(xa, xb);
        if (!(right > x0 && left < x1))
            continue;
        const int32_t from = int32_t(std::max<double>(x0, std::floor(left)));
        const int32_t to = int32_t(std::min<double>(x1, std::ceil(right)));
        const double* s = samples + int64_t(k) * valuesPerSample;
        for (int32_t x = from; x < to; ++x) {
            const double wx = std::min<double>(right, x + 1) - std::max<double>(left, x);
            if (!(wx > 0))
                continue;
            const size_t p = size_t(x - x0);
            for (int32_t c = 0; c < n; ++c)
                values[p * size_t(n) + size_t(c)] += wx * s[c];
            weights[p] += wx;
        }
    }
}

struct Case {
    const char* name;
    double a;
    double e;
    int32_t x0;
    int32_t x1;
    int32_t samples;
    int32_t n;
    int32_t valuesPerSample;
    int32_t piece; // samples per read
};

const Case kCases[] = {
    {"reduced 25 times", 0.04, 3.3, 3, 21, 430, 3, 3, 4096},
    {"reduced 6 times, read in pieces", 1.0 / 6, 0.71, 0, 40, 230, 3, 3, 7},
    {"reduced 1.7 times", 1 / 1.7, 10.25, 10, 60, 84, 4, 4, 4096},
    {"one to one on pixel edges", 1, 5, 5, 25, 20, 1, 1, 4096},
    {"one to one between pixel edges", 1, 5.5, 5, 26, 20, 3, 3, 3},
    {"halves on pixel edges", 0.5, 2, 2, 12, 20, 1, 1, 4096},
    {"magnified 4 times", 4.0, -1.3, 0, 30, 9, 3, 3, 4096},
    {"magnified 30 times, read in pieces", 30.0, 0.37, 0, 250, 9, 4, 4, 2},
    {"mirrored and reduced", -0.3, 50.2, 20, 51, 101, 3, 3, 4096},
    {"mirrored and magnified", -4.0, 60.9, 24, 61, 9, 1, 1, 4},
    {"mirrored one to one", -1.0, 20.0, 0, 20, 20, 3, 3, 4096},
    {"one sample", 17.3, 2.6, 2, 20, 1, 3, 3, 4096},
    {"one sample mirrored", -17.3, 19.9, 2, 20, 1, 1, 1, 4096},
    {"one sample inside one column", 0.2, 4.3, 4, 5, 1, 3, 3, 4096},
    {"span clipped on both sides", 0.7, -20.4, 0, 30, 120, 3, 3, 4096},
    {"span clipped on both sides, mirrored", -0.7, 70.4, 0, 30, 120, 4, 4, 50},
    {"past the span", 0.5, 100.0, 0, 30, 40, 3, 3, 4096},
    {"more values per sample than summed", 0.37, 1.1, 1, 20, 50, 3, 5, 11},
    {"two values summed of three, reduced", 0.45, 2.2, 1, 30, 60, 2, 3, 13},
    {"samples of no width in doubles", 1e-12, 1e6 + 0.5, 1000000, 1000001, 300, 1, 1, 4096},
    // Samples of 0.8 of the doubles' step at 2^30: the third of four has no width, the only
    // one missing from the column's samples, just before its last.
    {"a sample of no width before the last", 0.8 / 4194304.0, 1073741824.0, 1073741823, 1073741826,
     4, 3, 3, 4096},
    {"far from the origin", 0.33, -1e7 - 0.25, -10000000, -9999980, 70, 3, 3, 4096},
    {"one value of two, mirrored and reduced 2.6 times", -1 / 2.6, 40.3, 0, 40, 100, 1, 2, 4096},
    {"four values of five, reduced 2.3 times", 1 / 2.3, 0.6, 0, 30, 65, 4, 5, 4096},
    // Columns before and after the image's, which start at the eighth of the span.
    {"reduced 1.4 times, columns before the image", 1 / 1.4, 7.6, 0, 40, 40, 3, 3, 4096},
    {"three values of four, reduced 1.3 times, clipped", 1 / 1.3, -3.1, 0, 30, 60, 3, 4, 4096},
    // Magnified rows whose samples hold runs of whole columns, of counts without a loop of
    // their own, clipped at the span's ends and far from the origin.
    {"two values summed of three, magnified 5.8 times", 5.8, 0.3, 0, 60, 10, 2, 3, 4096},
    {"five values, magnified 7 times, read in pieces", 7.0, 1.5, 0, 70, 10, 5, 5, 3},
    {"magnified 6.5 times, clipped on both sides", 6.5, -9.7, 0, 40, 10, 3, 3, 4096},
    {"mirrored, magnified 3.25 times", -3.25, 40.1, 2, 40, 12, 3, 3, 4096},
    // Runs of three values stored over blocks of eight columns: runs of six or seven columns,
    // of a whole block, of a block and more, and of samples of four values.
    {"magnified 7.6 times", 7.6, 0.45, 0, 200, 27, 3, 3, 4096},
    {"magnified 8 times on pixel edges", 8.0, 0.0, 0, 100, 13, 3, 3, 4096},
    {"magnified 9.3 times", 9.3, 0.2, 0, 120, 13, 3, 3, 4096},
    {"three values of four, mirrored, magnified 5.8 times", -5.8, 150.3, 0, 150, 26, 3, 4, 4096},
    {"magnified 2 times on pixel edges", 2.0, 4.0, 4, 30, 13, 1, 1, 4096},
    // Runs of three values long enough for several steps of four columns and a few over.
    {"magnified 13.7 times, runs of many columns", 13.7, 0.45, 0, 120, 9, 3, 3, 4096},
    {"mirrored, magnified 10.3 times, three values of four", -10.3, 101.2, 0, 95, 10, 3, 4, 4096},
    {"magnified 9 times far from the origin", 9.0, -1e7 + 0.125, -10000000, -9999920, 9, 4, 4,
     4096},
    // Magnified rows of more values per sample than summed: each sample's values start
    // valuesPerSample on from the last one's, not n. One sample over the whole of a row of one
    // column.
    {"three values of four, magnified 5.5 times", 5.5, 0.8, 0, 50, 9, 3, 4, 4096},
    {"four values of five, mirrored, magnified 3.5 times", -3.5, 33.3, 0, 34, 9, 4, 5, 4096},
    {"one sample over a row of one column", 40.0, -10.0, 0, 1, 1, 4, 4, 4096},
    // Rows of more samples over their columns than a table keeps with their weights: the columns
    // past the last one kept work their weights out as they go.
    {"reduced 600 times, 270000 samples", 1 / 600.0, 0.3, 0, 451, 270000, 1, 1, 4096},
    {"reduced 1.5 times, 200000 samples, mirrored", -1 / 1.5, 133350.2, 0, 133351, 200000, 4, 4,
     50000},
};

// With the columns inside one sample added directly and through the walk over their samples.
TEST(GprImageColumnWeightsTest, SumsAreThoseOfTheWalkSampleBySample) {
    std::mt19937 random(215);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const bool singles : {true, false})
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (singles ? "" : ", single sample columns off"));
            GprImageColumnWeights::SetSingleSampleColumns(singles);
            std::vector<double> samples(size_t(c.samples) * size_t(c.valuesPerSample));
            for (double& s : samples)
                s = unit(random);
            const size_t width = size_t(c.x1 - c.x0);
            // Sums already holding something, as a row's sums over several calls do.
            std::vector<double> expectedValues(width * size_t(c.n));
            for (double& v : expectedValues)
                v = unit(random) < 0.5 ? 0.0 : unit(random);
            std::vector<double> expectedWeights(width, 0.0);
            std::vector<double> values = expectedValues;
            std::vector<double> weights = expectedWeights;
            const GprImageColumnWeights table(c.a, c.e, c.x0, c.x1, c.samples);
            for (int32_t first = 0; first < c.samples; first += c.piece) {
                const int32_t count = std::min(c.piece, c.samples - first);
                const double* piece = samples.data() + size_t(first) * size_t(c.valuesPerSample);
                WalkSamples(c.a, c.e, c.x0, c.x1, piece, c.valuesPerSample, c.n, first, count,
                            expectedValues.data(), expectedWeights.data());
                table.Spread(piece, c.valuesPerSample, c.n, first, count, values.data(),
                             weights.data());
            }
            bool reached = false;
            for (const double w : expectedWeights)
                reached = reached || w > 0;
            EXPECT_EQ(reached, table.GetColumnCount() > 0);
            EXPECT_LE(size_t(table.GetColumnCount()), width);
            ExpectSumsBitEqual(values, weights, expectedValues, expectedWeights, c.n);
        }
    GprImageColumnWeights::SetSingleSampleColumns(true);
}

// A whole row spread onto sums holding 0 only where no sample reaches sets the sums the pieces
// of the row give onto a row of 0s, bit for bit, whatever the reached columns held, with the
// runs of columns inside one sample set at once (the columns after a run's first two at a time
// or one by one) and column by column, and the columns worked
// out in registers, from their kept samples and weights (in a loop of their own or in the one runs
// go through, four or two values a register) or working the weights out, runs four or two values
// a register, and through
// the row. The samples take negative values and zeros of either
// sign, whose products onto sums of 0 give +0.
TEST(GprImageColumnWeightsTest, WholeRowSetsTheSumsOfPiecesOntoZeros) {
    std::mt19937 random(431);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Switches {
        const char* name;
        bool runs;
        bool registers;
        bool taps;
        bool wideRuns = true;
        bool tapLoop = true;
        bool fourLaneTaps = true;
        bool fourLaneRuns = true;
        bool consecutiveTaps = true;
        bool blockRuns = true;
    };
    const Switches kSwitches[] = {
        {"", true, true, true},
        {", sample column runs off", false, true, true},
        {", weights worked out as the columns go", true, true, false},
        {", sample column runs off, weights worked out as the columns go", false, true, false},
        {", columns through the row", true, false, true},
        {", sample column runs off, columns through the row", false, false, true},
        {", runs stored column by column", true, true, true, false},
        {", runs stored column by column, weights worked out as the columns go", true, true, false,
         false},
        {", kept samples in the loop runs go through", true, true, true, true, false},
        {", sample column runs off, kept samples in the loop runs go through", false, true, true,
         true, false},
        {", kept samples two values a register", true, true, true, true, true, false},
        {", runs two values a register", true, true, true, true, true, true, false},
        {", kept samples through their indices", true, true, true, true, true, true, true, false},
        {", kept samples through their indices two values a register", true, true, true, true, true,
         false, true, false},
        {", runs of three stored column by column", true, true, true, true, true, true, true, true,
         false}};
    for (const Switches& on : kSwitches)
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + on.name);
            GprImageColumnWeights::SetSampleColumnRuns(on.runs);
            GprImageColumnWeights::SetRowColumnsInRegisters(on.registers);
            GprImageColumnWeights::SetRowColumnTaps(on.taps);
            GprImageColumnWeights::SetWideRunStores(on.wideRuns);
            GprImageColumnWeights::SetTapColumnLoop(on.tapLoop);
            GprImageColumnWeights::SetFourLaneTaps(on.fourLaneTaps);
            GprImageColumnWeights::SetFourLaneRuns(on.fourLaneRuns);
            GprImageColumnWeights::SetConsecutiveTaps(on.consecutiveTaps);
            GprImageColumnWeights::SetBlockRunsOfThree(on.blockRuns);
            std::vector<double> samples(size_t(c.samples) * size_t(c.valuesPerSample));
            for (size_t k = 0; k < samples.size(); ++k)
                samples[k] = k % 7 == 3 ? -0.0 : k % 7 == 5 ? 0.0 : unit(random) - 0.25;
            const size_t width = size_t(c.x1 - c.x0);
            std::vector<double> expectedValues(width * size_t(c.n), 0.0);
            std::vector<double> expectedWeights(width, 0.0);
            const GprImageColumnWeights table(c.a, c.e, c.x0, c.x1, c.samples);
            for (int32_t first = 0; first < c.samples; first += c.piece) {
                const int32_t count = std::min(c.piece, c.samples - first);
                table.Spread(samples.data() + size_t(first) * size_t(c.valuesPerSample),
                             c.valuesPerSample, c.n, first, count, expectedValues.data(),
                             expectedWeights.data());
            }
            // Sums left from another row where samples reach.
            std::vector<double> values(width * size_t(c.n), 0.0);
            std::vector<double> weights(width, 0.0);
            for (size_t p = 0; p < width; ++p) {
                if (expectedWeights[p] == 0)
                    continue;
                weights[p] = unit(random);
                for (int32_t k = 0; k < c.n; ++k)
                    values[p * size_t(c.n) + size_t(k)] = unit(random) - 0.5;
            }
            table.SpreadRow(samples.data(), c.valuesPerSample, c.n, values.data(), weights.data());
            ExpectSumsBitEqual(values, weights, expectedValues, expectedWeights, c.n);
        }
    GprImageColumnWeights::SetSampleColumnRuns(true);
    GprImageColumnWeights::SetRowColumnsInRegisters(true);
    GprImageColumnWeights::SetRowColumnTaps(true);
    GprImageColumnWeights::SetWideRunStores(true);
    GprImageColumnWeights::SetTapColumnLoop(true);
    GprImageColumnWeights::SetFourLaneTaps(true);
    GprImageColumnWeights::SetFourLaneRuns(true);
    GprImageColumnWeights::SetConsecutiveTaps(true);
    GprImageColumnWeights::SetBlockRunsOfThree(true);
}

// A whole row's sums and weights in the middle of larger arrays, off the arrays' alignment: the
// values on either side, another row's sums or another plane's, keep theirs (a column of three
// values stored four lanes a register would set the next one's first, past the row's last
// column), and the row takes the sums the whole row spread onto 0s gives, four or two values a
// register and the columns of runs stored two or one at a time.
TEST(GprImageColumnWeightsTest, WholeRowWritesNothingOutsideItsSums) {
    std::mt19937 random(977);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr size_t kGuard = 5;
    const auto guard = [](size_t k) { return 1000.5 + double(k); };
    for (const bool blockRuns : {true, false})
        for (const bool consecutive : {true, false})
            for (const bool fourLanes : {true, false})
                for (const bool wideRuns : {true, false})
                    for (const Case& c : kCases) {
                        SCOPED_TRACE(std::string(c.name) +
                                     (fourLanes ? "" : ", two values a register") +
                                     (wideRuns ? "" : ", runs stored column by column") +
                                     (consecutive ? "" : ", kept samples through their indices") +
                                     (blockRuns ? "" : ", runs of three stored column by column"));
                        GprImageColumnWeights::SetBlockRunsOfThree(blockRuns);
                        GprImageColumnWeights::SetConsecutiveTaps(consecutive);
                        GprImageColumnWeights::SetFourLaneTaps(fourLanes);
                        GprImageColumnWeights::SetFourLaneRuns(fourLanes);
                        GprImageColumnWeights::SetWideRunStores(wideRuns);
                        std::vector<double> samples(size_t(c.samples) * size_t(c.valuesPerSample));
                        for (double& s : samples)
                            s = unit(random) - 0.5;
                        const size_t width = size_t(c.x1 - c.x0);
                        const size_t count = width * size_t(c.n);
                        const GprImageColumnWeights table(c.a, c.e, c.x0, c.x1, c.samples);
                        std::vector<double> expectedValues(count, 0.0);
                        std::vector<double> expectedWeights(width, 0.0);
                        table.Spread(samples.data(), c.valuesPerSample, c.n, 0, c.samples,
                                     expectedValues.data(), expectedWeights.data());
                        std::vector<double> values(count + 2 * kGuard, 0.0);
                        std::vector<double> weights(width + 2 * kGuard, 0.0);
                        for (size_t k = 0; k < kGuard; ++k) {
                            values[k] = values[count + kGuard + k] = guard(k);
                            weights[k] = weights[width + kGuard + k] = -guard(k);
                        }
                        table.SpreadRow(samples.data(), c.valuesPerSample, c.n,
                                        values.data() + kGuard, weights.data() + kGuard);
                        for (size_t k = 0; k < kGuard; ++k) {
                            EXPECT_EQ(guard(k), values[k]) << "value " << k << " before the row";
                            EXPECT_EQ(guard(k), values[count + kGuard + k])
                                << "value " << k << " after the row";
                            EXPECT_EQ(-guard(k), weights[k]) << "weight " << k << " before the row";
                            EXPECT_EQ(-guard(k), weights[width + kGuard + k])
                                << "weight " << k << " after the row";
                        }
                        ExpectSumsBitEqual(
                            std::vector<double>(values.begin() + kGuard, values.end() - kGuard),
                            std::vector<double>(weights.begin() + kGuard, weights.end() - kGuard),
                            expectedValues, expectedWeights, c.n);
                    }
    GprImageColumnWeights::SetFourLaneTaps(true);
    GprImageColumnWeights::SetFourLaneRuns(true);
    GprImageColumnWeights::SetWideRunStores(true);
    GprImageColumnWeights::SetConsecutiveTaps(true);
    GprImageColumnWeights::SetBlockRunsOfThree(true);
}

// A reduced row's columns take consecutive samples, reached by a step along the row; a row with
// samples of no width between a column's ends, a magnified row (of runs) and a row of more
// samples than are kept do not.
TEST(GprImageColumnWeightsTest, KeepsConsecutiveSamplesWhereEveryColumnHasThem) {
    const struct {
        const char* name;
        bool consecutive;
    } kExpected[] = {
        {"reduced 25 times", true},
        {"reduced 6 times, read in pieces", true},
        {"reduced 1.7 times", true},
        {"mirrored and reduced", true},
        {"span clipped on both sides", true},
        {"four values of five, reduced 2.3 times", true},
        {"samples of no width in doubles", false},
        {"a sample of no width before the last", false},
        {"magnified 4 times", false},
        {"reduced 600 times, 270000 samples", false},
    };
    for (const auto& expected : kExpected) {
        SCOPED_TRACE(expected.name);
        const Case* c = std::find_if(std::begin(kCases), std::end(kCases), [&](const Case& k) {
            return std::string(k.name) == expected.name;
        });
        ASSERT_NE(std::end(kCases), c);
        const GprImageColumnWeights table(c->a, c->e, c->x0, c->x1, c->samples);
        EXPECT_EQ(expected.consecutive, table.HasConsecutiveTaps());
    }
}

// The table holds one entry per column some sample covers, however many samples the row has.
TEST(GprImageColumnWeightsTest, HoldsAnEntryPerColumnReached) {
    EXPECT_EQ(10, GprImageColumnWeights(1e-6, 0.5, 0, 10, 10000000).GetColumnCount());
    EXPECT_EQ(0, GprImageColumnWeights(1e-6, 0.5, 0, 10, 0).GetColumnCount());
    EXPECT_EQ(5, GprImageColumnWeights(0.5, 0, 0, 20, 10).GetColumnCount());
    EXPECT_EQ(0, GprImageColumnWeights(0.5, 0, 5, 5, 10).GetColumnCount());
}

} // namespace gprimagecolumnweightstest
