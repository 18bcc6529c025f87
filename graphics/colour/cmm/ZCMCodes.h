#pragma once

#include <cstdint>

// The small numbers through which every engine names colour spaces, rendering intents and
// itself. The colour-space order is fixed: 5-colour comes before 4-colour.
enum ZCMColorSpaceCode : int32_t {
    kZCMSpaceXYZ = 0,
    kZCMSpaceLab = 1,
    kZCMSpaceRGB = 2,
    kZCMSpaceGray = 3,
    kZCMSpaceCMYK = 4,
    kZCMSpace3Colour = 5,
    kZCMSpace5Colour = 6,
    kZCMSpace4Colour = 7,
    kZCMSpace6Colour = 8,
    kZCMSpace7Colour = 9,
    kZCMSpace8Colour = 10,
    kZCMSpaceOther = 11,
};

// Intents 0 to 3 are the ICC ones; kZCMIntentOfProfile asks for the header intent of the profile
// each link operation names. A profile whose header holds no ICC intent answers
// kZCMIntentInvalid.
enum ZCMIntentCode : int32_t {
    kZCMIntentPerceptual = 0,
    kZCMIntentRelativeColorimetric = 1,
    kZCMIntentSaturation = 2,
    kZCMIntentAbsoluteColorimetric = 3,
    kZCMIntentOfProfile = 4,
    kZCMIntentInvalid = 5,
};

enum ZCMEngineType : int32_t {
    kZCMEngineWindows = 0,
    kZCMEngineLittleCMS = 2,
};

// The code of an ICC colour-space signature (first character in the most significant byte);
// kZCMSpaceOther for any signature outside the table.
int32_t ZCMColorSpaceOf(uint32_t signature);
// The channels of a colour-space code; 0 for kZCMSpaceOther and for values that are no code.
int32_t ZCMChannelCountOf(int32_t colorSpace);
