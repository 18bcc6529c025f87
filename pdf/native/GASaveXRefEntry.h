#pragma once

#include <cstdint>

// One cross-reference entry of a file being written, indexed by output object number.
struct GASaveXRefEntry {
    static constexpr uint16_t kInUse = 0x1;
    static constexpr uint16_t kSet = 0x2;
    static constexpr uint16_t kInObjectStream = 0x4;
    static constexpr uint16_t kFromXRefStream = 0x8;
    static constexpr uint16_t kUnsetGeneration = 65535;

    uint16_t mFlags = 0;
    // The output generation; for an object in an object stream its index there.
    uint16_t mGeneration = kUnsetGeneration;
    // Byte offset; the object stream's number for a packed object; the next free number for a
    // free entry.
    int64_t mValue = 0;

    bool IsSet() const { return (mFlags & kSet) != 0; }
    bool IsInUse() const { return (mFlags & kInUse) != 0; }
};
