/*
 * Builds TrueType files from tables filled with a byte pattern and checks the bytes that
 * GFTTStream gives out. Put stores a copy of the pattern under its tag in a map, the stream is
 * made from that map, and subsettest::AllBytes drains it into a string. ttsubsettest::Read then
 * takes that string apart to judge the table directory. The last test checks that position and
 * content survive cloning, rewinding and the loss of the map.
 */
#include "fonts/formats/GFTTStream.h"

#include "core/text/GBuffer.h"
#include "tests/fonts/formats/SubsetSupport.h"
#include "tests/fonts/formats/TTSubsetSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Packs four characters with the first in the highest byte, so "head" gives 0x68656164 and numeric
// order matches the order of the tags as text. The uint8_t casts keep a byte above 0x7F from
// spreading its sign.
uint32_t Tag(const char* t) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 |
           uint32_t(uint8_t(t[2])) << 8 | uint32_t(uint8_t(t[3]));
}

GBuffer FTTStreamFilled(int32_t length, uint8_t seed) {
    GBuffer bytes;
    for (int32_t k = 0; k < length; ++k)
        bytes.AppendByte(uint8_t(seed + 31 * k));
    return bytes;
}

void Put(GFTTTableMap& tables, const char* tag, const GBuffer& bytes) {
    tables.Set(Tag(tag), GSmartPtr<GBuffer>(new GBuffer(bytes)));
}

} // namespace

TEST(GFTTStreamTest, TableChecksumsSumBigEndianWordsPaddedWithZeros) {
    const struct {
        std::vector<uint8_t> bytes;
        uint32_t sum;
    } cases[] = {
        {{}, 0},
        {{0x01, 0x02, 0x03}, 0x01020300},
        {{0x01, 0x02, 0x03, 0x04, 0x05}, 0x06020304},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(ComputeTableChecksum(GBuffer(c.bytes.data(), int32_t(c.bytes.size()))), c.sum);
    }
}

TEST(GFTTStreamTest, TheFileListsTablesInTagOrderAlignedAndSummingToTheMagic) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int32_t>> tables;
        const char* tags;
    } cases[] = {
        {"four tables",
         {{"glyf", 5}, {"head", 54}, {"fpgm", 8}, {"OS/2", 3}},
         "OS/2 fpgm glyf head"},
        {"five tables",
         {{"prep", 32}, {"head", 54}, {"cvt_", 2}, {"OS/2", 96}, {"fpgm", 6}},
         "OS/2 cvt_ fpgm head prep"},
        {"one table", {{"head", 54}}, "head"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GFTTTableMap tables;
        uint8_t seed = 1;
        for (const auto& table : c.tables) {
            // The expected lists separate tags with spaces, so the tag that ends in a space is
            // spelled cvt_ in the cases and given its real form here.
            const std::string tag = std::string(table.first) == "cvt_" ? "cvt " : table.first;
            Put(tables, tag.c_str(), FTTStreamFilled(table.second, seed++));
        }
        GFTTStream stream(tables);
        const ttsubsettest::Reading reading = ttsubsettest::Read(subsettest::AllBytes(stream));
        EXPECT_EQ(ttsubsettest::First(reading, "tags"), c.tags);
        EXPECT_EQ(ttsubsettest::First(reading, "aligned"), "1");
        // The whole file reaches this sum only through the adjustment field in head, which is why
        // all three cases contain that table.
        EXPECT_EQ(ttsubsettest::First(reading, "filesum"), "0xB1B0AFBA");
        const std::string header = ttsubsettest::First(reading, "header");
        EXPECT_EQ(header.substr(header.find(' ') + 1),
                  ttsubsettest::First(reading, "searchfields"));
    }
}

TEST(GFTTStreamTest, ClonesAndRewindsReadTheSameFileAfterTheMapIsGone) {
    std::unique_ptr<GFTTStream> stream;
    {
        GFTTTableMap tables;
        Put(tables, "head", FTTStreamFilled(54, 3));
        Put(tables, "glyf", FTTStreamFilled(4097, 9));
        stream.reset(new GFTTStream(tables));
    }
    const std::string whole = subsettest::AllBytes(*stream);
    // A 12-byte header and two 16-byte directory records, then 54 and 4097 bytes padded to
    // multiples of four, 56 and 4100: 4200 bytes in all.
    ASSERT_EQ(whole.size(), size_t(12 + 2 * 16 + 56 + 4100));
    GBuffer first;
    ASSERT_EQ(stream->Read(first, 100), 100);
    std::unique_ptr<GInStream> clone(stream->Clone());
    ASSERT_TRUE(clone);
    // The original is destroyed before the clone is read, so the clone may not lean on it and has
    // to carry on from byte 100 by itself.
    stream.reset();
    GBuffer rest;
    GBuffer chunk;
    while (clone->Read(chunk, 333) > 0)
        rest += chunk;
    EXPECT_EQ(GBuffer::ToStdString(first) + GBuffer::ToStdString(rest), whole);
    clone->Rewind();
    EXPECT_EQ(subsettest::AllBytes(*clone), whole);
}
