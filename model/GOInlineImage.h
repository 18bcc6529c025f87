#pragma once

#include "model/GOElement.h"
#include "model/GOImageInterface.h"

// An image given inline in the content stream.
class GOInlineImage : public GOElement, public GOImageInterface {
public:
    ~GOInlineImage() override = default;
};
