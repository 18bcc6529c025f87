#pragma once

#include "visitors/textedit/GtxEditTextCharacterGlyph.h"

// A character at which a line may break: a hyphen or a punctuation mark.
class GtxEditTextWordBreakGlyph : public GtxEditTextCharacterGlyph {
public:
    using GtxEditTextCharacterGlyph::GtxEditTextCharacterGlyph;

    int32_t GetKind() const override { return kWordBreak; }
};
