#include "pdf/filters/GBitCompressor.h"

#include "core/streams/GException.h"
#include "pdf/filters/GBitExpander.h"
#include "pdf/filters/GImageBitExpander.h"
#include "tests/pdf/filters/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using filtertest::NewSource;
using filtertest::ReadAll;

TEST(GBitCompressorTest, PacksGroupsMostSignificantFirst) {
    struct Case {
        int bits, rowSamples;
        std::string samples, expected;
    };
    const Case cases[] = {
        {4, 0, std::string("\x01\x02\x03", 3), std::string("\x12\x30", 2)},
        {1, 0, std::string("\x01\x00\x01\x01\x00\x00\x00\x01\x01", 9), "\xB1\x80"},
        // Only the sample's own bits count.
        {2, 0, std::string("\x07\x06\x05\x04", 4), "\xE4"},
        {8, 0, "\x07\x06", "\x07\x06"},
        // Rows of 3 one-bit samples each end on a byte boundary.
        {1, 3, std::string("\x01\x01\x01\x01\x00\x01", 6), "\xE0\xA0"},
        {4, 3, std::string("\x01\x02\x03\x04\x05\x06", 6), std::string("\x12\x30\x45\x60", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << c.bits << " row " << c.rowSamples);
        GBitCompressor compressor(NewSource(c.samples), c.bits, c.rowSamples);
        EXPECT_EQ(ReadAll(compressor), c.expected);
        compressor.Rewind();
        EXPECT_EQ(ReadAll(compressor, 1), c.expected);
    }
}

TEST(GBitCompressorTest, RefusesOtherBitDepths) {
    for (const int bits : {0, 3, 16}) {
        try {
            GBitCompressor compressor(NewSource("x"), bits);
            ADD_FAILURE() << bits;
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), 2452);
        }
    }
}

// Every packed image survives unpacking by rows and packing again, except that padding bits
// come back as zero.
TEST(GBitCompressorTest, RoundTripsThroughTheImageBitExpander) {
    for (const int bits : {1, 2, 4}) {
        for (const int width : {1, 3, 7, 8, 13}) {
            for (const int components : {1, 3}) {
                SCOPED_TRACE(testing::Message()
                             << "bits " << bits << " width " << width << " comps " << components);
                const int rowBits = width * components * bits;
                const int rowBytes = (rowBits + 7) / 8;
                const int height = 5;
                std::string packed = filtertest::SampleData(size_t(rowBytes * height), bits);
                std::string expected = packed;
                const int spare = rowBytes * 8 - rowBits;
                for (int r = 0; r < height; ++r)
                    expected[size_t(r * rowBytes + rowBytes - 1)] &=
                        static_cast<char>(0xFF << spare);
                auto* unpacked =
                    new GImageBitExpander(NewSource(packed), width, height, components, bits);
                GBitCompressor compressor(unpacked, bits, width * components);
                EXPECT_TRUE(filtertest::SameBytes(ReadAll(compressor, 7), expected));
                GImageBitExpander check(NewSource(packed), width, height, components, bits);
                EXPECT_EQ(ReadAll(check).size(), size_t(width * components * height));
            }
        }
    }
}

// Every read, of whatever size, gives the next samples: rows unpacked most significant bits
// first, each row's padding bits dropped. Reads smaller than a row take their samples from the
// rest of the row read before; a clone and a rewind in the middle of a row go on from there.
TEST(GBitCompressorTest, ImageBitExpanderGivesTheSamplesInReadsOfAnySize) {
    for (const int bits : {1, 2, 4}) {
        for (const int width : {1, 3, 13, 40}) {
            for (const int components : {1, 3}) {
                const int rowSamples = width * components;
                const int rowBytes = (rowSamples * bits + 7) / 8;
                const int height = 4;
                const std::string packed =
                    filtertest::SampleData(size_t(rowBytes * height), uint32_t(bits + width));
                std::string expected;
                for (int r = 0; r < height; ++r) {
                    for (int i = 0; i < rowSamples; ++i) {
                        const int bit = i * bits;
                        const auto byte =
                            static_cast<unsigned char>(packed[size_t(r * rowBytes + bit / 8)]);
                        const int shift = 8 - bits - bit % 8;
                        expected.push_back(static_cast<char>((byte >> shift) & ((1 << bits) - 1)));
                    }
                }
                for (const int request : {1, 2, 5, rowSamples - 1, rowSamples, rowSamples + 1,
                                          3 * rowSamples + 2, 65536}) {
                    if (request <= 0)
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << "bits " << bits << " width " << width << " comps " << components
                                 << " request " << request);
                    GImageBitExpander expander(NewSource(packed), width, height, components, bits);
                    EXPECT_EQ(ReadAll(expander, request), expected);
                    // A clone and a rewind after two reads that may end inside a row.
                    expander.Rewind();
                    GBuffer first;
                    int32_t got = 0;
                    for (int read = 0; read < 2 && got < int32_t(expected.size()); ++read) {
                        const int32_t n = expander.Read(first, request);
                        ASSERT_GT(n, 0);
                        EXPECT_EQ(std::string(first.Data(), size_t(n)),
                                  expected.substr(size_t(got), size_t(n)));
                        got += n;
                    }
                    const std::unique_ptr<GInStream> clone(expander.Clone());
                    ASSERT_TRUE(clone);
                    const std::string rest = expected.substr(size_t(got));
                    EXPECT_EQ(ReadAll(*clone, request), rest);
                    EXPECT_EQ(ReadAll(expander, 7), rest);
                    expander.Rewind();
                    EXPECT_EQ(ReadAll(expander, request), expected);
                }
            }
        }
    }
}

} // namespace
