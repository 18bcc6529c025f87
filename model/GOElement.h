#pragma once

#include "model/content/GOContentObject.h"

// A content object that paints: path, text, shading, image or XObject.
class GOElement : public GOContentObject {
public:
    ~GOElement() override = default;
};
