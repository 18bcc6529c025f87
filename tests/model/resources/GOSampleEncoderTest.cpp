#include "model/resources/GOSampleEncoder.h"
#include "model/GOException.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/model/GOFactoryFixture.h"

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

} // namespace
