#pragma once

#include <cstdint>

// A selection of an editable text as its two ends: empty while either end is -1; visible 1 when
// the range is highlighted, 0 for a plain caret.
struct GtxSelectionRange {
    int32_t mAnchor = -1;
    int32_t mActive = -1;
    int32_t mVisible = 0;
};
