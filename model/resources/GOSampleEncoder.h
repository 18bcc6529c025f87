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

    // Many pixels at once, the samples Encode gives pixel by pixel, packed: `pixels` runs of
    // `stride` values, of which the first as many as there are ranges are encoded, written to
    // out from the bit position (bits before it are kept, bits after it in its byte are
    // overwritten). From 8 bits up each sample takes whole bytes, big-endian; below 8 bits a
    // sample takes its bits, most significant first, and each row of `width` pixels ends on a
    // whole byte (a width of 0 or less has no rows). The column is the pixel's place in its row
    // and goes on from call to call. Answers the bit position after the last sample; out holds
    // at least the bytes up to it.
    int64_t EncodePixels(const double* values, int32_t pixels, int32_t stride, unsigned char* out,
                         int64_t position, int32_t width, int32_t& column) const;

    int32_t GetMaxSampleValue() const { return static_cast<int32_t>(mMaxSample); }

private:
    int32_t BytesPerComponent() const { return (mBitsPerComponent - 1) / 8 + 1; }

    GTable<double> mMinima;
    int32_t mBitsPerComponent;
    int64_t mMaxSample;
    GTable<double> mScales;
    GBuffer mOutput;
};
