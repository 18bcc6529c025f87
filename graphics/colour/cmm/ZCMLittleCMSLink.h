#pragma once

#include "graphics/colour/cmm/ZCMEngineLink.h"

#include <cstddef>
#include <cstdint>

// A Little CMS transform with the pixel formats and the bits per sample it was made with.
// TransformColors needs 16 bits per sample. A 16-bit transform whose input format is one of
// DoubleFormatOf's reads the colours' doubles itself and writes words (Transform then takes
// packed words all the same); one made with word formats converts the doubles through words.
class ZCMLittleCMSLink : public ZCMEngineLink {
public:
    // Takes the transform handle over.
    ZCMLittleCMSLink(void* transform, int32_t bitsPerSample);
    ~ZCMLittleCMSLink() override;

    bool Transform(int32_t count, const void* input, void* output) override;
    bool TransformColors(int32_t count, const double* input, double* output) override;

    int32_t GetBitsPerSample() const { return mBitsPerSample; }

    // The format of one double per channel, in the 16-bit pipeline planned for the 16-bit word
    // format given (the words a colour's doubles become: 0 to 1 as 0 to 65535, Lab as the ICC
    // version-4 encoding, XYZ as 1.15 fixed point); 0 for any other format.
    static uint32_t DoubleFormatOf(uint32_t wordFormat);

private:
    // Colours of doubles through the transform into words, each run of equal colours once (it
    // keeps no cache of its own).
    void TransformRuns(size_t count, const double* input, uint16_t* output);

    void* mTransform;
    int32_t mBitsPerSample;
    bool mReadsDoubles;
};
