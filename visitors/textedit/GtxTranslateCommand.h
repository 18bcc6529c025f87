#pragma once

#include "visitors/textedit/GtxEditTextReflowCommand.h"

// Move the glyph's text object by (dx, dy) in page space.
class GtxTranslateCommand : public GtxEditTextReflowCommand {
public:
    GtxTranslateCommand(double dx, double dy) : mDx(dx), mDy(dy) {}
    int32_t GetCommandKind() const override { return 0; }

    double mDx;
    double mDy;
};
