#pragma once

#include <cstdint>

// The samples of one image row as the sample source delivered them: step doubles per sample
// (the colour values, then the key value when the image has a colour-key mask), the sample at
// hand and the end of the row data. Row fillers advance mCurrent by mStep per sample.
struct GOPixelArrayIt {
    int32_t mStep = 1;
    const double* mCurrent = nullptr;
    const double* mEnd = nullptr;

    bool HasSample() const { return mCurrent && mEnd - mCurrent >= mStep; }
};
