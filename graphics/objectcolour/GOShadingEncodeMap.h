#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

// The linear map from values to the packed values of a mesh shading's vertex fields: per Decode
// pair (dmin, dmax) the offset dmin and the scale (2^b - 1) / (dmax - dmin). A packed value
// keeps the low b bits when written, so a value outside its pair would come back near the
// other end of the range: packed values are clamped to 0 .. 2^b - 1.
class GOShadingEncodeMap {
public:
    GOShadingEncodeMap() = default;
    // The pairs of the array in order (a last odd number is ignored); bits from 1 to 32.
    GOShadingEncodeMap(const GTable<double>& decode, int32_t bits);

    // Empties out and appends, per pair i, (v_i - offset_i) * scale_i truncated toward zero and
    // clamped to 0 .. 2^b - 1 (not-a-number gives 0). Values beyond the pairs are left out.
    void Apply(const GTable<double>& values, GTable<uint32_t>& out) const;
    uint32_t GetLargest() const { return mLargest; }

private:
    GTable<double> mScales;
    GTable<double> mOffsets;
    uint32_t mLargest = 0;
};
