#pragma once

#include <cstdint>

// The 64-bit hash of in-memory byte strings that caches key their entries by: the bytes in four
// lanes of eight bytes each, mixed by a multiplication a word, so that the lanes do not wait on
// each other and a string of a thousand bytes costs a few dozen steps. Every byte counts. Words
// are read in the machine's byte order: the hash is for keys kept in memory, never for stored
// files.
uint64_t GHashBytes64(uint64_t seed, const char* data, int32_t length);

// Mixes one more word into a hash of GHashBytes64 (or any 64-bit hash).
inline uint64_t GHashMix64(uint64_t hash, uint64_t word) {
    hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}
