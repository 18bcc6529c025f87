// The samples of an image turned by a quarter turn served transposed: every read, whole rows or
// pieces, skipped or read, gives the image's columns as rows; the transposed sample matrix puts
// every transposed sample where the image's own matrix puts the sample it came from.
#include "graphics/render/GprTransposedImageSource.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "tests/graphics/render/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprtransposedimagesourcetest {

using imagetestsupport::ValuesSource;

// Distinct values: sample (i, j) value k is j * 1000 + i + k / 10.
std::vector<double> NumberedSamples(int32_t w, int32_t h, int32_t perSample) {
    std::vector<double> values;
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            for (int32_t k = 0; k < perSample; ++k)
                values.push_back(j * 1000.0 + i + k / 10.0);
    return values;
}

TEST(GprTransposedImageSourceTest, ServesTheColumnsOfTheImageAsRows) {
    struct Case {
        const char* name;
        int32_t w, h, perSample;
        int32_t chunk; // samples asked per read
        bool skipOdd;  // every other read skips instead
    };
    const Case cases[] = {
        {"square RGB, row by row", 4, 4, 3, 4, false},
        {"wide gray, a sample at a time", 7, 3, 1, 1, false},
        {"tall CMYK, pieces across rows", 3, 8, 4, 5, false},
        {"odd sizes, reads and skips", 5, 7, 3, 3, true},
        {"one sample", 1, 1, 3, 4, false},
        {"one row", 9, 1, 1, 2, false},
        {"one column", 1, 6, 3, 6, true},
        {"more asked than there is", 3, 2, 2, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValuesSource image(NumberedSamples(c.w, c.h, c.perSample), c.perSample);
        GprTransposedImageSource turned;
        ASSERT_TRUE(turned.Load(image, c.w, c.h, c.perSample));
        std::pair<int32_t, int32_t> size;
        turned.GetSize(size);
        EXPECT_EQ(size.first, c.h);
        EXPECT_EQ(size.second, c.w);
        EXPECT_EQ(turned.GetComponentCount(), c.perSample);
        for (int32_t pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "first pass" : "after a rewind");
            turned.Rewind();
            GTable<double> values;
            int64_t next = 0; // the next transposed sample, row after row of h samples
            for (int32_t read = 0; next < int64_t(c.w) * c.h; ++read) {
                if (c.skipOdd && read % 2 == 1) {
                    const int32_t skipped = turned.SkipPixels(values, c.chunk);
                    ASSERT_GT(skipped, 0);
                    next += skipped;
                    continue;
                }
                ASSERT_TRUE(turned.ReadPixels(values, c.chunk));
                const int32_t got = values.GetCount() / c.perSample;
                ASSERT_EQ(got, int32_t(std::min<int64_t>(c.chunk, int64_t(c.w) * c.h - next)));
                for (int32_t s = 0; s < got; ++s, ++next) {
                    // Transposed row r, column q: image sample (r, q).
                    const int32_t r = int32_t(next / c.h);
                    const int32_t q = int32_t(next % c.h);
                    for (int32_t k = 0; k < c.perSample; ++k)
                        EXPECT_EQ(values[s * c.perSample + k], q * 1000.0 + r + k / 10.0)
                            << "row " << r << " column " << q << " value " << k;
                }
            }
            EXPECT_FALSE(turned.ReadPixels(values, 1));
            EXPECT_EQ(turned.SkipPixels(values, 1), 0);
        }
    }
}

TEST(GprTransposedImageSourceTest, HoldsNothingItCannotServeWhole) {
    struct Case {
        const char* name;
        int32_t w, h, perSample;
        int32_t available; // samples the data holds
        bool reads;        // the data is read at all
    };
    const int64_t most = GprTransposedImageSource::kMaxValues;
    const Case cases[] = {
        {"data ends in the last row", 4, 3, 3, 11, true},
        {"data ends after the first row", 4, 3, 1, 4, true},
        {"no data", 2, 2, 3, 0, true},
        {"no width", 0, 5, 3, 0, false},
        {"no height", 5, 0, 3, 0, false},
        {"no values per sample", 5, 5, 0, 0, false},
        {"one value more than it holds", int32_t(most / 4) + 1, 4, 1, 0, false},
        {"far too large", 1 << 30, 1 << 30, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t per = std::max(c.perSample, 1);
        // Exactly the samples the data holds.
        ValuesSource cut(std::vector<double>(size_t(c.available) * size_t(per), 0.5), per);
        GprTransposedImageSource turned;
        EXPECT_FALSE(turned.Load(cut, c.w, c.h, c.perSample));
        EXPECT_EQ(cut.mReads > 0, c.reads);
        GTable<double> values;
        EXPECT_FALSE(turned.ReadPixels(values, 1));
        std::pair<int32_t, int32_t> size;
        turned.GetSize(size);
        EXPECT_EQ(size, std::make_pair(0, 0));
    }
    // The largest image it holds.
    ValuesSource largest(std::vector<double>(size_t(most), 0.25), 1);
    GprTransposedImageSource turned;
    EXPECT_TRUE(turned.Load(largest, int32_t(most / 4), 4, 1));
}

TEST(GprTransposedImageSourceTest, TransposedMatrixPlacesEachSampleWhereTheImageDoes) {
    struct Case {
        const char* name;
        double b, c, e, f;
    };
    // Sample matrices a = d = 0 of a w x h image.
    const Case cases[] = {
        {"a quarter turn one way", 2.5, -3.25, 40.5, 7},
        {"a quarter turn the other way", -2.5, 3.25, 3, 37.75},
        {"mirrored", 2.5, 3.25, 3.5, 4},
        {"mirrored the other way", -1.75, -0.5, 20, 30.25},
        {"reduced", 0.125, -0.2, 10, 2},
    };
    const int32_t w = 5;
    const int32_t h = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GMatrix image(0, c.b, c.c, 0, c.e, c.f);
        const GMatrix transposed = GprTransposedImageSource::TransposedMatrix(image);
        EXPECT_EQ(transposed.mB, 0);
        EXPECT_EQ(transposed.mC, 0);
        // Every corner of image sample (i, j) is the matching corner of transposed sample
        // (j, i): x from the image's row, y from its column.
        for (int32_t j = 0; j <= h; ++j) {
            for (int32_t i = 0; i <= w; ++i) {
                const double x = image.mA * i + image.mC * j + image.mE;
                const double y = image.mB * i + image.mD * j + image.mF;
                EXPECT_EQ(transposed.mA * j + transposed.mC * i + transposed.mE, x)
                    << i << "," << j;
                EXPECT_EQ(transposed.mB * j + transposed.mD * i + transposed.mF, y)
                    << i << "," << j;
            }
        }
    }
}

} // namespace gprtransposedimagesourcetest
