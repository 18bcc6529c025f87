#pragma once

#include "graphics/colour/cmm/ZCMEngineLink.h"

#include <cstdint>

// A Little CMS transform with the pixel formats and the bits per sample it was made with.
// TransformColors needs 16 bits per sample: it hands the transform 16-bit words.
class ZCMLittleCMSLink : public ZCMEngineLink {
public:
    // Takes the transform handle over.
    ZCMLittleCMSLink(void* transform, int32_t bitsPerSample);
    ~ZCMLittleCMSLink() override;

    bool Transform(int32_t count, const void* input, void* output) override;
    bool TransformColors(int32_t count, const double* input, double* output) override;

    int32_t GetBitsPerSample() const { return mBitsPerSample; }

private:
    void* mTransform;
    int32_t mBitsPerSample;
};
