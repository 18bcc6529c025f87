// The character classes and one-unit case mappings behind the string's case-blind and
// white-space operations.

#include "ZQTypes/zq_iinterface.h"

#include "ZQTypes/Private/Source/zq_chartables.h"

namespace {

// The row of a unit's block in the tables, or -1 for a unit outside the classed blocks.
int ZQCharClassesRow(ZQ_TUniChar unit) {
    const unsigned block = unit >> 8;
    for (unsigned i = 0; i < sizeof(kZQ_CharBlocks); ++i) {
        if (kZQ_CharBlocks[i] == block) {
            return static_cast<int>(i * 256 + (unit & 0xFF));
        }
    }
    return -1;
}

} // namespace

ZQ_TUInt8 ZQ_CharHasClass(ZQ_TUniChar unit, ZQ_TUInt8 mask) {
    const int row = ZQCharClassesRow(unit);
    return row < 0 ? 0 : static_cast<ZQ_TUInt8>(kZQ_CharClasses[row] & mask);
}

bool ZQ_IsSpace(ZQ_TUniChar unit) {
    return ZQ_CharHasClass(unit, kZQ_CharSpace) != 0;
}

ZQ_TUniChar ZQ_ToLower(ZQ_TUniChar unit) {
    const int row = ZQCharClassesRow(unit);
    return row < 0 ? unit : kZQ_CharToLower[row];
}

ZQ_TUniChar ZQ_ToUpper(ZQ_TUniChar unit) {
    const int row = ZQCharClassesRow(unit);
    return row < 0 ? unit : kZQ_CharToUpper[row];
}
