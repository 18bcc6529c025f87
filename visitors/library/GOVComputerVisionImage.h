#pragma once

#include "visitors/library/GOVComputerVisionObject.h"

#include <cstdint>

class GBuffer;

// An image of the engine: made from a raster, a rendered stream or encoded bytes by the general
// hook, prepared for matching and encoded into the bytes an action list stores.
class GOVComputerVisionImage : public GOVComputerVisionObject {
public:
    GOVComputerVisionImage() = default;
    ~GOVComputerVisionImage() override;

    virtual void Prepare() = 0;
    // The image's bytes replace out.
    virtual void Encode(GBuffer& out) const = 0;
    // The image as 8-bit RGB samples, rows top first, replacing out; false (the default) when
    // the engine keeps its pixels to itself. Findings draw their pictures from it.
    virtual bool GetRGBSamples(int32_t& width, int32_t& height, GBuffer& out) const;
    // The image's 8-bit samples in its own colour model (components per pixel: 1 gray or a mask,
    // 3 RGB, 4 CMYK, more for CMYK with spot channels), rows top first, replacing out; false (the
    // default) when the engine keeps its pixels to itself. Extended images are placed from it.
    virtual bool GetSamples(int32_t& width, int32_t& height, int32_t& components,
                            GBuffer& out) const;
};

using GOVComputerVisionImageHandle = GSharedObject<GOVComputerVisionImage>;
