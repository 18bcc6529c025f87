// The sink at the end of an image filter chain: packing below 8 bits with row padding, whole
// big-endian bytes from 8 bits up, reads of any size, rewinding and cloning mid-way. Expected
// bytes are worked out by hand from the packing rules (sample = trunc(v × max + 0.5)).
#include "model/resources/GOImageFilterSink.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/resources/ImageFilterStandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagefiltersinktest {

namespace {

using imagefilterstandins::ValuesFilter;
using GOImageFilterSinkTest = GOFactoryFixture;

std::vector<int> BytesOf(const GBuffer& buffer) {
    std::vector<int> bytes;
    for (int32_t i = 0; i < buffer.Length(); ++i)
        bytes.push_back(static_cast<uint8_t>(buffer.Data()[i]));
    return bytes;
}

// Everything the sink gives, read chunk bytes at a time.
std::vector<int> Drain(GInStream& sink, int32_t chunk) {
    std::vector<int> all;
    GBuffer part;
    while (sink.Read(part, chunk) > 0) {
        const std::vector<int> bytes = BytesOf(part);
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
}

// Sample s of a depth as the value that encodes to it.
std::vector<double> Samples(std::initializer_list<int> samples, int32_t bits) {
    std::vector<double> values;
    const double maximum = double((int64_t(1) << bits) - 1);
    for (int s : samples)
        values.push_back(s / maximum);
    return values;
}

int32_t ModelErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST_F(GOImageFilterSinkTest, PacksSamplesAsStoredImageData) {
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        int32_t width, height, components, bits;
        std::vector<double> values;
        std::vector<int> bytes;
    };
    const auto gray = [&] { return Factory().GetDeviceGraySpace(); };
    const auto rgb = [&] { return Factory().GetDeviceRGBSpace(); };
    const Case cases[] = {
        // 3 bits of a row and five zero bits of padding.
        {"1 bit, 3 wide", gray, 3, 2, 1, 1, {1, 0, 1, 0, 1, 1}, {0xA0, 0x60}},
        // 2.0 is beyond the top of the range: stored as the maximum, 3.
        {"2 bits, overflow", gray, 4, 1, 1, 2, {2.0, 0, 1.0 / 3, 2.0 / 3}, {0xC6}},
        {"2 bits, negative", gray, 2, 1, 1, 2, {-1.0, 1.0}, {0x30}},
        // 12 bits a pixel, 36 a row and 4 bits of padding.
        {"4 bits, rgb",
         rgb,
         3,
         2,
         3,
         4,
         Samples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2}, 4),
         {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF, 0x01, 0x20}},
        {"8 bits, rgb",
         rgb,
         1,
         2,
         3,
         8,
         Samples({0, 128, 255, 1, 2, 3}, 8),
         {0, 128, 255, 1, 2, 3}},
        // Big-endian, and a 1-pixel row of 16-bit samples gets no padding.
        {"16 bits, rgb",
         rgb,
         1,
         2,
         3,
         16,
         {1.0, 0.5, 0.0, 0.0, 0.0, 1.0},
         {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF}},
        {"32 bits, gray", gray, 1, 1, 1, 32, {0.5}, {0x80, 0x00, 0x00, 0x00}},
        // A colour-key mask value after the gray component is stored from [0, 1].
        {"gray and mask", gray, 2, 1, 2, 8, {0.0, 1.0, 1.0, 0.0}, {0, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOImageFilterSink sink(std::make_unique<ValuesFilter>(c.space(), c.width, c.height,
                                                              c.components, c.bits, c.values));
        EXPECT_EQ(Drain(sink, 4096), c.bytes);
        GBuffer after("x");
        EXPECT_EQ(sink.Read(after, 10), -1);
        EXPECT_TRUE(after.IsEmpty());
    }
}

TEST_F(GOImageFilterSinkTest, ReadsOfAnySizeGiveTheSameBytes) {
    const std::vector<double> values =
        Samples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2}, 4);
    GOImageFilterSink whole(
        std::make_unique<ValuesFilter>(Factory().GetDeviceRGBSpace(), 3, 2, 3, 4, values));
    const std::vector<int> expected = Drain(whole, 1 << 20);
    ASSERT_EQ(expected.size(), 10u);
    for (int32_t chunk : {1, 2, 3, 7}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        GOImageFilterSink sink(
            std::make_unique<ValuesFilter>(Factory().GetDeviceRGBSpace(), 3, 2, 3, 4, values));
        EXPECT_EQ(Drain(sink, chunk), expected);
    }
    // A stage that hands out one pixel per call still fills every read: a short read is the end.
    GOImageFilterSink trickle(
        std::make_unique<ValuesFilter>(Factory().GetDeviceRGBSpace(), 3, 2, 3, 4, values, 1));
    GBuffer part;
    EXPECT_EQ(trickle.Read(part, 8), 8);
    EXPECT_EQ(trickle.Read(part, 8), 2);
}

TEST_F(GOImageFilterSinkTest, RewindAndCloneStartFromTheirPlace) {
    const std::vector<double> values = Samples({1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 1, 0}, 1);
    GOImageFilterSink sink(
        std::make_unique<ValuesFilter>(Factory().GetDeviceGraySpace(), 3, 4, 1, 1, values));
    const std::vector<int> expected = {0xA0, 0x80, 0xE0, 0x40};
    GBuffer part;
    ASSERT_EQ(sink.Read(part, 1), 1);
    std::unique_ptr<GInStream> clone(sink.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(Drain(*clone, 2), std::vector<int>(expected.begin() + 1, expected.end()));
    ASSERT_EQ(sink.Read(part, 2), 2);
    EXPECT_EQ(BytesOf(part), std::vector<int>({0x80, 0xE0}));
    sink.Rewind();
    EXPECT_EQ(Drain(sink, 100), expected);
}

TEST_F(GOImageFilterSinkTest, RefusesChainsItCannotStore) {
    const auto gray = Factory().GetDeviceGraySpace();
    EXPECT_EQ(ModelErrorOf([&] {
                  GOImageFilterSink sink(
                      std::make_unique<ValuesFilter>(gray, 1, 1, 1, 0, std::vector<double>{0}));
              }),
              1116017);
    EXPECT_EQ(ModelErrorOf([&] {
                  GOImageFilterSink sink(
                      std::make_unique<ValuesFilter>(gray, 1, 1, 1, 33, std::vector<double>{0}));
              }),
              1116017);
    EXPECT_EQ(ModelErrorOf([&] {
                  GOImageFilterSink sink(
                      std::make_unique<ValuesFilter>(gray, 1, 1, 0, 8, std::vector<double>{}));
              }),
              1112009);
    EXPECT_EQ(ModelErrorOf([&] { GOImageFilterSink sink(nullptr); }), 1116020);
}

} // namespace

} // namespace goimagefiltersinktest
