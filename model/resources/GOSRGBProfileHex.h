#pragma once

#include <cstdint>

// The built-in sRGB display profile (ICC version 2.1) as hexadecimal text, and its size in bytes.
extern const int32_t kSRGBProfileSize;
extern const char kSRGBProfileHex[];
