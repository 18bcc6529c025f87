#pragma once

#include "model/content/GOContent.h"

// The content of one glyph procedure of a Type 3 font.
class GOType3GlyphContent : public GOContent {
public:
    using GOContent::GOContent;
    ~GOType3GlyphContent() override = default;
};
