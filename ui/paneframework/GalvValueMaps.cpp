/*
 * Fills the index-to-value dictionaries for the choice handlers, each builder giving
 * MakeIndexValueMap its own count, first value and, where needed, step.
 */
#include "ui/paneframework/GalvValueMaps.h"

GDict<int32_t, bool>& MakeIndexBoolMapInverted(GDict<int32_t, bool>& values) {
    // Counts down from 1: item 0 gives 1 + 0 * -1 = 1, true, and item 1 gives 1 + 1 * -1 = 0,
    // false.
    return MakeIndexValueMap(values, 2, 1, -1);
}

GDict<int32_t, bool>& MakeIndexBoolMap(GDict<int32_t, bool>& values) {
    return MakeIndexValueMap(values, 2, 0);
}

GDict<int32_t, int32_t>& MakeIndexValueMap_1to6(GDict<int32_t, int32_t>& values) {
    return MakeIndexValueMap(values, 6, 1);
}

GDict<int32_t, GComparatorBase::Operator>&
MakeIndexOperatorMap(GDict<int32_t, GComparatorBase::Operator>& values) {
    // Relies on six operators with consecutive values from kLessThan on, as item i is cast from
    // kLessThan + i.
    return MakeIndexValueMap(values, 6, GComparatorBase::kLessThan);
}

GDict<int32_t, int32_t>& MakeIndexValueMap_1to5(GDict<int32_t, int32_t>& values) {
    return MakeIndexValueMap(values, 5, 1);
}

GDict<int32_t, GODocument::Binding>&
MakeIndexValueMap_1to2(GDict<int32_t, GODocument::Binding>& values) {
    return MakeIndexValueMap(values, 2, GODocument::kLeftToRight);
}

GDict<int32_t, int32_t>& MakeIndexValueMap_Identity14(GDict<int32_t, int32_t>& values) {
    return MakeIndexValueMap(values, 14, 0);
}
