#pragma once

#include <cstdint>
#include <vector>

// One device row of an image sample's anti-aliased footprint: its run of coverage bytes
// (0..255) starting at column mX, on row mY. Coordinates are absolute for an exact footprint and
// relative to the pixel holding the sample's corner for a cached one.
struct GprFootprintRow {
    int32_t mY = 0;
    int32_t mX = 0;
    int32_t mLength = 0;
    // At least mLength bytes; kept across reuse so that a row buffer stops growing.
    std::vector<uint8_t> mCoverage;
};
