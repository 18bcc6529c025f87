#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

// One spot colour of a spot-colour register: the key it is registered under, the names it was
// found with (distinct, in order of arrival) and its definition, either the alternate colour of
// the colorant at full tint (alternate space type and values, and whether its space also has a
// "None" colorant) or the Separation space itself.
class GOSpotColorEntry {
public:
    enum CompareResult : int32_t { kIdentical = 0, kDifferent = 1, kNotComparable = 2 };

    GBuffer mKey;
    GTable<GBuffer> mFoundNames;
    int32_t mAlternateType = 0;
    GTable<double> mAlternateValues;
    bool mHasNone = false;
    // The Separation space's array, kept by the evaluation by space definition; else null.
    GAObject mColorSpace;
    // A mark evaluations set on entries they have dealt with.
    bool mHandled = false;

    // Adds the name unless the entry lists it already.
    void AddFoundName(const GBuffer& name);
    // Entries with kept spaces compare their family, alternate space and tint transform
    // objects; others their alternate space types, then (unless either has a "None" colorant)
    // the values both have, within 0.001.
    CompareResult Compare(const GOSpotColorEntry& other) const;
};
