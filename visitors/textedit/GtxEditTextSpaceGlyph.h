#pragma once

#include "visitors/textedit/GtxEditTextCharacterGlyph.h"

// A space character of the text.
class GtxEditTextSpaceGlyph : public GtxEditTextCharacterGlyph {
public:
    using GtxEditTextCharacterGlyph::GtxEditTextCharacterGlyph;

    int32_t GetKind() const override { return kSpace; }
};
