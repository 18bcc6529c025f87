#pragma once

#include <cstdint>

// Which box stands in for a missing crop, art, bleed or trim box. A plain value; the codes are
// the page box codes of GOPage.
struct GOPageBoxFallbacks {
    int32_t mCrop = 1;
    int32_t mArt = 2;
    int32_t mBleed = 2;
    int32_t mTrim = 2;

    // The initial values: the media box for the crop box, the crop box for the others.
    void Init() { *this = GOPageBoxFallbacks(); }

    // The fallback of a box code; 1 for the media box and any other code.
    int32_t GetDefault(int32_t boxCode) const {
        switch (boxCode) {
        case 2:
            return mCrop;
        case 3:
            return mArt;
        case 5:
            return mBleed;
        case 4:
            return mTrim;
        default:
            return 1;
        }
    }

    // Stores the fallback of a crop, art, trim or bleed box; other codes change nothing.
    void SetDefault(int32_t boxCode, int32_t fallback) {
        switch (boxCode) {
        case 2:
            mCrop = fallback;
            break;
        case 3:
            mArt = fallback;
            break;
        case 5:
            mBleed = fallback;
            break;
        case 4:
            mTrim = fallback;
            break;
        default:
            break;
        }
    }
};
