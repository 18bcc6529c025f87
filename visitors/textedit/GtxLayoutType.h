#pragma once

#include <cstdint>

// The layout of an editable text as a family (0 line, 1 paragraph) and an alignment (0 left,
// 1 centred, 2 right, 3 justified). Any other pair names no layout.
struct GtxLayoutType {
    int32_t mFamily = 0;
    int32_t mAlignment = 0;

    bool NamesLayout() const {
        return (mFamily == 0 || mFamily == 1) && mAlignment >= 0 && mAlignment <= 3;
    }
    bool operator==(const GtxLayoutType& other) const {
        return mFamily == other.mFamily && mAlignment == other.mAlignment;
    }
    bool operator!=(const GtxLayoutType& other) const { return !(*this == other); }
};
