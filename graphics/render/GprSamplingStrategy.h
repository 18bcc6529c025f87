#pragma once

// How an image's samples reach the device pixels: by the pixel under each sample's corner (much
// finer than the device grid), by footprints rasterised once per sub-pixel phase (moderate
// scales), or by every sample's own rasterised parallelogram (large magnifications).
enum class GprSamplingStrategy { kPoint, kCachedFootprints, kExactFootprints };
