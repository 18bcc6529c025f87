#pragma once

#include "model/content/GOContent.h"

// The content of a tiling pattern cell.
class GOTilingPatternContent : public GOContent {
public:
    using GOContent::GOContent;
    ~GOTilingPatternContent() override = default;
};
