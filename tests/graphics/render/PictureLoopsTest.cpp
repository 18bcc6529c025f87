// The picture loops of the render tests against the same measures taken pixel by pixel, as the
// tests took them before: the outlines of pictures of one, three and four channels (one pixel, a
// single row or column, pictures whose sides lie on outlines), the differences over the common
// area of pictures of different widths, and the bytes two renders paint.
#include "tests/graphics/render/PictureLoops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace pictureloopstest {

// Values lie interleaved, row after row, as the loops under test read them. In a picture 9 wide
// with 3 channels, At(2, 1, 1) reads index (1 * 9 + 2) * 3 + 1 = 34.
struct TestPicture {
    int32_t width;
    int32_t height;
    int32_t channels;
    std::vector<uint8_t> values;
    int At(int32_t x, int32_t y, int32_t k) const {
        return values[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels) + size_t(k)];
    }
};

// Values of a few levels only, so that neighbourhoods span the spread and stay within it alike.
TestPicture RandomPicture(int32_t width, int32_t height, int32_t channels, uint32_t seed) {
    // The standard fixes the sequence of mt19937, so a seed names the same picture on every run
    // and a traced failure can be repeated.
    std::mt19937 random(seed);
    const uint8_t levels[] = {0, 10, 30, 34, 60, 200, 224, 255};
    TestPicture picture{width, height, channels, {}};
    picture.values.resize(size_t(width) * size_t(height) * size_t(channels));
    for (uint8_t& v : picture.values)
        v = levels[random() % 8];
    return picture;
}

// The plain measure OutlineMask is held against: all nine neighbours are visited for each channel,
// without the split into rows and columns. Channels are judged apart, and one that spans enough
// marks the pixel.
bool SpansMoreThan(const TestPicture& p, int32_t x, int32_t y, int spread) {
    for (int32_t k = 0; k < p.channels; ++k) {
        int lowest = 255;
        int highest = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                // Clamping repeats a side's pixel instead of leaving the picture: at x = 0, dx =
                // -1 reads column 0 again. A repeated value moves neither the minimum nor the
                // maximum, so this equals cutting the neighbourhood at the side.
                const int32_t nx = std::min(std::max(x + dx, 0), p.width - 1);
                const int32_t ny = std::min(std::max(y + dy, 0), p.height - 1);
                lowest = std::min(lowest, p.At(nx, ny, k));
                highest = std::max(highest, p.At(nx, ny, k));
            }
        }
        // The comparison is strict: levels 10 and 34 lie exactly 24 apart, so with a spread of 24
        // they alone mark nothing.
        if (highest - lowest > spread)
            return true;
    }
    return false;
}

struct Shape {
    int32_t width;
    int32_t height;
    int32_t channels;
};

// The small shapes make neighbours fall outside on several sides at once; 1 x 1 has no neighbour
// at all, so it can never be marked.
const Shape kShapes[] = {{1, 1, 3}, {1, 6, 3},  {6, 1, 4},  {2, 2, 1},
                         {9, 7, 3}, {13, 5, 4}, {40, 30, 3}};

TEST(PictureLoopsTest, OutlinesAreThePixelsWhoseNeighbourhoodSpansMoreThanTheSpread) {
    for (const Shape& shape : kShapes) {
        // Spread 0 marks any change, while 200 leaves only the widest pairs of levels: 0 and 224
        // count, 0 and 200 do not.
        for (const int spread : {0, 24, 200}) {
            for (uint32_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << shape.width << " x " << shape.height << " x " << shape.channels
                             << ", spread " << spread << ", seed " << seed);
                const TestPicture p =
                    RandomPicture(shape.width, shape.height, shape.channels, seed);
                const std::vector<uint8_t> mask = pictureloops::OutlineMask(
                    p.values.data(), p.width, p.height, p.channels, spread);
                // An assertion rather than an expectation, since the loops below index the mask by
                // every pixel.
                ASSERT_EQ(mask.size(), size_t(p.width) * size_t(p.height));
                size_t marked = 0;
                for (int32_t y = 0; y < p.height; ++y) {
                    for (int32_t x = 0; x < p.width; ++x) {
                        const bool expected = SpansMoreThan(p, x, y, spread);
                        marked += expected ? 1 : 0;
                        EXPECT_EQ(mask[size_t(y) * size_t(p.width) + size_t(x)] != 0, expected)
                            << "at " << x << ", " << y;
                    }
                }
                // Two masks without a mark would agree as well, so the larger pictures have to
                // show at least one outline at the middle spread.
                if (shape.width * shape.height >= 40 && spread == 24)
                    EXPECT_GT(marked, size_t(0));
            }
        }
    }
}

TEST(PictureLoopsTest, OnlyTheSideOfAStepIsAnOutline) {
    // Columns 0 to 3 black, 4 to 7 white: the columns 3 and 4 beside the step are outlines.
    TestPicture p{8, 3, 1, std::vector<uint8_t>(24, 0)};
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 4; x < 8; ++x)
            p.values[size_t(y * 8 + x)] = 255;
    // Column 2 sees columns 1 to 3, all black, and spans 0. Column 3 sees column 4 and spans 255,
    // more than 24; column 4 likewise sees column 3.
    const std::vector<uint8_t> mask = pictureloops::OutlineMask(p.values.data(), 8, 3, 1, 24);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(mask[size_t(y * 8 + x)], x == 3 || x == 4 ? 1 : 0) << x << ", " << y;
}

// Sizes differ in width, height or both, so each picture has to be stepped by its own row length.
// For 10 x 7 against 9 x 8 the common area is 9 x 7.
TEST(PictureLoopsTest, DifferencesOfTheCommonPixelsOutsideTheMask) {
    struct Case {
        int32_t aWidth, aHeight, bWidth, bHeight, channels;
    } const cases[] = {{9, 7, 9, 7, 3}, {10, 7, 9, 8, 3}, {13, 5, 14, 5, 4}, {3, 1, 3, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aWidth << " x " << c.aHeight << " against " << c.bWidth
                                        << " x " << c.bHeight);
        const TestPicture a = RandomPicture(c.aWidth, c.aHeight, c.channels, 7);
        // The reference within 30 levels but for a white column: its sides are left out.
        TestPicture b = RandomPicture(c.bWidth, c.bHeight, c.channels, 8);
        // i / channels is the pixel and its remainder by bWidth the column, so column 2 turns
        // white. Elsewhere a value v becomes 100 + v % 4 * 10, for example 34 becomes 120. Those
        // values span at most 30, below the 40 used for the mask, while white lies at least 125
        // above them: just columns 1 to 3 are masked, as far as the picture has them.
        for (size_t i = 0; i < b.values.size(); ++i)
            b.values[i] = (i / size_t(c.channels)) % size_t(c.bWidth) == 2
                              ? 255
                              : uint8_t(100 + b.values[i] % 4 * 10);
        // The mask covers the whole of b, not the common area, because DifferencesOutside steps
        // through it by b's width. A pixel on the common area's last row can also have neighbours
        // in b below that area.
        const std::vector<uint8_t> mask =
            pictureloops::OutlineMask(b.values.data(), b.width, b.height, b.channels, 40);
        const int32_t width = std::min(a.width, b.width);
        const int32_t height = std::min(a.height, b.height);
        int64_t compared = 0;
        int64_t off = 0;
        double total = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                if (SpansMoreThan(b, x, y, 40))
                    continue;
                for (int32_t k = 0; k < c.channels; ++k) {
                    const int d = std::abs(a.At(x, y, k) - b.At(x, y, k));
                    total += d;
                    ++compared;
                    off += d > 24 ? 1 : 0;
                }
            }
        }
        const pictureloops::Differences d =
            pictureloops::DifferencesOutside(a.values.data(), a.width, b.values.data(), b.width,
                                             width, height, c.channels, mask, 24);
        EXPECT_EQ(d.compared, compared);
        EXPECT_EQ(d.off, off);
        // Exact equality holds for the doubles because whole numbers this small add up without
        // rounding.
        EXPECT_EQ(d.total, total);
        // These three keep the case meaningful: some values are compared, some exceed the limit,
        // and the mask takes some away.
        EXPECT_GT(d.compared, 0);
        EXPECT_GT(d.off, 0);
        EXPECT_LT(d.compared, int64_t(width) * height * c.channels);
        // Without a mask every value of the common pixels counts.
        const pictureloops::Differences all = pictureloops::DifferencesOutside(
            a.values.data(), a.width, b.values.data(), b.width, width, height, c.channels, {}, 24);
        EXPECT_EQ(all.compared, int64_t(width) * height * c.channels);
        EXPECT_GT(all.total, d.total);
    }
}

TEST(PictureLoopsTest, ByteDifferencesCountInkChangesAndTheLargestChange) {
    // The second case differs by 1, 2, 0 and 188, so three bytes differ and the worst is 188;
    // three reference bytes are not paper. In the third, paper is 0 and the reference inks
    // nothing, yet one byte still differs. Empty input gives zeros.
    struct Case {
        std::vector<uint8_t> reference;
        std::vector<uint8_t> other;
        uint8_t paper;
        size_t inked;
        size_t differing;
        int32_t worst;
    } const cases[] = {
        {{255, 255, 0, 12}, {255, 255, 0, 12}, 255, 2, 0, 0},
        {{255, 3, 0, 12}, {254, 5, 0, 200}, 255, 3, 3, 188},
        {{0, 0, 0}, {9, 0, 0}, 0, 0, 1, 9},
        {{}, {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference.size() << " bytes, paper " << int(c.paper));
        const pictureloops::ByteDifferences d =
            pictureloops::CompareBytes(c.reference, c.other, c.paper);
        EXPECT_EQ(d.inked, c.inked);
        EXPECT_EQ(d.differing, c.differing);
        EXPECT_EQ(d.worst, c.worst);
    }
}

} // namespace pictureloopstest
