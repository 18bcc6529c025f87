#pragma once

#include "visitors/textedit/GtxEditTextDefaultGlyph.h"

// The end of a line of a paragraph layout: a glyph with nothing but its kind.
class GtxEditTextLineBreakGlyph : public GtxEditTextDefaultGlyph {
public:
    int32_t GetKind() const override { return kLineBreak; }
};
