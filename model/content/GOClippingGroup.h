#pragma once

#include "model/GOClippingObject.h"

// Clips that act together as the intersection of their members.
class GOClippingGroup : public GOClippingObject {
public:
    ~GOClippingGroup() override = default;
};
