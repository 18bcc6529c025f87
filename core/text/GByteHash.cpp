#include "core/text/GByteHash.h"

#include <cstring>

uint64_t GHashBytes64(uint64_t seed, const char* data, int32_t length) {
    constexpr uint64_t kMultiplier = 0x9FB21C651E98DF25ull;
    const auto step = [](uint64_t lane, uint64_t word) {
        lane = (lane ^ word) * kMultiplier;
        return lane ^ (lane >> 29);
    };
    uint64_t lanes[4] = {seed ^ 0x243F6A8885A308D3ull, seed ^ 0x13198A2E03707344ull,
                         seed ^ 0xA4093822299F31D0ull, seed ^ 0x082EFA98EC4E6C89ull};
    int32_t i = 0;
    for (; i + 32 <= length; i += 32) {
        uint64_t words[4];
        std::memcpy(words, data + i, 32);
        for (int32_t k = 0; k < 4; ++k)
            lanes[k] = step(lanes[k], words[k]);
    }
    for (; i + 8 <= length; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, 8);
        lanes[0] = step(lanes[0], word);
    }
    uint64_t tail = 0;
    if (i < length)
        std::memcpy(&tail, data + i, size_t(length - i));
    lanes[1] = step(lanes[1], tail);
    uint64_t hash = GHashMix64(seed, uint64_t(length));
    for (const uint64_t lane : lanes)
        hash = GHashMix64(hash, lane);
    return hash;
}
