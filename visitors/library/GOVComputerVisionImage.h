#pragma once

#include "visitors/library/GOVComputerVisionObject.h"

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
};

using GOVComputerVisionImageHandle = GSharedObject<GOVComputerVisionImage>;
