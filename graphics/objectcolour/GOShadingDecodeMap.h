#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

// The linear map from the packed values of a mesh shading's vertex fields to their values: per
// Decode pair (dmin, dmax) the offset dmin and the scale (dmax - dmin) / (2^b - 1).
class GOShadingDecodeMap {
public:
    GOShadingDecodeMap() = default;
    // The pairs of the array in order (a last odd number is ignored); bits from 1 to 32.
    GOShadingDecodeMap(const GTable<double>& decode, int32_t bits);

    // The largest packed value of b bits, 2^b - 1 (4294967295 for 32 bits); 0 outside 1 to 32.
    static uint32_t LargestPackedValue(int32_t bits);

    // Replaces each value v_i by scale_i * v_i + offset_i; values beyond the pairs stay.
    void Apply(GTable<double>& values) const;
    int32_t GetPairCount() const { return mOffsets.GetCount(); }
    uint32_t GetLargest() const { return mLargest; }

private:
    GTable<double> mScales;
    GTable<double> mOffsets;
    uint32_t mLargest = 0;
};
