#include "pdf/filters/JBIG2CodeTable.h"

#include "pdf/filters/JBIG2HuffmanEntry.h"
#include "pdf/filters/JBIG2HuffmanReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Bits written as text ("0 0000"), packed most significant bit first, padded with 1 bits.
std::vector<uint8_t> Pack(const std::string& text) {
    std::vector<uint8_t> bytes;
    int count = 0;
    for (char c : text) {
        if (c != '0' && c != '1')
            continue;
        if (count % 8 == 0)
            bytes.push_back(0xFF);
        if (c == '0')
            bytes.back() &= static_cast<uint8_t>(~(0x80 >> (count % 8)));
        ++count;
    }
    return bytes;
}

} // namespace

// A standard table's codes must fill the code space exactly and never be a prefix of each
// other: a mistyped length or a line out of order breaks one of the two.
TEST(JBIG2CodeTableTest, StandardTablesAreCompletePrefixCodes) {
    for (int index = 1; index <= 15; ++index) {
        SCOPED_TRACE(index);
        const JBIG2HuffmanEntry* table = JBIG2CodeTable::Standard(index);
        ASSERT_NE(table, nullptr);
        double kraft = 0;
        std::vector<const JBIG2HuffmanEntry*> entries;
        for (const JBIG2HuffmanEntry* e = table; e->rangeLength != JBIG2HuffmanEntry::kEnd; ++e) {
            kraft += 1.0 / double(uint64_t(1) << e->prefixLength);
            entries.push_back(e);
        }
        EXPECT_EQ(kraft, 1.0);
        for (const JBIG2HuffmanEntry* a : entries) {
            for (const JBIG2HuffmanEntry* b : entries) {
                if (a != b && a->prefixLength <= b->prefixLength) {
                    EXPECT_NE(a->prefix, b->prefix >> (b->prefixLength - a->prefixLength));
                }
            }
        }
    }
    EXPECT_EQ(JBIG2CodeTable::Standard(0), nullptr);
    EXPECT_EQ(JBIG2CodeTable::Standard(16), nullptr);
}

TEST(JBIG2CodeTableTest, DecodesTheCodesOfThePrintedTables) {
    const struct {
        int table;
        const char* bits;
        bool hasValue;
        int32_t value;
    } cases[] = {
        {1, "0 0000", true, 0},
        {1, "10 0000 0000", true, 16},
        {1, "0 1111", true, 15},
        {1, "111 00000000000000000000000000000001", true, 65809},
        {2, "111111", false, 0},                                      // out of band
        {3, "11111110 00000000", true, -256},                         // before the lower range line
        {3, "11111111 00000000000000000000000000000010", true, -259}, // lower range
        {6, "00 1111111", true, 127},
        {6, "11100 0000000000", true, -2048},
        {8, "01", false, 0}, // out of band
        {11, "0", true, 1},
        {14, "0", true, 0},
        {14, "111", true, 2},
        {15, "1111111 00000000000000000000000000000000", true, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B." << c.table << " " << c.bits);
        const std::vector<uint8_t> data = Pack(c.bits);
        JBIG2HuffmanReader reader;
        reader.Start(data.data(), data.size(), 0);
        int32_t value = 0;
        EXPECT_EQ(reader.DecodeInt(JBIG2CodeTable::Standard(c.table), value), c.hasValue);
        if (c.hasValue) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// A table from a tables segment: lengths 0 are dropped, equal lengths keep their order.
TEST(JBIG2CodeTableTest, AssignsCanonicalCodesByLength) {
    JBIG2CodeTable table(
        7, {{10, 3, 0, 0}, {20, 0, 0, 0}, {30, 1, 0, 0}, {40, 3, 0, 0}, {50, 2, 0, 0}});
    const JBIG2HuffmanEntry* e = table.GetEntries();
    const int32_t values[] = {30, 50, 10, 40};
    const uint32_t codes[] = {0b0, 0b10, 0b110, 0b111};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[i].value, values[i]);
        EXPECT_EQ(e[i].prefix, codes[i]);
    }
    EXPECT_EQ(e[4].rangeLength, JBIG2HuffmanEntry::kEnd);
}
