#pragma once

#include <cstdint>

// The colour kinds of spaces and profiles, the codes GCICCProfile::GetColorKind answers.
enum GOColorKind : int32_t {
    kGOColorKindNone = 0,
    kGOColorKindGray = 2,
    kGOColorKindRGB = 3,
    kGOColorKindCMYK = 4,
    kGOColorKindLab = 8,
    kGOColorKindXYZ = 15,
};
