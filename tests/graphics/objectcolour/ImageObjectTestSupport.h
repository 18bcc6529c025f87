/*
 * Wraps raw sample bytes in a memory stream to build a GOImage, and drains an image's decoded
 * stream into a flat byte vector for comparison.
 */
#pragma once

// Image XObjects made in the test document from sample bytes, and their decoded samples read
// back.

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GAFilter.h"

#include <memory>
#include <vector>

namespace imageobjecttest {

inline std::unique_ptr<GOImage> MakeImage(GODocument& document, int32_t width, int32_t height,
                                          int32_t bits, GOColorSpaceResource* space,
                                          const std::vector<uint8_t>& samples) {
    const GBuffer bytes(samples.data(), int32_t(samples.size()));
    GMemoryInStream data(bytes);
    // Left empty, so the bytes count as unencoded samples: two 8-bit RGB pixels in one row take 6
    // bytes.
    GTable<GAFilter> filters;
    return std::make_unique<GOImage>(document, std::make_pair(width, height), bits, data, space,
                                     filters, true);
}

inline std::vector<uint8_t> DecodedSamples(GOImageInterface& image) {
    std::unique_ptr<GInStream> in = image.OpenDecodedData(false);
    std::vector<uint8_t> out;
    GBuffer chunk;
    // A null stream or a Read of 0 or less ends the loop, so failure shows only as a short or
    // empty result; callers check the size.
    while (in && in->Read(chunk, 4096) > 0)
        for (int32_t i = 0; i < chunk.Length(); ++i)
            out.push_back(uint8_t(chunk.Data()[i]));
    return out;
}

} // namespace imageobjecttest
