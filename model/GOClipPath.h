#pragma once

#include "model/GOClippingObject.h"
#include "model/resources/GOPathBase.h"

// A path used as a clip.
class GOClipPath : public GOClippingObject, public GOPathBase {
public:
    ~GOClipPath() override = default;
};
