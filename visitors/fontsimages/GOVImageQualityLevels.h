#pragma once

#include "pdf/objects/GAFilter.h"

#include <cstdint>

class GString;

// The JPEG and JPEG 2000 quality levels that the image compression settings, their stored form
// and the rendering fixes share. A JPEG 2000 level is -1 (lossless), 0, 25, 50, 75 or 100; the
// stored form knows five JPEG qualities (5, 25, 50, 75, 100) and the six JPEG 2000 levels by
// index.

// A JPEG 2000 descriptor: lossless for a level below 0, else of quality level / 100 (1.0 for a
// level above 100).
GAFilter MakeJPXFilter(int32_t level);
// The level of a JPEG 2000 descriptor: -1 when lossless, else its quality to the nearest level
// (50 for exactly 0.5 or no number).
int32_t GetJPXLevel(const GAFilter& filter);
// 0 -> 0, 25 -> 1, 50 -> 2, 75 -> 3, 100 -> 4, -1 -> 5, any other level -> 2.
int32_t JPXLevelToIndex(int32_t level);
// The inverse; an unknown index gives level 50.
int32_t JPXLevelFromIndex(int32_t index);
GAFilter MakeJPXFilterFromIndex(int32_t index);
// 5 -> 0, 25 -> 1, 50 -> 2, 75 -> 3, 100 -> 4, any other quality -> 2.
int32_t DCTQualityToIndex(int32_t quality);
// The inverse; indexes 5-7 (and any other) read as 50.
int32_t DCTQualityFromIndex(int32_t index);
// "Minimum", "Low", "Medium", "High", "Maximum" or "Lossless".
GString JPXLevelName(int32_t level);
