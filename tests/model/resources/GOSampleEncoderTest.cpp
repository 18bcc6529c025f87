#include "model/resources/GOSampleEncoder.h"
#include "model/GOException.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/model/GOFactoryFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using GOSampleEncoderTest = GOFactoryFixture;

std::vector<int> Bytes(const GBuffer& buffer) {
    std::vector<int> bytes;
    for (int32_t i = 0; i < buffer.Length(); ++i)
        bytes.push_back(static_cast<uint8_t>(buffer.Data()[i]));
    return bytes;
}

TEST_F(GOSampleEncoderTest, EncodesComponentsIntoWholeBytesPerSample) {
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        int32_t bits;
        std::vector<double> components;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"rgb 8", [&] { return Factory().GetDeviceRGBSpace(); }, 8, {1.0, 0.5, 0.0}, {255, 128, 0}},
        {"rgb 16",
         [&] { return Factory().GetDeviceRGBSpace(); },
         16,
         {1.0, 0.5, 0.0},
         {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}},
        {"rgb 8 out of range",
         [&] { return Factory().GetDeviceRGBSpace(); },
         8,
         {1.2, -0.1, 0.0},
         {255, 0, 0}},
        {"rgb 16 out of range",
         [&] { return Factory().GetDeviceRGBSpace(); },
         16,
         {1.2, -0.1, 0.0},
         {0xFF, 0xFF, 0, 0, 0, 0}},
        // Below 8 bits each sample still takes a byte; an overflow is written as 255.
        {"gray 4", [&] { return Factory().GetDeviceGraySpace(); }, 4, {1.0}, {15}},
        {"gray 4 overflow", [&] { return Factory().GetDeviceGraySpace(); }, 4, {2.0}, {255}},
        {"gray 1", [&] { return Factory().GetDeviceGraySpace(); }, 1, {0.6}, {1}},
        {"cmyk 2",
         [&] { return Factory().GetDeviceCMYKSpace(); },
         2,
         {0, 0.34, 0.67, 1},
         {0, 1, 2, 3}},
        {"gray 32",
         [&] { return Factory().GetDeviceGraySpace(); },
         32,
         {0.5},
         {0x80, 0x00, 0x00, 0x00}},
        {"pattern has one component", [&] { return Factory().GetPatternSpace(); }, 8, {0.5}, {128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOSampleEncoder encoder(*c.space(), c.bits);
        const GTable<double> components(c.components.data(), int32_t(c.components.size()));
        EXPECT_EQ(Bytes(encoder.Encode(components)), c.bytes);
        // A copy keeps the ranges and encodes alike.
        GOSampleEncoder copy(encoder);
        EXPECT_EQ(Bytes(copy.Encode(components)), c.bytes);
    }
}

TEST_F(GOSampleEncoderTest, MaximumSampleFollowsTheBitCount) {
    const int32_t bits[] = {1, 2, 4, 8, 16};
    const int32_t maxima[] = {1, 3, 15, 255, 65535};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(bits[i]);
        EXPECT_EQ(GOSampleEncoder(*Factory().GetDeviceGraySpace(), bits[i]).GetMaxSampleValue(),
                  maxima[i]);
    }
    for (int32_t invalid : {0, -8, 33}) {
        SCOPED_TRACE(invalid);
        try {
            GOSampleEncoder(*Factory().GetDeviceGraySpace(), invalid);
            ADD_FAILURE() << "an encoder of " << invalid << " bits was made";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1116017);
        }
    }
}

// Ranges other than the unit range scale into the samples; one of no width writes the minimum
// instead of dividing by zero.
TEST_F(GOSampleEncoderTest, OwnRangesScaleTheSamples) {
    GOSampleEncoder encoder(*Factory().GetPatternSpace(), 8);
    // The ranges add to the one the pattern space gave.
    encoder.SetRanges(GTable<double>{-128.0, 127.0, 5.0, 5.0});
    EXPECT_EQ(Bytes(encoder.Encode(GTable<double>{0.5, 0.0, 7.0})),
              (std::vector<int>{128, 128, 0}));
}

// The samples of the pixels packed as the per-pixel path gives them: Encode per pixel, below 8
// bits each sample's bits most significant first and every row padded with zero bits.
std::vector<int> PackedPixelByPixel(GOSampleEncoder& encoder, const std::vector<double>& values,
                                    int32_t components, int32_t bits, int32_t width) {
    std::vector<int> bytes;
    int32_t held = 0;
    int accumulated = 0;
    const int32_t pixels = int32_t(values.size()) / components;
    for (int32_t p = 0; p < pixels; ++p) {
        const GTable<double> pixel(values.data() + p * components, components);
        const std::vector<int> encoded = Bytes(encoder.Encode(pixel));
        if (bits >= 8) {
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
            continue;
        }
        for (int32_t c = 0; c < components; ++c) {
            const int sample = encoded[size_t(c)] & ((1 << bits) - 1);
            for (int32_t b = bits - 1; b >= 0; --b) {
                accumulated = (accumulated << 1) | ((sample >> b) & 1);
                if (++held == 8) {
                    bytes.push_back(accumulated);
                    accumulated = 0;
                    held = 0;
                }
            }
        }
        if ((p + 1) % width == 0 && held > 0) {
            bytes.push_back(accumulated << (8 - held));
            accumulated = 0;
            held = 0;
        }
    }
    return bytes;
}

// The batch path packs what the per-pixel path does, at every depth, over odd widths whose rows
// end inside a byte, with values out of range, on the range ends and NaN, in one call and in
// calls of a few pixels that go on from each other's bit position and column; bytes after the
// packed samples are left alone and stale bits after the position are overwritten.
TEST_F(GOSampleEncoderTest, BatchPackingMatchesPixelByPixel) {
    struct Case {
        int32_t bits;
        bool rgb;
        int32_t width;
        // Unit ranges added to the space's: more components than a gathered chunk holds.
        int32_t extra = 0;
    };
    const Case cases[] = {{1, false, 13}, {1, true, 5},       {2, false, 7},     {2, true, 3},
                          {4, false, 9},  {4, true, 1},       {8, false, 7},     {8, true, 5},
                          {16, false, 3}, {16, true, 7},      {3, true, 5},      {12, false, 5},
                          {32, true, 3},  {2, false, 3, 299}, {8, false, 3, 299}};
    const int32_t rows = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + (c.rgb ? " bits rgb, width " : " bits gray, width ") +
                     std::to_string(c.width) + ", " + std::to_string(c.extra) + " more");
        GOColorSpaceResource* space =
            c.rgb ? Factory().GetDeviceRGBSpace() : Factory().GetDeviceGraySpace();
        const int32_t components = (c.rgb ? 3 : 1) + c.extra;
        GOSampleEncoder encoder(*space, c.bits);
        for (int32_t e = 0; e < c.extra; ++e)
            encoder.SetRanges(GTable<double>{0.0, 1.0});
        std::vector<double> values;
        uint32_t state = 7;
        const double fixed[] = {0.0, 1.0, -0.3, 1.7, std::nan(""), 0.5};
        for (int32_t i = 0; i < c.width * rows * components; ++i) {
            state = state * 1103515245u + 12345u;
            values.push_back(i < 6 ? fixed[i] : -0.1 + 1.2 * double(state >> 8) / double(1 << 24));
        }
        const std::vector<int> expected =
            PackedPixelByPixel(encoder, values, components, c.bits, c.width);
        const int32_t pixels = c.width * rows;
        for (int32_t step : {pixels, 1, 2, 5}) {
            SCOPED_TRACE("pixels per call " + std::to_string(step));
            std::vector<unsigned char> out(expected.size() + 8, 0xA5);
            int64_t position = 0;
            int32_t column = 0;
            for (int32_t p = 0; p < pixels; p += step) {
                const int32_t n = std::min(step, pixels - p);
                // Stale bits after the position, as a reused buffer holds them.
                if (position % 8 != 0)
                    out[size_t(position / 8)] |= static_cast<unsigned char>(0xFF >> (position % 8));
                position =
                    encoder.EncodePixels(values.data() + p * components, n, components, out.data(),
                                         position, c.bits < 8 ? c.width : 0, column);
            }
            EXPECT_EQ(position, int64_t(expected.size()) * 8);
            EXPECT_EQ(column, 0);
            const std::vector<int> got(out.begin(), out.begin() + int64_t(expected.size()));
            EXPECT_EQ(got, expected);
            EXPECT_EQ(out[expected.size()], 0xA5);
        }
    }
}

// Values beyond the encoder's ranges in each run are skipped: a stride of four over three
// ranges packs the first three of every four.
TEST_F(GOSampleEncoderTest, BatchPackingSkipsValuesBeyondTheRanges) {
    GOSampleEncoder encoder(*Factory().GetDeviceRGBSpace(), 8);
    const double values[] = {1.0, 0.5, 0.0, 0.25, 0.0, 1.0, 0.5, 0.75};
    unsigned char out[6] = {};
    int32_t column = 0;
    EXPECT_EQ(encoder.EncodePixels(values, 2, 4, out, 0, 0, column), 48);
    EXPECT_EQ(std::vector<int>(out, out + 6), (std::vector<int>{255, 128, 0, 0, 255, 128}));
}

} // namespace
