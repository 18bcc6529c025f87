#pragma once

#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"

// An object of the computer-vision engine that a host installs behind the hooks: an image, a
// contour, a matcher, a result. The visitors hold engine objects through counted handles and
// release them when done; what an object holds is the engine's business.
class GOVComputerVisionObject : public GRefCount {
public:
    GOVComputerVisionObject() = default;
    ~GOVComputerVisionObject() override;
};

using GOVComputerVisionHandle = GSharedObject<GOVComputerVisionObject>;
