#pragma once

#include <cstdint>

class GBuffer;

// The four standard rendering intents as the rendering-intent actions name, store and report
// them. Names compare byte for byte, case-sensitive.
enum : int32_t { kGOVRenderingIntentCount = 4 };

// "AbsoluteColorimetric", "RelativeColorimetric", "Perceptual", "Saturation" for 0 to 3.
const char* GOVRenderingIntentName(int32_t index);
// The index of a standard name, -1 for any other name or none.
int32_t GOVRenderingIntentIndex(const GBuffer& name);
// The report text's message id of a name; "unknown" for any other name or none.
int32_t GOVRenderingIntentMessage(const GBuffer& name);
