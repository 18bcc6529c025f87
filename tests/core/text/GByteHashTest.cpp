/*
 * Pins down a 64-bit hash over raw bytes that is seeded and takes an explicit length. One test
 * compares stored values, which depend on byte order, and the others check properties that hold on
 * any machine. They all draw their input from one fixed byte pattern, so changing that pattern
 * invalidates the stored values.
 */
#include "core/text/GByteHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

const char* TestBytes() {
    static char bytes[100];
    // The step of 37 is odd, so it doesn't repeat within 256 steps and the 100 bytes all differ.
    // Hashing the wrong position therefore changes the input.
    for (int32_t i = 0; i < 100; ++i)
        bytes[i] = char(i * 37 + 11);
    return bytes;
}

TEST(GByteHashTest, KeepsItsValues) {
    // Lengths on each side of the eight-byte words and the 32-byte lane blocks; the values were
    // taken once from the glyph coverage store's hash this function replaced (little-endian).
    struct Case {
        uint64_t seed;
        int32_t length;
        uint64_t hash;
    };
    const Case cases[] = {
        {0x0ull, 0, 0xC4B591521E7DCA00ull},
        {0x0ull, 1, 0xD0D4D3495B6C00A0ull},
        {0x7ull, 7, 0xD4ACE6A797849A41ull},
        {0x0ull, 8, 0xA20158C838BB60EAull},
        {0x3ull, 31, 0x792B9E46C3B6A514ull},
        {0x0ull, 32, 0x3CAC827210360DDFull},
        {0x5ull, 33, 0x556E7EA6C45DDFB2ull},
        {0x0ull, 41, 0x112F8BFE40541E63ull},
        {0xFFFFFFFFFFFFFFFFull, 64, 0x7C13C213BADF9A7Eull},
        {0x2ull, 100, 0xC0CC9E8AE51AE4AFull},
    };
    const uint16_t probe = 1;
    uint8_t first = 0;
    // The first byte in memory of a 16-bit 1 is 1 only when the low byte is stored first.
    std::memcpy(&first, &probe, 1);
    if (first != 1)
        GTEST_SKIP() << "the values are those of a little-endian machine";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(GHashBytes64(c.seed, TestBytes(), c.length), c.hash);
    }
}

TEST(GByteHashTest, EveryByteLengthAndSeedCounts) {
    char bytes[100];
    std::memcpy(bytes, TestBytes(), sizeof bytes);
    for (const int32_t length : {1, 7, 8, 9, 31, 32, 33, 40, 63, 64, 65, 100}) {
        SCOPED_TRACE(length);
        const uint64_t whole = GHashBytes64(0, bytes, length);
        std::set<uint64_t> seen = {whole};
        for (int32_t i = 0; i < length; ++i) {
            // Flips the lowest bit of one byte, hashes, then flips it back, so each hash differs
            // from the original input by a single bit. The set then holds the untouched hash plus
            // one for each position, length + 1 in all, unless two collide.
            bytes[i] = char(bytes[i] ^ 0x01);
            seen.insert(GHashBytes64(0, bytes, length));
            bytes[i] = char(bytes[i] ^ 0x01);
        }
        EXPECT_EQ(seen.size(), size_t(length) + 1);
        EXPECT_NE(GHashBytes64(0, bytes, length - 1), whole);
        EXPECT_NE(GHashBytes64(1, bytes, length), whole);
    }
    // Trailing zero bytes still count through the length.
    const char zeros[9] = {};
    EXPECT_NE(GHashBytes64(0, zeros, 8), GHashBytes64(0, zeros, 9));
}

TEST(GByteHashTest, DoesNotDependOnAlignment) {
    // The largest offset, 7, plus 70 bytes ends at 77, inside the 80. Starting from an aligned
    // address, offsets 1 to 7 cover each way an eight-byte load can be misaligned.
    alignas(8) char storage[80] = {};
    std::memcpy(storage, TestBytes(), 70);
    const uint64_t aligned = GHashBytes64(9, storage, 70);
    for (int32_t offset = 1; offset < 8; ++offset) {
        std::memmove(storage + offset, TestBytes(), 70);
        EXPECT_EQ(GHashBytes64(9, storage + offset, 70), aligned);
    }
}

} // namespace
