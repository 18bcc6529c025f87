/*
 * Checks the time-based identifiers of GUniqueIdGenerator as 16 raw bytes and as hexadecimal text.
 * Tests that need a known time pass FixedClock, which returns a shared variable they set before
 * generating; the others construct the generator without a clock. Together they cover the byte
 * layout, the random node and the clock sequence that keeps identifiers apart when time stands
 * still or runs back.
 */
#include "core/text/GUniqueIdGenerator.h"

#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// 2001-09-09 01:46:40 UTC (Unix time 1e9) in RFC 4122 ticks.
constexpr uint64_t kTick = 122192928000000000ull + 1000000000ull * 10000000ull;
// Keeps its value from one test to the next, so a test using FixedClock sets it before it
// generates.
uint64_t gUniqueIdGeneratorNow = kTick;
uint64_t FixedClock() {
    return gUniqueIdGeneratorNow;
}

std::string UniqueIdGeneratorBytes(const GBuffer& b) {
    return GBuffer::ToStdString(b);
}

// The cast matters where char is signed: byte 0x80 would otherwise become a huge unsigned number.
unsigned Byte(const GBuffer& b, int i) {
    return static_cast<unsigned char>(b.Data()[i]);
}

TEST(GUniqueIdGeneratorTest, LaysOutTimeVersionVariantAndNode) {
    gUniqueIdGeneratorNow = kTick;
    GUniqueIdGenerator generator(&FixedClock);
    // Starts with eight bytes to show that the content is replaced: appending would give a length
    // of 24.
    GBuffer id("previous");
    generator.GenerateInto(id);
    ASSERT_EQ(id.Length(), 16);
    const uint64_t t = kTick;
    // The low 32 bits of the tick come first, most significant byte leading, then the middle 16,
    // then the top 12 beneath the version nibble.
    EXPECT_EQ(Byte(id, 0), (t >> 24) & 0xFF);
    EXPECT_EQ(Byte(id, 3), t & 0xFF);
    EXPECT_EQ(Byte(id, 4), (t >> 40) & 0xFF);
    EXPECT_EQ(Byte(id, 5), (t >> 32) & 0xFF);
    EXPECT_EQ(Byte(id, 6), 0x10 | ((t >> 56) & 0x0F));
    EXPECT_EQ(Byte(id, 7), (t >> 48) & 0xFF);
    EXPECT_EQ(Byte(id, 8) & 0xC0, 0x80u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Byte(id, 10 + i), generator.Node()[i]) << "node byte " << i;
}

// A random node never passes for a network card's address: its multicast bit is set.
TEST(GUniqueIdGeneratorTest, NodesAreRandomWithTheMulticastAndHighBitsSet) {
    std::set<std::string> nodes;
    for (int i = 0; i < 20; ++i) {
        GUniqueIdGenerator generator;
        const unsigned char* node = generator.Node();
        EXPECT_EQ(node[0] & 0x81, 0x81);
        nodes.insert(std::string(reinterpret_cast<const char*>(node), 6));
    }
    EXPECT_EQ(nodes.size(), 20u);
}

TEST(GUniqueIdGeneratorTest, ARepeatedOrEarlierTickMovesTheClockSequenceOn) {
    gUniqueIdGeneratorNow = kTick;
    GUniqueIdGenerator generator(&FixedClock);
    GBuffer first, second, third;
    generator.GenerateInto(first);
    generator.GenerateInto(second);
    gUniqueIdGeneratorNow = kTick - 1000;
    generator.GenerateInto(third);

    EXPECT_EQ(UniqueIdGeneratorBytes(first).substr(0, 8),
              UniqueIdGeneratorBytes(second).substr(0, 8));
    EXPECT_EQ(UniqueIdGeneratorBytes(first).substr(10), UniqueIdGeneratorBytes(second).substr(10));
    // The sequence has 14 bits: the low six of byte 8, below the variant, and all of byte 9. The
    // mask 0x3FFF in the checks allows for a random start at the top, where 0x3FFF is followed by
    // 0.
    const auto sequence = [](const GBuffer& id) { return (Byte(id, 8) & 0x3F) << 8 | Byte(id, 9); };
    EXPECT_EQ(sequence(second), (sequence(first) + 1) & 0x3FFF);
    EXPECT_EQ(sequence(third), (sequence(first) + 2) & 0x3FFF);

    std::set<std::string> seen;
    // All thousand identifiers share this tick and the node, so only the sequence, with its 16384
    // values, tells them apart.
    gUniqueIdGeneratorNow = kTick + 5;
    for (int i = 0; i < 1000; ++i) {
        GBuffer id;
        generator.GenerateInto(id);
        seen.insert(UniqueIdGeneratorBytes(id));
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(GUniqueIdGeneratorTest, GenerateAppendsThirtyTwoLowerCaseHexDigits) {
    GUniqueIdGenerator generator;
    GBuffer text("id:");
    generator.Generate(text);
    const std::string s = UniqueIdGeneratorBytes(text);
    ASSERT_EQ(s.size(), 35u);
    EXPECT_EQ(s.substr(0, 3), "id:");
    EXPECT_EQ(s.find_first_not_of("0123456789abcdef", 3), std::string::npos);
    EXPECT_EQ(s[3 + 12], '1');                                         // version nibble
    EXPECT_NE(std::string("89ab").find(s[3 + 16]), std::string::npos); // variant

    GBuffer later;
    generator.Generate(later);
    EXPECT_NE(UniqueIdGeneratorBytes(later), s.substr(3));
}

TEST(GUniqueIdGeneratorTest, TheSystemClockCountsFromTheGregorianReform) {
    // Between 2020 and 2100.
    const uint64_t t = GUniqueIdGenerator::SystemTimestamp();
    // The first term leads from 15 October 1582 to 1970; the Unix seconds are scaled to ticks of
    // 100 ns, ten million a second.
    EXPECT_GT(t, 122192928000000000ull + 1577836800ull * 10000000ull);
    EXPECT_LT(t, 122192928000000000ull + 4102444800ull * 10000000ull);
}

} // namespace
