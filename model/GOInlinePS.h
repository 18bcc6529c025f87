#pragma once

#include "model/content/GOContentObject.h"

// Inline PostScript: the operand of a PS operator.
class GOInlinePS : public GOContentObject {
public:
    ~GOInlinePS() override = default;
};
