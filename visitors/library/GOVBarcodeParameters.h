#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOFontResource.h"

#include <cstdint>

// What the add-barcode action asks the barcode encoder for on one page: the data after its
// placeholders were replaced, the text and colour options, the bar-width reduction and the
// placement rectangle (lower-left corner and extent, in the page's display coordinates) with
// the rotation that travels beside it.
struct GOVBarcodeParameters {
    GString mValue;
    bool mTranslateEscapeCharacters = false;
    bool mIgnoreCheckDigits = false;
    GSharedObject<GOFontResource> mFont;
    double mFontSize = 10.0;
    bool mCreateBackground = true;
    GOColorSpec mBackground;
    GOColorSpec mForeground;
    bool mReductionIsAbsolute = true;
    double mReduction = 0;
    double mX = 0;
    double mY = 0;
    double mWidth = 0;
    double mHeight = 0;
    // 0, 90, 180 or 270 degrees.
    int32_t mRotation = 0;
    bool mDefaultQuietZone = true;
    double mQuietZoneLeft = 0;
    double mQuietZoneRight = 0;
    double mQuietZoneTop = 0;
    double mQuietZoneBottom = 0;
};

// The Data Matrix options, handed over only for the types whose encoder takes them.
struct GOVDataMatrixOptions {
    bool mRectangular = false;
    // 0 the encoder chooses; 1 to 24 the square sizes 10 x 10 to 144 x 144; 25 to 30 the
    // rectangular sizes 8 x 18 to 16 x 48.
    int32_t mSize = 0;
};
