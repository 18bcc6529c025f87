#pragma once

#include "model/content/GOClippingGroup.h"

// The clipping group of clip texts.
class GOTextClippingGroup : public GOClippingGroup {
public:
    ~GOTextClippingGroup() override = default;
};
