#pragma once

#include "model/content/GOContent.h"

// The content of a tiling pattern cell. An uncoloured pattern (PaintType 2) paints shapes only:
// its content carries no colours of its own.
class GOTilingPatternContent : public GOContent {
public:
    explicit GOTilingPatternContent(GOContainer* container, bool colored = true)
        : GOContent(container), mColored(colored) {}
    ~GOTilingPatternContent() override = default;

    virtual bool IsColored() const { return mColored; }

private:
    bool mColored;
};
