#include "core/streams/GBitReader.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

GBuffer BitReaderBytes(const std::vector<uint8_t>& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

TEST(GBitReaderTest, ReadsMostSignificantBitFirst) {
    struct Read {
        int32_t bits;
        bool ok;
        uint32_t value;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"nibbles then end", {0xC3}, {{4, true, 12}, {4, true, 3}, {1, false, 0}}},
        {"across a byte", {0xAB, 0xCD}, {{12, true, 0xABC}, {4, true, 0xD}}},
        {"zero bits", {}, {{0, true, 0}, {1, false, 0}}},
        {"32 bits", {0xDE, 0xAD, 0xBE, 0xEF, 0x80}, {{32, true, 0xDEADBEEF}, {1, true, 1}}},
        {"odd widths",
         {0b10110011, 0b10001111},
         {{3, true, 0b101}, {7, true, 0b1001110}, {6, true, 0b1111}}},
        // The bits read before the data ended stay in the upper positions.
        {"short at the end", {0xFF}, {{3, true, 7}, {8, false, 0b11111000}}},
        {"empty", {}, {{8, false, 0}, {8, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer data = BitReaderBytes(c.data);
        GMemoryInStream stream(data);
        GBitReader reader(stream);
        for (size_t i = 0; i < c.reads.size(); ++i) {
            SCOPED_TRACE(i);
            uint32_t value = 0x12345678;
            EXPECT_EQ(reader.ReadBits(c.reads[i].bits, value), c.reads[i].ok);
            EXPECT_EQ(value, c.reads[i].value);
        }
    }
}

TEST(GBitReaderTest, ResetSkipsToTheNextByte) {
    const GBuffer data = BitReaderBytes({0xF0, 0x5A});
    GMemoryInStream stream(data);
    GBitReader reader(stream);
    uint32_t value = 0;
    ASSERT_TRUE(reader.ReadBits(2, value));
    reader.Reset();
    ASSERT_TRUE(reader.ReadBits(8, value));
    EXPECT_EQ(value, 0x5Au);
    reader.Reset();
    EXPECT_FALSE(reader.ReadBits(1, value));
}

// A block boundary of the underlying reads falls inside a value.
TEST(GBitReaderTest, ReadsAcrossBlocks) {
    std::string data(size_t(GBitReader::kBlockSize) + 3, '\0');
    data[data.size() - 4] = '\x01';
    data[data.size() - 3] = '\x80';
    const GBuffer bytes(data.data(), static_cast<int32_t>(data.size()));
    GMemoryInStream stream(bytes);
    GBitReader reader(stream);
    uint32_t value = 0;
    for (int32_t i = 0; i < GBitReader::kBlockSize - 1; ++i)
        ASSERT_TRUE(reader.ReadBits(8, value));
    ASSERT_TRUE(reader.ReadBits(16, value));
    EXPECT_EQ(value, 0x0180u);
    ASSERT_TRUE(reader.ReadBits(16, value));
    EXPECT_FALSE(reader.ReadBits(1, value));
}

TEST(GBitReaderTest, RefusesWidthsBeyond32Bits) {
    const GBuffer data = BitReaderBytes({1, 2, 3, 4, 5});
    GMemoryInStream stream(data);
    GBitReader reader(stream);
    uint32_t value = 0;
    for (const int32_t bits : {33, -1}) {
        SCOPED_TRACE(bits);
        try {
            reader.ReadBits(bits, value);
            ADD_FAILURE() << "no exception";
        } catch (const GSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 40017);
        }
    }
}

} // namespace
