#pragma once

#include "model/GOClippingObject.h"
#include "model/GOTextBase.h"

// A text used as a clip.
class GOClipText : public GOClippingObject, public GOTextBase {
public:
    ~GOClipText() override = default;
};
