#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>
#include <utility>

class GInStream;
class GOColorSpaceResource;
class GOImageInterface;

// The samples that the image fixes (resampling, blur, sharpening) run their filter streams
// over, and the way they store the result back: the image's decoded samples, or for an image in
// an Indexed space (not a stencil mask) when asked, its palette colours in the base space at 8
// bits per component, so that the new samples need no palette.
struct GOVImageSamples {
    std::unique_ptr<GInStream> stream;
    std::pair<int32_t, int32_t> size;
    int32_t components = 0;
    int32_t bits = 0;
    // The base space of a de-indexed image, null otherwise.
    GSharedObject<GOColorSpaceResource> baseSpace;
};

// Whether the image's colour space is an Indexed one (false for a stencil mask).
bool GOVImageIsIndexed(GOImageInterface& image);

// Opens the samples; deIndex asks for the base-space samples of an Indexed image.
void GOVOpenImageSamples(GOImageInterface& image, bool deIndex, GOVImageSamples& out);

// Replaces the image's samples with the data (read to its end) of that size, components and
// depth, encoded through the image's own filters. A de-indexed image (baseSpace set) takes the
// base space and loses its Decode array; other images keep their Decode array unless their
// colour space comes from JPEG 2000 data.
void GOVStoreImageSamples(GOImageInterface& image, GInStream& data,
                          const std::pair<int32_t, int32_t>& size, int32_t components,
                          int32_t bits, GOColorSpaceResource* baseSpace);
