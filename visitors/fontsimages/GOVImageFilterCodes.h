#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAFilter.h"

#include <cstdint>

// Filter type codes (GAFilter::GetFilterType) as bits of a stored filter mask: code c is the
// bit 1 << c for the codes 0-9 (9 is any filter the object layer does not know); other codes
// have no bit. The image compression, filter-type and filter visitors store sets of filter
// types this way; the sign bit of a mask says that every filter of an image must be in it.
namespace GOVImageFilterCodes {

constexpr int32_t kLastCode = 9;
constexpr int32_t kAllFiltersBit = int32_t(0x80000000u);

// 1 << code for the codes 0-9, else 0.
constexpr int32_t MaskBitOfCode(int32_t code) {
    return code >= 0 && code <= kLastCode ? int32_t(1) << code : 0;
}

// The code whose bit is the value, -1 for a value that is not exactly one of the bits.
constexpr int32_t CodeOfMaskBit(int32_t bit) {
    for (int32_t code = 0; code <= kLastCode; ++code)
        if (bit == (int32_t(1) << code))
            return code;
    return -1;
}

inline bool MaskHasCode(int32_t mask, int32_t code) {
    return (mask & MaskBitOfCode(code)) != 0;
}

inline bool MaskWantsEveryFilter(int32_t mask) {
    return mask < 0;
}

// The bit of the descriptor's type, 0 for an empty handle.
inline int32_t MaskBitOfFilter(const GAFilter& filter) {
    return filter.IsValid() ? MaskBitOfCode(filter.GetFilterType()) : 0;
}

// The mask of all filters of the list (the sign bit clear).
inline int32_t MaskOfFilters(const GTable<GAFilter>& filters) {
    int32_t mask = 0;
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        mask |= MaskBitOfFilter(filters[i]);
    return mask;
}

} // namespace GOVImageFilterCodes
