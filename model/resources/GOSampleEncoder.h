#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GOColorSpaceResource;

// Turns the components of one pixel in a colour space into image sample bytes, one or more
// whole bytes per component, most significant first; packing samples of fewer than 8 bits is
// left to the caller.
class GOSampleEncoder {
public:
    // The ranges are the space's component ranges, or one range (0, 1) for a space without
    // components of its own (patterns). Bit counts outside 1 to 32 raise GOSimpleException
    // 1116017.
    GOSampleEncoder(GOColorSpaceResource& space, int32_t bitsPerComponent);
    // Takes the ranges and sizes the output, without copying its bytes.
    GOSampleEncoder(const GOSampleEncoder& other);
    GOSampleEncoder& operator=(const GOSampleEncoder&) = delete;

    // (minimum, maximum) pairs, one per component.
    void SetRanges(const GTable<double>& ranges);

    // One sample per component of the table, as many as there are ranges at most; the buffer
    // stays the encoder's.
    const GBuffer& Encode(const GTable<double>& components);

    int32_t GetMaxSampleValue() const { return static_cast<int32_t>(mMaxSample); }

private:
    int32_t BytesPerComponent() const { return (mBitsPerComponent - 1) / 8 + 1; }

    GTable<double> mMinima;
    int32_t mBitsPerComponent;
    int64_t mMaxSample;
    GTable<double> mScales;
    GBuffer mOutput;
};
