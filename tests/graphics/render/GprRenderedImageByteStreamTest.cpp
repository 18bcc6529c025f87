// Byte streams over rendered images: the byte of a value, channel and alpha kinds, reads of
// exactly n bytes with the rest kept for the next read, the end, Clone and Rewind.
#include "graphics/render/GprRenderedImageByteStream.h"

#include "graphics/render/GprDirectImageRows.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageAlphaStream.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "tests/OptimizedLoop.h"
#include "tests/graphics/render/RenderFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprrenderedimagebytestreamtest {

using renderfixtures::MediaBoxOf;
using renderfixtures::ReadAll;

TEST(GprRenderedImageByteStreamTest, ByteOfAValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, int> cases[] = {
        {1.0, 255}, {0.5, 128}, {0.998, 255},       {0.0, 0}, {-0.5, 0},  {2.0, 255}, {0.25, 64},
        {0.003, 0}, {0.004, 1}, {254.9 / 256, 254}, {nan, 0}, {inf, 255}, {-inf, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(int(GprRenderedImageByteStream::ValueToByte(c.first)), c.second);
    }
}

// A run of values converted in one loop gives every value's own byte, sixteen at a time or each
// on its own, the two ways byte for byte the same: the cases above, the bounds of every byte
// (k / 256 and just below), signed zeros, the smallest values and the largest below 1, at every
// position of runs of every length up to 37 (two blocks of sixteen and the tail too).
TEST(GprRenderedImageByteStreamTest, ARunOfValuesGivesEachValuesByte) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {1.0,         0.5,
                                  0.998,       0.0,
                                  -0.0,        -0.5,
                                  2.0,         0.25,
                                  0.003,       0.004,
                                  nan,         inf,
                                  -inf,        4.9e-324,
                                  -4.9e-324,   std::nextafter(1.0, 0.0),
                                  255.0 / 256, std::nextafter(255.0 / 256, 0.0),
                                  1e300,       -1e300};
    for (int32_t k = 1; k < 256; k += 17) {
        values.push_back(k / 256.0);
        values.push_back(std::nextafter(k / 256.0, 0.0));
    }
    const auto convert = [&](bool wide, size_t start, size_t length) {
        GprRenderedImageByteStream::SetWideByteConversion(wide);
        std::vector<uint8_t> bytes(length + 1, 0xAB);
        GprRenderedImageByteStream::ValuesToBytes(values.data() + start, int64_t(length),
                                                  bytes.data());
        GprRenderedImageByteStream::SetWideByteConversion(true);
        return bytes;
    };
    for (size_t length = 1; length <= 37; ++length) {
        for (size_t start = 0; start + length <= values.size(); start += 5) {
            SCOPED_TRACE("length " + std::to_string(length) + " from " + std::to_string(start));
            const std::vector<uint8_t> bytes = convert(true, start, length);
            EXPECT_EQ(bytes, convert(false, start, length));
            for (size_t i = 0; i < length; ++i)
                EXPECT_EQ(int(bytes[i]),
                          int(GprRenderedImageByteStream::ValueToByte(values[start + i])))
                    << values[start + i];
            // Nothing past the run.
            EXPECT_EQ(int(bytes[length]), 0xAB);
        }
    }
}

// Values converted four a register give the bytes two a register give, and each value's own
// byte: NaN, infinities, zeros of either sign, denormals, values beyond 0 ... 1 and the bounds of
// bytes (k / 256 and just below) among values of every byte, in runs of every length 0 ... 70
// (the steps of thirty-two, the fours after them and the last values) from offsets 0 ... 7.
TEST(GprRenderedImageByteStreamTest, ValuesFourARegisterGiveTheBytesOfTwoARegister) {
    if (!GprRenderedImageByteStream::ConvertsFourLanes())
        GTEST_SKIP() << "the processor has no four-lane registers";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[] = {nan,
                               inf,
                               -inf,
                               -0.0,
                               0.0,
                               1.0,
                               -0.5,
                               2.0,
                               255.0 / 256,
                               1e300,
                               -1e300,
                               4.9e-324,
                               -4.9e-324,
                               std::nextafter(1.0, 0.0),
                               std::nextafter(0.5, 0.0)};
    std::vector<double> values;
    uint32_t state = 12345;
    for (int32_t i = 0; i < 160; ++i) {
        state = state * 1664525u + 1013904223u;
        const uint32_t k = (state >> 8) % 256;
        values.push_back(i % 3 == 0   ? specials[(state >> 16) % std::size(specials)]
                         : i % 3 == 1 ? k / 256.0
                                      : std::nextafter(k / 256.0, 0.0));
    }
    const auto convert = [&](bool fourLanes, size_t start, size_t length) {
        GprRenderedImageByteStream::SetFourLaneByteConversion(fourLanes);
        std::vector<uint8_t> bytes(length + 1, 0xAB);
        GprRenderedImageByteStream::ValuesToBytes(values.data() + start, int64_t(length),
                                                  bytes.data());
        GprRenderedImageByteStream::SetFourLaneByteConversion(true);
        return bytes;
    };
    for (size_t length = 0; length <= 70; ++length) {
        for (size_t start = 0; start < 8; ++start) {
            SCOPED_TRACE("length " + std::to_string(length) + " from " + std::to_string(start));
            const std::vector<uint8_t> bytes = convert(true, start, length);
            EXPECT_EQ(bytes, convert(false, start, length));
            int32_t wrong = 0;
            for (size_t i = 0; i < length; ++i)
                wrong += bytes[i] != GprRenderedImageByteStream::ValueToByte(values[start + i]);
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(int(bytes[length]), 0xAB) << "nothing past the run";
            // The run as the whole of an allocation of its size, past whose end AddressSanitizer
            // stops a read.
            const std::unique_ptr<double[]> exact(new double[length]);
            std::copy(values.begin() + std::ptrdiff_t(start),
                      values.begin() + std::ptrdiff_t(start + length), exact.get());
            std::vector<uint8_t> fromExact(length + 1, 0xAB);
            GprRenderedImageByteStream::ValuesToBytes(exact.get(), int64_t(length),
                                                      fromExact.data());
            EXPECT_EQ(fromExact, bytes) << "the run at the end of its allocation";
        }
    }
}

// The four-lane bytes with the values below 0 left to the packing are those with their maximum
// with 0 taken, and ValueToByte's: negative values of every size (products with 256 that
// truncate to 0, to -1, to integers past what the packing of words keeps and to the truncation's
// own bounds and past them), NaN of either sign and the infinities, among values of every byte,
// in runs of every length 0 ... 70 from offsets 0 ... 3.
TEST(GprRenderedImageByteStreamTest, BytesWithTheLowEndLeftToThePackingAreThoseOfTheMaximum) {
    if (!GprRenderedImageByteStream::ConvertsFourLanes())
        GTEST_SKIP() << "the processor has no four-lane registers";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Products with 256.
    const double lowEnd[] = {
        -0.0,          -0.99,         -1.0,          -1.01,
        -255.0,        -32768.5,      -32769.5,      -65536.5,
        -2147483648.0, -2147483648.5, -2147483649.5, -1e300,
        -inf,          nan,           -nan,          -std::numeric_limits<double>::denorm_min(),
        254.99,        255.0,         2147483648.5,  inf};
    std::vector<double> values;
    uint32_t state = 4949;
    for (int32_t i = 0; i < 80; ++i) {
        state = state * 1664525u + 1013904223u;
        values.push_back(i % 2 == 0 ? lowEnd[(state >> 16) % std::size(lowEnd)] / 256.0
                                    : ((state >> 8) % 256) / 256.0);
    }
    const auto convert = [&](bool byPacking, size_t start, size_t length) {
        GprRenderedImageByteStream::SetLowEndByPacking(byPacking);
        std::vector<uint8_t> bytes(length + 1, 0xAB);
        GprRenderedImageByteStream::ValuesToBytes(values.data() + start, int64_t(length),
                                                  bytes.data());
        GprRenderedImageByteStream::SetLowEndByPacking(true);
        return bytes;
    };
    int32_t compared = 0;
    for (size_t length = 0; length <= 70; ++length) {
        for (size_t start = 0; start < 4; ++start) {
            SCOPED_TRACE("length " + std::to_string(length) + " from " + std::to_string(start));
            const std::vector<uint8_t> bytes = convert(true, start, length);
            EXPECT_EQ(bytes, convert(false, start, length));
            int32_t wrong = 0;
            for (size_t i = 0; i < length; ++i)
                if (bytes[i] != GprRenderedImageByteStream::ValueToByte(values[start + i]) &&
                    wrong++ < 3)
                    ADD_FAILURE() << "value " << start + i << " (" << values[start + i] * 256.0
                                  << " times 256): " << int(bytes[i]);
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(int(bytes[length]), 0xAB) << "nothing past the run";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 71 * 4);
}

// A fill writes exactly its bytes of the value, nothing before or after them, in vector stores
// or by the C library's fill alike: runs of every length around the store sizes, a row of RGB
// and of CMYK paper and longer, starting at every offset of a 32-byte block.
TEST(GprRenderedImageByteStreamTest, AFillWritesExactlyItsBytes) {
    // Every length up to a few vector stores, whose ends meet every offset of a 32-byte block,
    // then a row of RGB and of CMYK paper and longer.
    std::vector<int64_t> lengths;
    for (int64_t n = 0; n <= 200; ++n)
        lengths.push_back(n);
    for (const int64_t n : {255, 256, 257, 1000, 3825, 5100, 70001})
        lengths.push_back(n);
    for (const bool wide : {false, true}) {
        GprRepeatedPixelBytes::SetWideFill(wide);
        for (const int64_t n : lengths) {
            for (int64_t offset = 0; offset < 32; ++offset) {
                SCOPED_TRACE(std::string(wide ? "wide" : "C library") + " length " +
                             std::to_string(n) + " at " + std::to_string(offset));
                // The fill starts offset bytes past a 32-byte boundary.
                std::vector<uint8_t> storage(size_t(n + offset + 96), 0x5A);
                const size_t lead = (32 - (reinterpret_cast<uintptr_t>(storage.data()) & 31)) & 31;
                uint8_t* const bytes = storage.data() + lead;
                const int64_t size = int64_t(storage.size() - lead);
                GprRepeatedPixelBytes::Fill(bytes + offset, 0xC3, n);
                int64_t wrong = 0;
                for (int64_t i = 0; i < size; ++i)
                    if (bytes[i] != (i >= offset && i < offset + n ? 0xC3 : 0x5A))
                        ++wrong;
                for (size_t i = 0; i < lead; ++i)
                    wrong += storage[i] != 0x5A ? 1 : 0;
                if (wrong != 0) {
                    ADD_FAILURE() << wrong << " bytes wrong";
                    break;
                }
            }
        }
    }
    GprRepeatedPixelBytes::SetWideFill(true);
}

// Runs of one pixel written one after another by one writer: each gives exactly its pixel's
// bytes repeated, nothing past the run, whatever the runs before it kept. The runs change the
// pixel's bytes (also in its last byte only) and its byte count with the same first bytes, grow
// from one pixel to beyond the bytes kept (and not a whole number of pixels of them), shrink
// again, and are written over their own first pixel as the colour stream writes them.
TEST(GprRenderedImageByteStreamTest, RunsOfOnePixelGiveThatPixelRepeated) {
    struct Run {
        std::vector<uint8_t> pixel;
        int64_t pixels;
        bool inPlace;
    };
    const int64_t kept = GprRepeatedPixelBytes::kKeptBytes;
    const Run runs[] = {
        {{10, 20, 30}, 1, false},
        {{10, 20, 30}, 5, false},
        {{10, 20, 30}, 1275, true},
        {{10, 20, 31}, 1275, false},
        {{10, 20, 31}, 3, true},
        {{10, 20, 31, 40}, 1000, false},
        {{10, 20, 31}, 700, false},
        {{7}, kept + 9, true},
        {{1, 2, 3, 4, 5}, kept / 5 * 2 + 3, false},
        {{1, 2, 3, 4, 5}, kept / 5 + 1, true},
        {{1, 2, 3, 4, 6}, 2, false},
        {{255, 0, 255, 0, 255, 0, 255}, kept / 7 + 11, true},
        {{255, 0}, 1, false},
        // Pixels of one byte value throughout (paper), after pixels of others and between them.
        {{255, 255, 255}, 1275, true},
        {{255, 255, 254}, 1275, true},
        {{255, 255, 255}, 1, false},
        {{0, 0, 0, 0}, kept / 4 + 3, false},
        {{0, 0, 0, 1}, 9, true},
        {{0, 0, 0, 0}, 9, true},
        {{9, 9}, kept + 1, false},
        {{9}, 1, true},
    };
    // Both ways of filling a run of paper give the same bytes.
    const bool uniformFill = GprRepeatedPixelBytes::IsUniformFill();
    GprRepeatedPixelBytes writer;
    for (size_t r = 0; r < 2 * (sizeof runs / sizeof runs[0]); ++r) {
        const Run& run = runs[r % (sizeof runs / sizeof runs[0])];
        GprRepeatedPixelBytes::SetUniformFill(r < sizeof runs / sizeof runs[0]);
        SCOPED_TRACE(testing::Message() << "run " << r);
        const int32_t count = int32_t(run.pixel.size());
        std::vector<uint8_t> expected;
        for (int64_t i = 0; i < run.pixels; ++i)
            expected.insert(expected.end(), run.pixel.begin(), run.pixel.end());
        std::vector<uint8_t> out(expected.size() + 1, 0xAB);
        if (run.inPlace) {
            std::memcpy(out.data(), run.pixel.data(), run.pixel.size());
            writer.Write(out.data(), count, run.pixels, out.data());
        } else {
            writer.Write(run.pixel.data(), count, run.pixels, out.data());
        }
        EXPECT_EQ(int(out.back()), 0xAB) << "past the run";
        out.pop_back();
        EXPECT_EQ(out, expected);
    }
    GprRepeatedPixelBytes::SetUniformFill(uniformFill);
}

// A colour stream that records the pixel ranges it fetches.
class RecordingColorStream : public GprRenderedImageColorStream {
public:
    using GprRenderedImageColorStream::GprRenderedImageColorStream;
    void FetchPixels(int64_t first, int64_t end) override {
        mFetched.emplace_back(first, end);
        GprRenderedImageColorStream::FetchPixels(first, end);
    }
    std::vector<std::pair<int64_t, int64_t>> mFetched;
};

// An alpha stream over fixed (shape, opacity) pairs instead of rendered ones.
class FixedAlphaStream : public GprRenderedImageAlphaStream {
public:
    FixedAlphaStream(GprRenderedImage* image, int32_t kind, double shape, double opacity)
        : GprRenderedImageAlphaStream(image, kind), mShape(shape), mOpacity(opacity) {}
    void FetchPixels(int64_t first, int64_t end) override {
        mValues.RemoveAll();
        for (int64_t i = first; i < end; ++i) {
            mValues.Append(mShape);
            mValues.Append(mOpacity);
        }
    }

private:
    double mShape;
    double mOpacity;
};

class GprRenderedImageByteStreamFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_render_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("small.pdf")));
    }
    void TearDown() override { mDoc.reset(); }

    // A CMYK image at 72 dpi over white paper, of the page numbered from 1.
    std::unique_ptr<GprRenderedImage> CMYKImage(int32_t pageNumber) {
        mPage = mDoc->GetPage(pageNumber - 1);
        GprRenderedImage::GuardHolder none;
        return std::make_unique<GprRenderedImage>(mPage.Get(), MediaBoxOf(*mPage),
                                                  GprResolutionSettings(72.0), 1, nullptr, none);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprRenderedImageByteStreamFileTest, ChannelKindsAndBytesPerPixel) {
    // Page 3: CMYK plus the spot inks Gold and Silver, 4 x 4 pixels.
    const std::unique_ptr<GprRenderedImage> image = CMYKImage(3);
    struct Case {
        const char* name;
        int32_t kind;
        int32_t index;
        int32_t bytesPerPixel;
        int32_t channel;
    };
    const Case cases[] = {
        {"every channel", 0, -1, 6, -1},  {"process channels", 1, -1, 4, -1},
        {"spot channels", 2, -1, 2, -1},  {"second spot", 2, 1, 1, 5},
        {"channel 2 of all", 0, 2, 1, 2}, {"magenta", 1, 1, 1, 1},
        {"unknown kind", 7, -1, 0, -1},   {"unknown kind, index", 7, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprRenderedImageColorStream stream(image.get(), c.kind, c.index);
        EXPECT_EQ(stream.GetChannel(), c.channel);
        if (c.channel >= 0)
            EXPECT_EQ(stream.GetBytesPerPixel(), 1);
        else
            EXPECT_EQ(stream.GetBytesPerPixel(), c.bytesPerPixel);
        const std::vector<uint8_t> bytes = ReadAll(stream, 7);
        EXPECT_EQ(int32_t(bytes.size()), c.channel >= 0 ? 16 : 16 * c.bytesPerPixel);
    }
}

TEST_F(GprRenderedImageByteStreamFileTest, SpotChannelsWithoutInksDeliverNothing) {
    const std::unique_ptr<GprRenderedImage> image = CMYKImage(2);
    GprRenderedImageColorStream stream(image.get(), GprRenderedImageColorStream::kSpotChannels, -1);
    EXPECT_EQ(stream.GetBytesPerPixel(), 0);
    GBuffer buffer;
    EXPECT_EQ(stream.Read(buffer, 100), -1);
    EXPECT_EQ(buffer.Length(), 0);
}

TEST_F(GprRenderedImageByteStreamFileTest, ReadsDeliverExactlyWhatIsAskedFor) {
    // Page 2 is 3 x 2 pixels; four bytes per pixel.
    const std::unique_ptr<GprRenderedImage> image = CMYKImage(2);
    RecordingColorStream stream(image.get(), GprRenderedImageColorStream::kProcessChannels, -1);
    GBuffer buffer;
    EXPECT_EQ(stream.Read(buffer, 10), 10);
    EXPECT_EQ(stream.mFetched, (std::vector<std::pair<int64_t, int64_t>>{{0, 3}}));
    EXPECT_EQ(stream.GetPosition(), 3);
    // The 2 bytes left over come first; 8 more need 2 pixels.
    EXPECT_EQ(stream.Read(buffer, 10), 10);
    EXPECT_EQ(stream.mFetched.back(), (std::pair<int64_t, int64_t>{3, 5}));
    // 24 bytes in all: 4 remain.
    EXPECT_EQ(stream.Read(buffer, 10), 4);
    EXPECT_EQ(stream.Read(buffer, 10), -1);
    EXPECT_EQ(stream.mFetched.size(), 3u);

    // One read of 1000 bytes takes the whole image, the next one finds the end.
    RecordingColorStream whole(image.get(), GprRenderedImageColorStream::kAllChannels, -1);
    EXPECT_EQ(whole.Read(buffer, 1000), 24);
    EXPECT_EQ(whole.Read(buffer, 1000), -1);
    EXPECT_EQ(whole.mFetched, (std::vector<std::pair<int64_t, int64_t>>{{0, 6}}));
}

TEST_F(GprRenderedImageByteStreamFileTest, CloneContinuesAndRewindRestarts) {
    const std::unique_ptr<GprRenderedImage> image = CMYKImage(3);
    GprRenderedImageColorStream stream(image.get(), GprRenderedImageColorStream::kAllChannels, -1);
    const std::vector<uint8_t> whole = ReadAll(stream, 1000);
    ASSERT_EQ(whole.size(), 96u);
    stream.Rewind();
    GBuffer buffer;
    ASSERT_EQ(stream.Read(buffer, 5), 5);
    const std::unique_ptr<GInStream> copy(stream.Clone());
    std::vector<uint8_t> rest = ReadAll(*copy, 13);
    EXPECT_EQ(rest, std::vector<uint8_t>(whole.begin() + 5, whole.end()));
    rest = ReadAll(stream, 11);
    EXPECT_EQ(rest, std::vector<uint8_t>(whole.begin() + 5, whole.end()));
    stream.Rewind();
    EXPECT_EQ(ReadAll(stream, 3), whole);
}

// The bytes of count channels from the first of every pixel's stride values, each value's
// ValueToByte: millions of values, hence a loop over the table's elements as a hot test loop.
QZV_OPTIMIZED_TEST_LOOP std::vector<uint8_t>
BytesOfValues(const double* values, int64_t pixels, int32_t stride, int32_t first, int32_t count) {
    std::vector<uint8_t> bytes(size_t(pixels) * size_t(count));
    uint8_t* out = bytes.data();
    for (int64_t i = 0; i < pixels; ++i)
        for (int32_t c = 0; c < count; ++c)
            *out++ = GprRenderedImageByteStream::ValueToByte(values[i * stride + first + c]);
    return bytes;
}

// The colour stream reads the band where it lies and gives the pixels nothing reached the bytes
// of the band's initial pixel without writing them out. Its bytes are those of the values read
// with every pixel written out: every page of the feature files and the small pages (a page of
// three bands among them), in CMYK over white and in RGB over white, every kind of stream.
TEST_F(GprRenderedImageByteStreamFileTest, StreamBytesAreThoseOfTheValuesWrittenOut) {
    struct Kind {
        int32_t kind;
        int32_t channel;
    };
    const Kind kinds[] = {{GprRenderedImageColorStream::kAllChannels, -1},
                          {GprRenderedImageColorStream::kProcessChannels, -1},
                          {GprRenderedImageColorStream::kProcessChannels, 1},
                          {GprRenderedImageColorStream::kSpotChannels, -1},
                          {GprRenderedImageColorStream::kSpotChannels, 0}};
    int32_t bandsWithUnwrittenPixels = 0;
    for (const char* file : {"features_rgb.pdf", "features_cmyk.pdf", "small.pdf"}) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(file)));
        for (int32_t p = 0; p < doc.GetPageCount(); ++p) {
            // Small pages 8, 9 and 15 stop their render: too many pattern cells, damaged
            // content, cells that cost too much.
            if (std::string(file) == "small.pdf" && (p == 7 || p == 8 || p == 14))
                continue;
            const GSharedObject<GOPage> page = doc.GetPage(p);
            renderfixtures::SelectAll(*page);
            for (const bool rgb : {false, true}) {
                // The page of several bands (small page 10, 7 million pixels) in CMYK only.
                if (rgb && std::string(file) == "small.pdf" && p == 9)
                    continue;
                SCOPED_TRACE(std::string(file) + " page " + std::to_string(p + 1) +
                             (rgb ? " RGB" : " CMYK"));
                auto render = [&] {
                    GprRenderedImage::GuardHolder none;
                    if (!rgb)
                        return std::make_unique<GprRenderedImage>(page.Get(), MediaBoxOf(*page),
                                                                  GprResolutionSettings(72.0), 1,
                                                                  nullptr, none);
                    const GOColorSpec white(
                        GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                        std::make_unique<GOColorNValue>(GTable<double>({1.0, 1.0, 1.0})));
                    return std::make_unique<GprRenderedImage>(page.Get(), MediaBoxOf(*page),
                                                              GprResolutionSettings(72.0), white, 1,
                                                              nullptr, none);
                };
                const std::unique_ptr<GprRenderedImage> written = render();
                GTable<double> values;
                written->ReadColorValues(0, written->GetPixelCount(), values);
                // The streams' reads write nothing out: they can share one image.
                const std::unique_ptr<GprRenderedImage> image = render();
                for (const Kind& k : kinds) {
                    SCOPED_TRACE(testing::Message() << "kind " << k.kind << ", " << k.channel);
                    GprRenderedImageColorStream stream(image.get(), k.kind, k.channel);
                    const std::vector<uint8_t> bytes = ReadAll(stream, 997);
                    if (image->GetBand() && image->GetBand()->HasUnwrittenPixels())
                        ++bandsWithUnwrittenPixels;
                    const int32_t stride = stream.GetStride();
                    const int32_t first = stream.GetChannel() >= 0 ? stream.GetChannel()
                                          : k.kind == GprRenderedImageColorStream::kSpotChannels
                                              ? stream.GetProcessCount()
                                              : 0;
                    // A channel beyond the stride delivers nothing.
                    const int32_t count =
                        stream.GetChannel() >= stride ? 0 : stream.GetBytesPerPixel();
                    ASSERT_EQ(values.GetCount(), written->GetPixelCount() * stride);
                    const std::vector<uint8_t> expected = BytesOfValues(
                        values.GetElements(), written->GetPixelCount(), stride, first, count);
                    EXPECT_EQ(bytes, expected);
                }
            }
        }
    }
    // The feature pages leave margins and gaps nothing reaches.
    EXPECT_GT(bandsWithUnwrittenPixels, 20);
}

// The band's rows are flattened onto the background as they are first read. Runs of pixels
// visited in any order (rows from the middle, runs across rows and parts of rows, the end
// before the start, runs visited twice) give the values of the band flattened at once, and so
// do the colour and alpha reads after them: the feature pages in RGB and in CMYK, each over a
// background of its own (the RGB pages in CMYK are converted onto it rather than flattened).
TEST_F(GprRenderedImageByteStreamFileTest, BandsFlattenedAsReadGiveTheValuesFlattenedAtOnce) {
    for (const char* file : {"features_rgb.pdf", "features_cmyk.pdf"}) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(file)));
        for (int32_t p = 0; p < doc.GetPageCount(); ++p) {
            const GSharedObject<GOPage> page = doc.GetPage(p);
            renderfixtures::SelectAll(*page);
            for (const bool rgb : {false, true}) {
                SCOPED_TRACE(std::string(file) + " page " + std::to_string(p + 1) +
                             (rgb ? " RGB" : " CMYK"));
                auto render = [&] {
                    GprRenderedImage::GuardHolder none;
                    GOObjectFactory* factory = GOObjectFactory::Instance();
                    const GOColorSpec background =
                        rgb ? GOColorSpec(
                                  factory->GetDeviceRGBSpace(),
                                  std::make_unique<GOColorNValue>(GTable<double>({0.9, 1.0, 0.8})))
                            : GOColorSpec(factory->GetDeviceCMYKSpace(),
                                          std::make_unique<GOColorNValue>(
                                              GTable<double>({0.05, 0.0, 0.1, 0.0})));
                    return std::make_unique<GprRenderedImage>(page.Get(), MediaBoxOf(*page),
                                                              GprResolutionSettings(72.0),
                                                              background, 1, nullptr, none);
                };
                const std::unique_ptr<GprRenderedImage> atOnce = render();
                GTable<double> expected;
                atOnce->ReadColorValues(0, atOnce->GetPixelCount(), expected);
                for (const bool copies : {false, true}) {
                    SCOPED_TRACE(copies ? "rows flattened into copies" : "rows flattened in place");
                    GprRenderedImage::SetRowCopiesOnRead(copies);
                    const std::unique_ptr<GprRenderedImage> image = render();
                    const int64_t n = image->GetPixelCount();
                    const int64_t w = image->GetWidth();
                    const int32_t stride = int32_t(expected.GetCount() / n);
                    ASSERT_EQ(expected.GetCount(), n * stride);
                    ASSERT_EQ(stride, rgb ? 3 : 4);
                    ASSERT_GT(n, 8 * w);
                    struct Visited {
                        std::vector<double> values;
                        int64_t at;
                        int32_t stride;
                        // The values of each source named, per pixel count; runs of a source and
                        // count that another run had, but not its values.
                        std::map<std::pair<int64_t, int32_t>, std::vector<double>> sources;
                        int32_t differingSources = 0;
                    } visited{std::vector<double>(size_t(n * stride), -7.0), 0, stride, {}, 0};
                    const std::pair<int64_t, int64_t> runs[] = {
                        {4 * w, 5 * w},
                        {4 * w + 3, 6 * w - 2},
                        {n - w / 2, n},
                        {w + 1, 2 * w - 1},
                        {0, w + 1},
                        {2 * w - 1, 4 * w + 3},
                        {6 * w - 2, n - w / 2},
                        {3 * w, 3 * w + 1},
                    };
                    for (const auto& run : runs) {
                        visited.at = run.first;
                        image->VisitColorValues(
                            run.first, run.second,
                            [](void* context, const double* values, int32_t pixels, bool repeated,
                               int64_t source) {
                                Visited& v = *static_cast<Visited*>(context);
                                if (source >= 0) {
                                    const std::vector<double> run(values,
                                                                  values + pixels * v.stride);
                                    const auto key = std::make_pair(source, pixels);
                                    const auto found = v.sources.find(key);
                                    if (found == v.sources.end())
                                        v.sources.emplace(key, run);
                                    else if (std::memcmp(found->second.data(), run.data(),
                                                         run.size() * sizeof(double)) != 0)
                                        ++v.differingSources;
                                }
                                for (int32_t i = 0; i < pixels; ++i, ++v.at)
                                    for (int32_t k = 0; k < v.stride; ++k)
                                        v.values[size_t(v.at * v.stride + k)] =
                                            values[(repeated ? 0 : i) * v.stride + k];
                            },
                            &visited);
                        EXPECT_EQ(visited.at, run.second);
                    }
                    int64_t differing = 0;
                    for (int64_t i = 0; i < n * stride; ++i)
                        if (std::memcmp(&visited.values[size_t(i)], &expected[int32_t(i)],
                                        sizeof(double)) != 0)
                            ++differing;
                    EXPECT_EQ(differing, 0);
                    EXPECT_EQ(visited.differingSources, 0);
                    GTable<double> after;
                    image->ReadColorValues(0, n, after);
                    ASSERT_EQ(after.GetCount(), expected.GetCount());
                    EXPECT_EQ(0, std::memcmp(after.GetElements(), expected.GetElements(),
                                             sizeof(double) * size_t(after.GetCount())));
                    GTable<double> alpha;
                    GTable<double> expectedAlpha;
                    image->ReadShapeOpacity(0, n, alpha);
                    atOnce->ReadShapeOpacity(0, n, expectedAlpha);
                    ASSERT_EQ(alpha.GetCount(), 2 * n);
                    ASSERT_EQ(expectedAlpha.GetCount(), 2 * n);
                    EXPECT_EQ(0, std::memcmp(alpha.GetElements(), expectedAlpha.GetElements(),
                                             sizeof(double) * size_t(alpha.GetCount())));
                }
                GprRenderedImage::SetRowCopiesOnRead(true);
            }
        }
    }
}

// The rows of a band flattened straight into bytes as they are read give the bytes of the rows
// flattened into values and converted after: every channel and the process channels of the
// feature and small pages, in RGB and CMYK over backgrounds of their own, read in pieces that
// start and end anywhere in a row.
TEST_F(GprRenderedImageByteStreamFileTest, RowsFlattenedIntoBytesGiveTheBytesOfTheirValues) {
    int64_t pages = 0;
    for (const char* file : {"features_rgb.pdf", "features_cmyk.pdf", "small.pdf"}) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(file)));
        for (int32_t p = 0; p < doc.GetPageCount(); ++p) {
            // Small pages 8, 9 and 15 stop their render; page 10 is of several bands.
            if (std::string(file) == "small.pdf" && (p == 7 || p == 8 || p == 9 || p == 14))
                continue;
            const GSharedObject<GOPage> page = doc.GetPage(p);
            renderfixtures::SelectAll(*page);
            for (const bool rgb : {false, true}) {
                SCOPED_TRACE(std::string(file) + " page " + std::to_string(p + 1) +
                             (rgb ? " RGB" : " CMYK"));
                const auto read = [&](bool fused, int32_t kind) {
                    GprRenderedImageColorStream::SetFusedRowBytes(fused);
                    GprRenderedImage::GuardHolder none;
                    GOObjectFactory* factory = GOObjectFactory::Instance();
                    const GOColorSpec background =
                        rgb ? GOColorSpec(
                                  factory->GetDeviceRGBSpace(),
                                  std::make_unique<GOColorNValue>(GTable<double>({0.9, 1.0, 0.8})))
                            : GOColorSpec(factory->GetDeviceCMYKSpace(),
                                          std::make_unique<GOColorNValue>(
                                              GTable<double>({0.05, 0.0, 0.1, 0.0})));
                    GprRenderedImage image(page.Get(), MediaBoxOf(*page),
                                           GprResolutionSettings(72.0), background, 1, nullptr,
                                           none);
                    GprRenderedImageColorStream stream(&image, kind, -1);
                    return ReadAll(stream, 997);
                };
                for (const int32_t kind :
                     {int32_t(GprRenderedImageColorStream::kAllChannels),
                      int32_t(GprRenderedImageColorStream::kProcessChannels)}) {
                    SCOPED_TRACE(testing::Message() << "kind " << kind);
                    const std::vector<uint8_t> twoPasses = read(false, kind);
                    const std::vector<uint8_t> fused = read(true, kind);
                    ASSERT_FALSE(fused.empty());
                    EXPECT_TRUE(fused == twoPasses);
                }
                ++pages;
            }
        }
    }
    GprRenderedImageColorStream::SetFusedRowBytes(true);
    EXPECT_GT(pages, 20);
}

// A page of the fixtures over a tinted background (RGB or CMYK) at 72 dpi, its objects selected.
std::unique_ptr<GprRenderedImage> TintedImage(GOPage& page, bool rgb) {
    GprRenderedImage::GuardHolder none;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const GOColorSpec background =
        rgb ? GOColorSpec(factory->GetDeviceRGBSpace(),
                          std::make_unique<GOColorNValue>(GTable<double>({0.9, 1.0, 0.8})))
            : GOColorSpec(factory->GetDeviceCMYKSpace(),
                          std::make_unique<GOColorNValue>(GTable<double>({0.05, 0.0, 0.1, 0.0})));
    return std::make_unique<GprRenderedImage>(&page, MediaBoxOf(page), GprResolutionSettings(72.0),
                                              background, 1, nullptr, none);
}

// Pages of the fixtures the reads below take, as (file, page index): the small pages that stop
// their render are left out.
std::vector<std::pair<std::string, int32_t>> ReadPages(GODocument& doc, const std::string& file) {
    std::vector<std::pair<std::string, int32_t>> pages;
    for (int32_t p = 0; p < doc.GetPageCount(); ++p)
        if (file != "small.pdf" || (p != 7 && p != 8 && p != 9 && p != 14))
            pages.emplace_back(file, p);
    return pages;
}

// A run FindUnwrittenRun finds unwritten is one VisitColorValues visits as repeats of that very
// pixel alone: every row, half rows, runs across two rows and across a band's end, of the feature
// and small pages in bands of the default budget, of tens of rows and of pieces of a row. The
// margins and gaps of the pages give such runs, and the painted rows runs that are not.
TEST_F(GprRenderedImageByteStreamFileTest, UnwrittenRunsAreVisitedAsRepeatsOfTheirPixel) {
    struct Budget {
        const char* file;
        int64_t values; // 0: the default
    };
    const Budget budgets[] = {{"features_rgb.pdf", 0},
                              {"features_cmyk.pdf", 120000},
                              {"small.pdf", 0},
                              {"small.pdf", 7},
                              {"features_rgb.pdf", 1000}};
    int64_t found = 0;
    int64_t notFound = 0;
    for (const Budget& budget : budgets) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(budget.file)));
        // Pieces of rows make many bands: the feature pages' first two pages are enough.
        std::vector<std::pair<std::string, int32_t>> pages = ReadPages(doc, budget.file);
        if (budget.values == 1000)
            pages.resize(2);
        for (const auto& entry : pages) {
            for (const bool rgb : {false, true}) {
                SCOPED_TRACE(entry.first + " page " + std::to_string(entry.second + 1) +
                             (rgb ? " RGB" : " CMYK") + " budget " + std::to_string(budget.values));
                const GSharedObject<GOPage> page = doc.GetPage(entry.second);
                renderfixtures::SelectAll(*page);
                GprRenderedImage::SetBandValueBudget(budget.values);
                const std::unique_ptr<GprRenderedImage> image = TintedImage(*page, rgb);
                const int64_t w = image->GetWidth();
                const int64_t n = image->GetPixelCount();
                std::vector<std::pair<int64_t, int64_t>> runs;
                for (int64_t row = 0; row < n; row += w) {
                    runs.emplace_back(row, row + w);
                    runs.emplace_back(row + w / 2, row + w);
                    runs.emplace_back(row, row + (w + 1) / 2);
                    if (row + w < n)
                        runs.emplace_back(row + w / 2, row + w + (w + 1) / 2);
                }
                struct Visits {
                    int32_t stride;
                    const double* pixel;
                    std::vector<double> values; // the pixel's values when it was found
                    bool allRepeats;
                };
                for (const auto& run : runs) {
                    const double* pixel = image->FindUnwrittenRun(run.first, run.second);
                    if (!pixel) {
                        ++notFound;
                        continue;
                    }
                    ++found;
                    const int32_t stride =
                        (rgb ? 3 : 4) + image->GetInkChannelMap()->GetSpotCount();
                    Visits visits{stride, pixel, std::vector<double>(pixel, pixel + stride), true};
                    image->VisitColorValues(
                        run.first, run.second,
                        [](void* context, const double* values, int32_t, bool repeated, int64_t) {
                            Visits& v = *static_cast<Visits*>(context);
                            if (!repeated || std::memcmp(values, v.values.data(),
                                                         sizeof(double) * size_t(v.stride)) != 0)
                                v.allRepeats = false;
                        },
                        &visits);
                    EXPECT_TRUE(visits.allRepeats) << "run " << run.first << " to " << run.second;
                }
            }
        }
    }
    GprRenderedImage::SetBandValueBudget(0);
    EXPECT_GT(found, 1000);
    EXPECT_GT(notFound, 1000);
}

// Reads whose pixels none of them written are their initial pixel's bytes at once (kept for the
// reads after them in the same run), the bands found by their runs of pixel indices and paper
// filled in vector stores, give the bytes of the same reads visiting the pixels' runs, the bands
// found by rows and columns and paper filled by the C library: every kind of channels and one
// channel, reads of a row, of a piece across rows and of single bytes, in bands of the default
// budget, of tens of rows and of pieces of a row, over RGB and CMYK backgrounds of their own.
TEST_F(GprRenderedImageByteStreamFileTest, UnwrittenRunsAtOnceGiveTheBytesOfTheirRuns) {
    struct Case {
        const char* file;
        bool rgb;
        int32_t kind;
        int32_t channel;
        int32_t piece; // bytes per read; 0: a row
        int64_t budget;
    };
    const Case cases[] = {
        {"features_rgb.pdf", true, GprRenderedImageColorStream::kAllChannels, -1, 0, 0},
        {"features_rgb.pdf", false, GprRenderedImageColorStream::kProcessChannels, -1, 997, 120000},
        {"features_cmyk.pdf", false, GprRenderedImageColorStream::kAllChannels, -1, 333, 0},
        {"features_cmyk.pdf", true, GprRenderedImageColorStream::kProcessChannels, 1, 0, 90000},
        {"small.pdf", false, GprRenderedImageColorStream::kAllChannels, -1, 5, 7},
        {"small.pdf", false, GprRenderedImageColorStream::kSpotChannels, -1, 0, 0},
        {"small.pdf", true, GprRenderedImageColorStream::kProcessChannels, -1, 1, 13},
    };
    const auto ways = [](bool on) {
        GprRenderedImageColorStream::SetUnwrittenRunsAtOnce(on);
        GprRenderedImage::SetBandSpanLookup(on);
        GprRepeatedPixelBytes::SetWideFill(on);
    };
    int64_t pages = 0;
    for (const Case& c : cases) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(c.file)));
        for (const auto& entry : ReadPages(doc, c.file)) {
            SCOPED_TRACE(entry.first + " page " + std::to_string(entry.second + 1) +
                         (c.rgb ? " RGB" : " CMYK") + " kind " + std::to_string(c.kind) +
                         " channel " + std::to_string(c.channel) + " piece " +
                         std::to_string(c.piece) + " budget " + std::to_string(c.budget));
            const GSharedObject<GOPage> page = doc.GetPage(entry.second);
            renderfixtures::SelectAll(*page);
            GprRenderedImage::SetBandValueBudget(c.budget);
            const auto read = [&](bool on) {
                ways(on);
                const std::unique_ptr<GprRenderedImage> image = TintedImage(*page, c.rgb);
                GprRenderedImageColorStream stream(image.get(), c.kind, c.channel);
                const int32_t piece =
                    c.piece > 0 ? c.piece : int32_t(image->GetWidth()) * stream.GetBytesPerPixel();
                std::vector<uint8_t> bytes = ReadAll(stream, std::max(piece, 1));
                ways(true);
                return bytes;
            };
            const std::vector<uint8_t> visited = read(false);
            const std::vector<uint8_t> atOnce = read(true);
            EXPECT_TRUE(atOnce == visited);
            // Spot channels of a page without spot inks deliver nothing.
            pages += atOnce.empty() ? 0 : 1;
        }
    }
    GprRenderedImage::SetBandValueBudget(0);
    EXPECT_GT(pages, 50);
}

// Reads of whole pixels within an unwritten run, nothing left over, written straight into the
// buffer give the bytes of the same reads taking every step: reads of a row, of 4096 bytes, of 7
// and of 1 byte each, and reads changing their size from one to the next (a read that leaves bytes
// over, the read of those bytes and of a row after it), then the same after a rewind and on a
// copy made midway; every kind of channels and one channel (spot inks on a page set in a margin of
// paper among them), white paper (one byte throughout), tinted paper and paper whose channels give
// one byte but the last, in bands of the default budget and of tens of rows.
TEST_F(GprRenderedImageByteStreamFileTest, StraightPaperReadsGiveTheBytesOfEveryStep) {
    struct Case {
        const char* file;
        bool rgb;
        bool white;
        int32_t kind;
        int32_t channel;
        int64_t budget;
        // The paper's values, when given, instead of white or the tint.
        std::vector<double> paper = {};
        // Points of paper around the media box (white or given paper only).
        double margin = 0;
    };
    const Case cases[] = {
        {"features_rgb.pdf", true, true, GprRenderedImageColorStream::kProcessChannels, -1, 0},
        {"features_rgb.pdf", false, false, GprRenderedImageColorStream::kAllChannels, -1, 90000},
        {"features_cmyk.pdf", false, true, GprRenderedImageColorStream::kAllChannels, -1, 0},
        {"features_cmyk.pdf", true, false, GprRenderedImageColorStream::kProcessChannels, 2, 0},
        {"small.pdf", true, false, GprRenderedImageColorStream::kAllChannels, -1, 7},
        {"small.pdf", false, true, GprRenderedImageColorStream::kProcessChannels, -1, 0},
        {"small.pdf", false, true, GprRenderedImageColorStream::kSpotChannels, -1, 0, {}, 20},
        {"small.pdf", false, true, GprRenderedImageColorStream::kSpotChannels, 1, 0, {}, 20},
        {"small.pdf",
         false,
         false,
         GprRenderedImageColorStream::kAllChannels,
         -1,
         0,
         {0.0, 0.0, 0.0, 0.2}},
        {"features_rgb.pdf",
         true,
         false,
         GprRenderedImageColorStream::kProcessChannels,
         -1,
         0,
         {1.0, 1.0, 0.8}},
    };
    GOObjectFactory* factory = GOObjectFactory::Instance();
    int64_t pages = 0;
    for (const Case& c : cases) {
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path(c.file)));
        std::vector<std::pair<std::string, int32_t>> entries = ReadPages(doc, c.file);
        if (entries.size() > 3)
            entries.resize(3);
        for (const auto& entry : entries) {
            SCOPED_TRACE(entry.first + " page " + std::to_string(entry.second + 1) +
                         (c.rgb ? " RGB" : " CMYK") + (c.white ? " white" : " tinted") + " kind " +
                         std::to_string(c.kind) + " channel " + std::to_string(c.channel) +
                         " budget " + std::to_string(c.budget));
            const GSharedObject<GOPage> page = doc.GetPage(entry.second);
            renderfixtures::SelectAll(*page);
            GprRenderedImage::SetBandValueBudget(c.budget);
            GRectBase<double> box = MediaBoxOf(*page);
            box.mX0 -= c.margin;
            box.mY0 -= c.margin;
            box.mX1 += c.margin;
            box.mY1 += c.margin;
            const auto makeImage = [&]() {
                if (!c.paper.empty()) {
                    GprRenderedImage::GuardHolder none;
                    const GOColorSpec paper(
                        c.rgb ? factory->GetDeviceRGBSpace() : factory->GetDeviceCMYKSpace(),
                        std::make_unique<GOColorNValue>(
                            GTable<double>(c.paper.data(), int32_t(c.paper.size()))));
                    return std::make_unique<GprRenderedImage>(
                        page.Get(), box, GprResolutionSettings(72.0), paper, 1, nullptr, none);
                }
                if (!c.white)
                    return TintedImage(*page, c.rgb);
                GprRenderedImage::GuardHolder none;
                const GOColorSpec white = c.rgb ? GOColorSpec(factory->GetDeviceRGBSpace(),
                                                              std::make_unique<GOColorNValue>(
                                                                  GTable<double>({1.0, 1.0, 1.0})))
                                                : GOColorSpec(factory->GetDeviceCMYKSpace(),
                                                              std::make_unique<GOColorNValue>(4));
                return std::make_unique<GprRenderedImage>(
                    page.Get(), box, GprResolutionSettings(72.0), white, 1, nullptr, none);
            };
            // piece 0: a row a read; negative: reads changing their size from one to the next.
            const auto read = [&](bool on, int32_t piece) {
                GprRenderedImageColorStream::SetStraightPaperReads(on);
                const std::unique_ptr<GprRenderedImage> image = makeImage();
                GprRenderedImageColorStream stream(image.get(), c.kind, c.channel);
                const int32_t row = int32_t(image->GetWidth()) * stream.GetBytesPerPixel();
                std::vector<uint8_t> bytes;
                if (piece >= 0) {
                    bytes = ReadAll(stream, piece > 0 ? piece : std::max(row, 1));
                } else {
                    const int32_t sizes[] = {row, 7, row, 1, 4096, row, row, 3 * row + 1, row};
                    GBuffer buffer;
                    std::unique_ptr<GInStream> copy;
                    for (size_t i = 0; stream.Read(buffer, std::max(sizes[i % 9], 1)) > 0; ++i) {
                        const uint8_t* from = reinterpret_cast<const uint8_t*>(buffer.Data());
                        bytes.insert(bytes.end(), from, from + buffer.Length());
                        if (i == 40)
                            copy.reset(stream.Clone());
                    }
                    stream.Rewind();
                    EXPECT_TRUE(ReadAll(stream, std::max(row, 1)) == bytes);
                    if (copy) {
                        const std::vector<uint8_t> rest = ReadAll(*copy, 4096);
                        EXPECT_TRUE(rest.size() <= bytes.size() &&
                                    std::equal(rest.begin(), rest.end(),
                                               bytes.end() - std::ptrdiff_t(rest.size())));
                    }
                }
                GprRenderedImageColorStream::SetStraightPaperReads(true);
                return bytes;
            };
            const bool small = std::string(c.file) == "small.pdf";
            std::vector<int32_t> pieces = {0, 4096, 7, -1};
            if (small)
                pieces.push_back(1);
            for (const int32_t piece : pieces) {
                SCOPED_TRACE("piece " + std::to_string(piece));
                const std::vector<uint8_t> steps = read(false, piece);
                const std::vector<uint8_t> straight = read(true, piece);
                EXPECT_TRUE(straight == steps);
                pages += straight.empty() ? 0 : 1;
            }
        }
    }
    GprRenderedImage::SetBandValueBudget(0);
    EXPECT_GT(pages, 60);
}

TEST_F(GprRenderedImageByteStreamFileTest, AlphaKinds) {
    const std::unique_ptr<GprRenderedImage> image = CMYKImage(2);
    const std::pair<int32_t, int> cases[] = {
        {GprRenderedImageAlphaStream::kAlpha, 64},
        {GprRenderedImageAlphaStream::kShape, 128},
        {GprRenderedImageAlphaStream::kOpacity, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        FixedAlphaStream stream(image.get(), c.first, 0.5, 0.5);
        const std::vector<uint8_t> bytes = ReadAll(stream, 4);
        EXPECT_EQ(bytes, std::vector<uint8_t>(6, uint8_t(c.second)));
    }
    // The rendered alpha of a page flattened onto paper is opaque everywhere.
    GprRenderedImageAlphaStream rendered(image.get(), GprRenderedImageAlphaStream::kAlpha);
    EXPECT_EQ(ReadAll(rendered, 100), std::vector<uint8_t>(6, 255));
}

// Magnified images share one row's values among the device rows inside a sample row, over and
// under a spot rectangle and another image, and in a Separation space: read over tinted paper
// in CMYK, in one band and in two, with a colour stream and a spot stream read in part, the
// alpha read flattening the band's planes, then the rest, the bytes with the flattened row
// copies, the kept runs of shared rows, the copied opaque runs (their shape and opacity kept in
// opaque spans) and the unit weights are those of rows flattened in place, every run converted
// and composited on its own.
TEST(GprRenderedImageByteStreamSharedRowsTest, SharedRowsGiveTheBytesOfRowsFlattenedInPlace) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/graphics/render/make_shared_row_fixtures.py", folder));
    const renderfixtures::GathererScope gatherer;
    GODocument doc(pikepdffixtures::PathOf(folder->Path("shared_rows.pdf")));
    const auto switches = [](bool on) {
        GprRenderedImage::SetRowCopiesOnRead(on);
        GprRenderedImageColorStream::SetKeptSharedRuns(on);
        GprRenderedImageColorStream::SetFusedRowBytes(on);
        GprRaster::SetOpaqueRunCopies(on);
        GprRaster::SetOpaqueSpans(on);
        // Spans in the small rasters of the 72 dpi pages too.
        GprRaster::SetOpaqueSpanMinimum(0);
        GprDirectImageRows::SetUnitWeightCopies(on);
    };
    // The colour bytes, the spot bytes and the alpha bytes, and how many runs were named as
    // sharing their values before the reads.
    const auto read = [&](GOPage& page, const GprResolutionSettings& settings,
                          std::vector<uint8_t> bytes[3], int64_t& shared) {
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(
            &page, MediaBoxOf(page), settings,
            GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                        std::make_unique<GOColorNValue>(GTable<double>({0.1, 0.0, 0.3, 0.05}))),
            1, nullptr, none);
        shared = 0;
        image.VisitColorValues(
            0, image.GetPixelCount(),
            [](void* context, const double*, int32_t, bool, int64_t source) {
                *static_cast<int64_t*>(context) += source >= 0 ? 1 : 0;
            },
            &shared);
        GprRenderedImageColorStream colour(&image, GprRenderedImageColorStream::kAllChannels, -1);
        GprRenderedImageColorStream spots(&image, GprRenderedImageColorStream::kSpotChannels, -1);
        GprRenderedImageAlphaStream alpha(&image, GprRenderedImageAlphaStream::kAlpha);
        GBuffer buffer;
        const auto take = [&](GInStream& stream, int32_t piece, std::vector<uint8_t>& out,
                              size_t until) {
            while (out.size() < until && stream.Read(buffer, piece) > 0)
                out.insert(out.end(), buffer.Data(), buffer.Data() + buffer.Length());
        };
        const size_t pixels = size_t(image.GetPixelCount());
        take(colour, 1501, bytes[0], pixels * size_t(colour.GetBytesPerPixel()) / 2);
        take(spots, 211, bytes[1], pixels * size_t(spots.GetBytesPerPixel()) / 3);
        take(alpha, 65536, bytes[2], SIZE_MAX);
        take(colour, 1501, bytes[0], SIZE_MAX);
        take(spots, 211, bytes[1], SIZE_MAX);
    };
    // 72 dpi in one band; 2,600 x 2,100 pixels of five channels in two.
    const GprResolutionSettings sizes[] = {GprResolutionSettings(72.0),
                                           GprResolutionSettings(2600, 2100)};
    for (int32_t p = 0; p < doc.GetPageCount(); ++p) {
        const GSharedObject<GOPage> page = doc.GetPage(p);
        renderfixtures::SelectAll(*page);
        for (const GprResolutionSettings& size : sizes) {
            SCOPED_TRACE("page " + std::to_string(p + 1) +
                         (size.HasFixedSize() ? " in two bands" : " in one band"));
            std::vector<uint8_t> inPlace[3];
            std::vector<uint8_t> copies[3];
            int64_t shared = 0;
            switches(false);
            read(*page, size, inPlace, shared);
            switches(true);
            read(*page, size, copies, shared);
            EXPECT_GT(shared, 0);
            ASSERT_FALSE(inPlace[1].empty());
            for (int32_t k = 0; k < 3; ++k)
                EXPECT_TRUE(inPlace[k] == copies[k]) << "stream " << k;
        }
    }
    switches(true);
    GprRaster::SetOpaqueSpanMinimum(int64_t(1) << 20);
}

} // namespace gprrenderedimagebytestreamtest
