/*
 * Hashes a double by its bit pattern, after giving both zeros one common result.
 */
#include "report/values/GrValueHash.h"

#include <cstring>

uint32_t HashDouble(double value) {
    // Needed because 0.0 and -0.0 compare equal but differ in the sign bit, so hashing their bytes
    // would separate them.
    if (value == 0.0)
        return 0;
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int32_t i = 0; i < 8; ++i) {
        // The signed cast makes a byte of 0x80 or more negative, so widening fills the upper bits
        // with ones: 0xF0 is mixed in as 0xFFFFFFFFFFFFFFF0.
        const int8_t byte = static_cast<int8_t>(static_cast<uint8_t>(bits >> (8 * i)));
        hash ^= static_cast<uint64_t>(static_cast<int64_t>(byte));
        hash *= 0x100000001b3ull;
    }
    return static_cast<uint32_t>(hash >> 32) ^ static_cast<uint32_t>(hash);
}
