// The cache of converted pixels: what it writes is what the converter writes for each pixel, to
// the bit, while only the pixels it has not met go through the converter; a converter that
// declines or fails leaves it usable.

#include "graphics/objectcolour/GOSampleConversionCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace gosampleconversioncachetest {

// A converter of a fixed formula, counting the colours it converts; it can be told to decline
// or to raise on its next call.
class CountingConverter : public GCConverter {
public:
    CountingConverter(int32_t in, int32_t out) : mIn(in), mOut(out) {}
    void Convert(const GTable<double>& input, const GCTransferTable& transfer, GFunction*,
                 GFunction*, GTable<double>& output) override {
        const int32_t count = input.GetCount() / mIn;
        output.Resize(count * mOut);
        ConvertColors(input.GetElements(), mIn, count, transfer, output.GetElements(), mOut);
    }
    bool ConvertColors(const double* input, int32_t in, int32_t count, const GCTransferTable&,
                       double* output, int32_t out) override {
        if (in != mIn || out != mOut || mDecline)
            return false;
        if (mRaise)
            throw std::runtime_error("engine");
        for (int32_t p = 0; p < count; ++p)
            for (int32_t k = 0; k < out; ++k)
                output[p * out + k] = Formula(input + p * in, k);
        mConverted += count;
        return true;
    }
    double Formula(const double* pixel, int32_t k) const {
        double v = 0.1 * k;
        for (int32_t i = 0; i < mIn; ++i)
            v += std::sin(pixel[i] * (i + 1) + k);
        return v;
    }

    int32_t mIn;
    int32_t mOut;
    int64_t mConverted = 0;
    bool mDecline = false;
    bool mRaise = false;
};

std::vector<double> Expected(const CountingConverter& converter, const std::vector<double>& in) {
    std::vector<double> out;
    for (size_t p = 0; p < in.size() / size_t(converter.mIn); ++p)
        for (int32_t k = 0; k < converter.mOut; ++k)
            out.push_back(converter.Formula(in.data() + p * size_t(converter.mIn), k));
    return out;
}

size_t DistinctPixels(const std::vector<double>& in, int32_t components) {
    std::set<std::vector<double>> distinct;
    for (size_t p = 0; p < in.size() / size_t(components); ++p)
        distinct.insert(
            std::vector<double>(in.begin() + std::ptrdiff_t(p * size_t(components)),
                                in.begin() + std::ptrdiff_t((p + 1) * size_t(components))));
    return distinct.size();
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Pixels of 8-bit samples from a palette of the given size; of random samples for a palette of
// none.
std::vector<double> PalettePixels(size_t pixels, int32_t components, size_t palette,
                                  std::mt19937& random) {
    std::uniform_int_distribution<int32_t> sample(0, 255);
    if (palette == 0) {
        std::vector<double> values(pixels * size_t(components));
        for (double& v : values)
            v = sample(random) / 255.0;
        return values;
    }
    std::vector<double> colours;
    for (size_t i = 0; i < palette * size_t(components); ++i)
        colours.push_back(sample(random) / 255.0);
    std::uniform_int_distribution<size_t> pick(0, palette - 1);
    std::vector<double> values;
    for (size_t p = 0; p < pixels; ++p) {
        const size_t c = pick(random) * size_t(components);
        values.insert(values.end(), colours.begin() + std::ptrdiff_t(c),
                      colours.begin() + std::ptrdiff_t(c + size_t(components)));
    }
    return values;
}

// Component counts from one to the largest kept, palettes from one pixel to more than the cache
// keeps, in batches of one pixel to all of them: the converter's values for every pixel, and
// (while the cache has room) each distinct pixel converted once. Random pixels, which hardly
// repeat, bypass the cache once it is full; a palette a little larger than the cache, whose
// pixels repeat, keeps it. Past the bypassed pixels the cache fills again: random pixels
// bypass it again, pixels of a small palette after them keep it.
TEST(GOSampleConversionCacheTest, WritesTheConvertersValuesConvertingEachPixelOnce) {
    struct Case {
        int32_t in;
        int32_t out;
        size_t pixels;
        size_t palette;
        size_t batch;
    };
    const Case cases[] = {
        {1, 4, 3000, 1, 1},
        {1, 4, 3000, 256, 100},
        {3, 4, 20000, 700, 4096},
        {3, 4, 20000, 5000, 20000},
        {4, 3, 20000, 5000, 333},
        {4, 4, 20000, 3000, 4096},
        {8, 8, 5000, 400, 1000},
        {3, 4, 3 * size_t(GOSampleConversionCache::kMaxEntries),
         size_t(GOSampleConversionCache::kMaxEntries) + 100000, 4096},
        {3, 4, size_t(GOSampleConversionCache::kMaxEntries) + 40000, 0, 4096},
        {4, 4, size_t(GOSampleConversionCache::kMaxEntries) + 1000, 0, 50000},
    };
    std::mt19937 random(29);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + " to " + std::to_string(c.out) + ", palette " +
                     std::to_string(c.palette) + ", batch " + std::to_string(c.batch));
        ASSERT_TRUE(GOSampleConversionCache::Takes(c.in, c.out));
        const std::vector<double> in = PalettePixels(c.pixels, c.in, c.palette, random);
        CountingConverter converter(c.in, c.out);
        GOSampleConversionCache cache(c.in, c.out);
        std::vector<double> out(c.pixels * size_t(c.out), -1);
        for (size_t first = 0; first < c.pixels; first += c.batch) {
            const size_t n = std::min(c.batch, c.pixels - first);
            ASSERT_TRUE(cache.Convert(converter, GCTransferTable(),
                                      in.data() + first * size_t(c.in), int32_t(n),
                                      out.data() + first * size_t(c.out)));
        }
        EXPECT_TRUE(SameBits(out, Expected(converter, in)));
        const size_t distinct = DistinctPixels(in, c.in);
        EXPECT_EQ(cache.IsBypassed(), c.palette == 0);
        if (c.palette == 0) {
            // Every pixel through the converter but the few found while the cache filled.
            EXPECT_LE(converter.mConverted, int64_t(c.pixels));
            EXPECT_GE(converter.mConverted,
                      int64_t(c.pixels) - GOSampleConversionCache::kMaxEntries / 4);
            EXPECT_EQ(cache.GetEntryCount(), 0);
        } else if (distinct <= size_t(GOSampleConversionCache::kMaxEntries)) {
            EXPECT_EQ(converter.mConverted, int64_t(distinct));
            EXPECT_EQ(cache.GetEntryCount(), int32_t(distinct));
        } else {
            // Emptied once full: never more than it keeps, each pixel converted at most twice.
            EXPECT_LE(cache.GetEntryCount(), GOSampleConversionCache::kMaxEntries);
            EXPECT_GT(converter.mConverted, int64_t(distinct));
            EXPECT_LE(converter.mConverted, int64_t(c.pixels));
        }
    }
}

TEST(GOSampleConversionCacheTest, ABypassedCacheLooksAnewPastTheBypassedPixels) {
    // The look once full: random pixels pass the early look only when it is off.
    const bool before = GOSampleConversionCache::IsEarlyLook();
    GOSampleConversionCache::SetEarlyLook(false);
    std::mt19937 random(37);
    const size_t kept = size_t(GOSampleConversionCache::kMaxEntries);
    const size_t bypassed = size_t(GOSampleConversionCache::kBypassPixels);
    struct Case {
        const char* name;
        size_t palette; // of the pixels after the first fill and the bypassed ones
        bool bypassedAtEnd;
    };
    const Case cases[] = {{"random again", 0, true}, {"a small palette", 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> in = PalettePixels(kept + 5000 + bypassed, 3, 0, random);
        const std::vector<double> tail = PalettePixels(2 * kept, 3, c.palette, random);
        in.insert(in.end(), tail.begin(), tail.end());
        CountingConverter converter(3, 4);
        GOSampleConversionCache cache(3, 4);
        const size_t pixels = in.size() / 3;
        std::vector<double> out(pixels * 4, -1);
        constexpr size_t kBatch = 5000;
        bool wasBypassed = false;
        for (size_t first = 0; first < pixels; first += kBatch) {
            const size_t n = std::min(kBatch, pixels - first);
            ASSERT_TRUE(cache.Convert(converter, GCTransferTable(), in.data() + first * 3,
                                      int32_t(n), out.data() + first * 4));
            wasBypassed = wasBypassed || cache.IsBypassed();
        }
        EXPECT_TRUE(wasBypassed);
        EXPECT_EQ(cache.IsBypassed(), c.bypassedAtEnd);
        EXPECT_TRUE(SameBits(out, Expected(converter, in)));
    }
    GOSampleConversionCache::SetEarlyLook(before);
}

// The look at the first pixels kept: random samples, which hardly repeat, bypass the cache as
// soon as it holds kLookEntries of them, while a palette a little larger than the cache, whose
// pixels repeat now and then, keeps it; without the look random pixels fill it to the end. Every
// way writes the converter's values.
TEST(GOSampleConversionCacheTest, PixelsThatHardlyRepeatBypassTheCacheAtTheFirstLook) {
    const size_t look = size_t(GOSampleConversionCache::kLookEntries);
    struct Case {
        const char* name;
        size_t palette;
        bool earlyLook;
        bool bypassed;
    };
    const Case cases[] = {
        {"random", 0, true, true},
        {"random, looked at only once full", 0, false, false},
        {"a palette a little larger than the cache",
         size_t(GOSampleConversionCache::kMaxEntries) + 100000, true, false},
    };
    const bool before = GOSampleConversionCache::IsEarlyLook();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOSampleConversionCache::SetEarlyLook(c.earlyLook);
        std::mt19937 random(41);
        const size_t pixels = 4 * look;
        const std::vector<double> in = PalettePixels(pixels, 3, c.palette, random);
        CountingConverter converter(3, 4);
        GOSampleConversionCache cache(3, 4);
        std::vector<double> out(pixels * 4, -1);
        constexpr size_t kBatch = 4096;
        for (size_t first = 0; first < pixels; first += kBatch) {
            const size_t n = std::min(kBatch, pixels - first);
            ASSERT_TRUE(cache.Convert(converter, GCTransferTable(), in.data() + first * 3,
                                      int32_t(n), out.data() + first * 4));
        }
        EXPECT_EQ(cache.IsBypassed(), c.bypassed);
        EXPECT_TRUE(SameBits(out, Expected(converter, in)));
        if (c.bypassed) {
            // Past the look every pixel goes through the converter.
            EXPECT_EQ(cache.GetEntryCount(), 0);
            EXPECT_GE(converter.mConverted, int64_t(pixels - look / 64));
        } else {
            EXPECT_EQ(cache.GetEntryCount(), int32_t(DistinctPixels(in, 3)));
            EXPECT_EQ(converter.mConverted, int64_t(DistinctPixels(in, 3)));
        }
    }
    GOSampleConversionCache::SetEarlyLook(before);
}

// Random pixels through a cache that looks at its first pixels: bypassed at the look, once it
// holds kLookEntries of them, for kBypassPixels pixels from then on, after which it fills and
// looks anew, bypassed again as soon and for as many pixels again. Every pixel is the
// converter's values.
TEST(GOSampleConversionCacheTest, AnEarlyBypassLastsItsPixelsAndTheLookComesAgain) {
    struct EarlyLookScope {
        const bool before = GOSampleConversionCache::IsEarlyLook();
        ~EarlyLookScope() { GOSampleConversionCache::SetEarlyLook(before); }
    } restore;
    GOSampleConversionCache::SetEarlyLook(true);
    constexpr size_t kBatch = 4096;
    const size_t look = size_t(GOSampleConversionCache::kLookEntries);
    const size_t bypassed = size_t(GOSampleConversionCache::kBypassPixels);
    ASSERT_EQ(bypassed % kBatch, 0u);
    std::mt19937 random(47);
    // Room for two fills of a batch more than the look and their bypasses.
    const size_t pixels = 2 * (look + 2 * kBatch + bypassed);
    const std::vector<double> in = PalettePixels(pixels, 3, 0, random);
    CountingConverter converter(3, 4);
    GOSampleConversionCache cache(3, 4);
    std::vector<double> out(pixels * 4, -1);
    size_t done = 0;
    auto batch = [&] {
        const bool converted = cache.Convert(converter, GCTransferTable(), in.data() + done * 3,
                                             int32_t(kBatch), out.data() + done * 4);
        done += kBatch;
        return converted;
    };
    for (const char* pass : {"the first look", "the look after the bypass"}) {
        SCOPED_TRACE(pass);
        // Random pixels hardly repeat: the cache holds the look's pixels within a batch of them.
        const size_t start = done;
        while (!cache.IsBypassed() && done - start < look + 2 * kBatch)
            ASSERT_TRUE(batch());
        ASSERT_TRUE(cache.IsBypassed()) << "after " << done - start << " pixels";
        EXPECT_GE(done - start, look);
        EXPECT_EQ(cache.GetEntryCount(), 0);
        for (size_t passed = kBatch; passed <= bypassed; passed += kBatch) {
            ASSERT_TRUE(batch());
            ASSERT_EQ(cache.IsBypassed(), passed < bypassed) << "after " << passed << " pixels";
        }
    }
    ASSERT_LE(done, pixels);
    out.resize(done * 4);
    EXPECT_TRUE(SameBits(
        out, Expected(converter,
                      std::vector<double>(in.begin(), in.begin() + std::ptrdiff_t(done * 3)))));
}

// Counts beyond those kept are not taken; a count of zero asks the converter.
TEST(GOSampleConversionCacheTest, TakesOneToEightComponentsEachSide) {
    EXPECT_TRUE(GOSampleConversionCache::Takes(1, 1));
    EXPECT_TRUE(GOSampleConversionCache::Takes(8, 8));
    EXPECT_FALSE(GOSampleConversionCache::Takes(0, 4));
    EXPECT_FALSE(GOSampleConversionCache::Takes(9, 4));
    EXPECT_FALSE(GOSampleConversionCache::Takes(3, 32));
    CountingConverter converter(3, 4);
    GOSampleConversionCache cache(3, 4);
    EXPECT_TRUE(cache.Convert(converter, GCTransferTable(), nullptr, 0, nullptr));
    converter.mDecline = true;
    EXPECT_FALSE(cache.Convert(converter, GCTransferTable(), nullptr, 0, nullptr));
}

// A converter that declines answers false, one that raises passes its exception; neither leaves
// a pixel without its values: the next batch converts as a fresh cache would.
// 16-bit pixels chosen to share their first slot, as a crafted image can: every lookup stops
// after the probe limit, the pixels past it go through the converter, and what is written is
// still the converter's values. Without the limit each new pixel would walk all the pixels kept
// before it.
TEST(GOSampleConversionCacheTest, PixelsSharingOneSlotCostAtMostTheProbeLimitEach) {
    // The cache starts with 1024 slots and keeps them below 256 pixels.
    constexpr size_t kPixels = 200;
    constexpr uint64_t kMask = 1023;
    std::vector<double> pixels;
    uint64_t home = 0;
    for (int32_t r = 0; pixels.size() < kPixels * 3; ++r) {
        const double pixel[3] = {(r % 65536) / 65535.0, (r / 65536) / 65535.0, 0.5};
        const uint64_t slot = GOSampleConversionCache::HashOf(pixel, 3) & kMask;
        if (pixels.empty())
            home = slot;
        if (slot == home)
            pixels.insert(pixels.end(), pixel, pixel + 3);
    }
    ASSERT_EQ(DistinctPixels(pixels, 3), kPixels);
    for (const int32_t batch : {1, 7, int32_t(kPixels)}) {
        SCOPED_TRACE(batch);
        CountingConverter converter(3, 2);
        GOSampleConversionCache cache(3, 2);
        for (int32_t pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            const int64_t probesBefore = cache.GetProbeCount();
            const int64_t convertedBefore = converter.mConverted;
            std::vector<double> out(kPixels * 2);
            for (size_t p = 0; p < kPixels; p += size_t(batch)) {
                const int32_t count = int32_t(std::min(size_t(batch), kPixels - p));
                ASSERT_TRUE(cache.Convert(converter, GCTransferTable(), pixels.data() + p * 3,
                                          count, out.data() + p * 2));
            }
            EXPECT_TRUE(SameBits(out, Expected(converter, pixels)));
            EXPECT_LE(cache.GetProbeCount() - probesBefore,
                      int64_t(kPixels * GOSampleConversionCache::kMaxProbes));
            // The first slots hold the first pixels; the others are converted on every pass.
            EXPECT_EQ(cache.GetEntryCount(), int32_t(GOSampleConversionCache::kMaxProbes));
            EXPECT_EQ(converter.mConverted - convertedBefore,
                      pass == 0 ? int64_t(kPixels)
                                : int64_t(kPixels - GOSampleConversionCache::kMaxProbes));
        }
    }
}

TEST(GOSampleConversionCacheTest, DeclinedAndFailedBatchesLeaveNoPixelWithoutValues) {
    std::mt19937 random(31);
    const std::vector<double> first = PalettePixels(1000, 3, 100, random);
    std::vector<double> second = PalettePixels(1000, 3, 100, random);
    // The second batch repeats pixels of the first.
    std::copy(first.begin(), first.begin() + 1500, second.begin());
    for (const bool raise : {false, true}) {
        SCOPED_TRACE(raise ? "raises" : "declines");
        CountingConverter converter(3, 4);
        GOSampleConversionCache cache(3, 4);
        std::vector<double> out(4000);
        ASSERT_TRUE(cache.Convert(converter, GCTransferTable(), first.data(), 500, out.data()));
        (raise ? converter.mRaise : converter.mDecline) = true;
        if (raise)
            EXPECT_THROW(
                cache.Convert(converter, GCTransferTable(), first.data(), 1000, out.data()),
                std::runtime_error);
        else
            EXPECT_FALSE(
                cache.Convert(converter, GCTransferTable(), first.data(), 1000, out.data()));
        EXPECT_EQ(cache.GetEntryCount(), 0);
        converter.mRaise = converter.mDecline = false;
        ASSERT_TRUE(cache.Convert(converter, GCTransferTable(), second.data(), 1000, out.data()));
        EXPECT_TRUE(SameBits(out, Expected(converter, second)));
    }
}

} // namespace gosampleconversioncachetest
