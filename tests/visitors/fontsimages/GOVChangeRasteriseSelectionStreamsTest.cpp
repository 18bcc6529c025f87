// The image streams and filters of rasterised groups: the bleed of fully transparent pixels from
// one opaque neighbour (left, right, above, below, judged by the alpha as read), the endless
// zero samples of the colorant "None", and the final and working filters of each compression
// type. The expected bytes follow the bleed rule by hand on small rasters.
#include "visitors/fontsimages/GOVChangeRasteriseSelection_ImageBleedStream.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection_NoneStream.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govchangerasteriseselectionstreamstest {

std::unique_ptr<GInStream> Source(const std::vector<int>& bytes) {
    std::string data;
    for (const int b : bytes)
        data.push_back(char(b));
    return std::make_unique<GMemoryInStream>(
        new GBuffer(data.data(), static_cast<int32_t>(data.size())));
}

std::vector<int> ReadAll(GInStream& stream, int32_t request) {
    std::vector<int> all;
    GBuffer chunk;
    for (;;) {
        const int32_t n = stream.Read(chunk, request);
        if (n < 0) {
            EXPECT_EQ(chunk.Length(), 0);
            break;
        }
        EXPECT_GT(n, 0);
        EXPECT_LE(n, request);
        EXPECT_EQ(n, chunk.Length());
        for (int32_t i = 0; i < n; ++i)
            all.push_back(uint8_t(chunk.Data()[i]));
        if (all.size() > 100000) {
            ADD_FAILURE() << "the stream does not end";
            break;
        }
    }
    return all;
}

struct BleedCase {
    const char* name;
    int32_t width;
    int32_t components;
    std::vector<int> colour;
    std::vector<int> alpha;
    std::vector<int> expected;
};

const BleedCase kBleedCases[] = {
    // Row 0: pixels 0 and 2 take pixel 1 (right, then left). Row 1: pixel 1 takes pixel 0 on its
    // left; pixel 2's neighbours are all transparent as read, so it keeps its colour.
    {"right and left neighbours",
     3,
     1,
     {10, 20, 30, 40, 50, 60},
     {0, 255, 0, 255, 0, 0},
     {20, 20, 20, 40, 40, 60}},
    // The left neighbour wins over an opaque pixel above.
    {"left before above", 2, 1, {1, 2, 3, 4}, {255, 255, 255, 0}, {1, 2, 3, 3}},
    // The middle row takes the row above; the last row sees only a filled (still transparent)
    // pixel above and nothing below, so colours spread by one pixel only.
    {"above, one pixel only", 1, 1, {7, 8, 9}, {255, 0, 0}, {7, 7, 9}},
    // The first row takes the row below.
    {"below for the first row", 1, 1, {5, 6}, {0, 255}, {6, 6}},
    // All n bytes of the pixel are copied.
    {"three components", 2, 3, {1, 2, 3, 4, 5, 6}, {0, 255}, {4, 5, 6, 4, 5, 6}},
    {"nothing opaque keeps the colours", 2, 1, {9, 8, 7, 6}, {0, 0, 0, 0}, {9, 8, 7, 6}},
    {"opaque pixels are never changed", 2, 1, {1, 2, 3, 4}, {1, 255, 9, 200}, {1, 2, 3, 4}},
    // A truncated last row (two of three pixels, alpha as short) reads no byte beyond its data.
    {"short last row", 3, 1, {65, 66, 67, 68, 69}, {0, 0, 255, 0, 0}, {65, 67, 67, 68, 69}},
    {"no data", 4, 3, {}, {}, {}},
};

TEST(GOVChangeRasteriseSelectionStreamsTest, BleedsTransparentPixelsFromOneNeighbour) {
    for (const BleedCase& c : kBleedCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GInStream> colour = Source(c.colour);
        const std::unique_ptr<GInStream> alpha = Source(c.alpha);
        GOVChangeRasteriseSelection_ImageBleedStream stream(colour.get(), alpha.get(), c.width,
                                                            c.components);
        for (const int32_t request : {1, 2, 5, 4096}) {
            SCOPED_TRACE(request);
            stream.Rewind();
            EXPECT_EQ(ReadAll(stream, request), c.expected);
            GBuffer out;
            EXPECT_EQ(stream.Read(out, 8), -1);
        }
    }
}

TEST(GOVChangeRasteriseSelectionStreamsTest, CloneSharesTheSourcesAndGoesOnFromThePosition) {
    const BleedCase& c = kBleedCases[0];
    const std::unique_ptr<GInStream> colour = Source(c.colour);
    const std::unique_ptr<GInStream> alpha = Source(c.alpha);
    GOVChangeRasteriseSelection_ImageBleedStream stream(colour.get(), alpha.get(), c.width,
                                                        c.components);
    // Two bytes out; one byte of row 0 pending and row 1 in the window, both sources at their end.
    GBuffer out;
    ASSERT_EQ(stream.Read(out, 2), 2);
    const std::unique_ptr<GInStream> copy(stream.Clone());
    ASSERT_NE(copy, nullptr);
    const std::vector<int> rest(c.expected.begin() + 2, c.expected.end());
    EXPECT_EQ(ReadAll(*copy, 3), rest);
    // The copy took the pending bytes and the window with it; the original keeps its own.
    EXPECT_EQ(ReadAll(stream, 3), rest);
    // Rewinding starts over from the first row of the shared sources.
    stream.Rewind();
    EXPECT_EQ(ReadAll(stream, 100), c.expected);
}

TEST(GOVChangeRasteriseSelectionStreamsTest, RowsTooLongToHoldRaise) {
    GOVChangeRasteriseSelection_NoneStream none;
    EXPECT_THROW(GOVChangeRasteriseSelection_ImageBleedStream(&none, &none, 1 << 30, 4),
                 GException);
    // A negative size is a row of nothing, not an allocation.
    GOVChangeRasteriseSelection_ImageBleedStream empty(&none, &none, -5, 3);
    GBuffer out;
    EXPECT_EQ(empty.Read(out, 10), -1);
}

TEST(GOVChangeRasteriseSelectionStreamsTest, NoneStreamGivesZeroBytesWithoutEnd) {
    GOVChangeRasteriseSelection_NoneStream none;
    GBuffer out("stale");
    for (const int32_t n : {1, 7, 70000}) {
        ASSERT_EQ(none.Read(out, n), n);
        ASSERT_EQ(out.Length(), n);
        EXPECT_EQ(std::string(out.Data(), size_t(n)), std::string(size_t(n), '\0'));
    }
    EXPECT_EQ(none.Read(out, 0), -1);
    EXPECT_EQ(out.Length(), 0);
    none.Rewind();
    const std::unique_ptr<GInStream> copy(none.Clone());
    ASSERT_EQ(copy->Read(out, 3), 3);
    EXPECT_EQ(std::string(out.Data(), 3), std::string(3, '\0'));
}

TEST(GOVChangeRasteriseSelectionStreamsTest, CompressionFiltersByType) {
    struct Case {
        int32_t type;
        int32_t quality;
        int32_t finalFilter; // -1: no filter
        int32_t workingBits;
    };
    const Case cases[] = {
        {kGOVImageCompressionDCT, 75, GAFilterImp::kDCT, 8},
        {kGOVImageCompressionFlate, 6, GAFilterImp::kFlate, 6},
        {kGOVImageCompressionNone, 75, -1, 8},
        {kGOVImageCompressionJPX, 50, GAFilterImp::kJPX, 8},
        {7, 75, -1, 8},
        {-1, 75, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const GAFilter final = MakeImageCompressionFilter(c.type, c.quality);
        ASSERT_EQ(final.IsValid(), c.finalFilter != -1);
        if (final.IsValid()) {
            EXPECT_EQ(final.GetFilterType(), c.finalFilter);
        }
        if (c.finalFilter == GAFilterImp::kDCT) {
            EXPECT_EQ(final.GetDCTFilterQuality(), c.quality);
        }
        GTable<GAFilter> list;
        MakeImageCompressionFilters(c.type, c.quality, list);
        ASSERT_EQ(list.GetCount(), final.IsValid() ? 1 : 0);
        const GAFilter working = MakeWorkingFlateFilter(c.type, c.quality);
        ASSERT_TRUE(working.IsValid());
        EXPECT_EQ(working.GetFilterType(), GAFilterImp::kFlate);
        EXPECT_EQ(working.GetFlateFilterBitsPerComponent(), c.workingBits);
    }
}

} // namespace govchangerasteriseselectionstreamstest
