#pragma once

#include "model/GOElement.h"
#include "model/GOTextBase.h"

// A text element: its glyph run painted with its graphics state.
class GOText : public GOElement, public GOTextBase {
public:
    ~GOText() override = default;
};
