#pragma once

#include "core/containers/GDict.h"
#include "core/text/GComparatorBase.h"
#include "model/GODocument.h"

#include <cstdint>

// The dictionaries from a popup item (or radio button id) to the value its setting stores, as
// the choice handlers take them. Every builder empties the dictionary it is given, fills it with
// exactly its entries and returns it.

// Item i stands for first + i * step, for i from 0 below count.
template <typename T>
GDict<int32_t, T>& MakeIndexValueMap(GDict<int32_t, T>& values, int32_t count, int32_t first,
                                     int32_t step = 1) {
    values = GDict<int32_t, T>(5);
    for (int32_t i = 0; i < count; ++i)
        values.Set(i, static_cast<T>(first + i * step));
    return values;
}

template <typename T>
GDict<int32_t, T> MakeIndexValueMap(int32_t count, int32_t first) {
    GDict<int32_t, T> values;
    MakeIndexValueMap(values, count, first);
    return values;
}

// 0 true, 1 false.
GDict<int32_t, bool>& MakeIndexBoolMapInverted(GDict<int32_t, bool>& values);
// 0 false, 1 true.
GDict<int32_t, bool>& MakeIndexBoolMap(GDict<int32_t, bool>& values);
// The six comparison codes 1 to 6, "less than" first.
GDict<int32_t, int32_t>& MakeIndexValueMap_1to6(GDict<int32_t, int32_t>& values);
GDict<int32_t, GComparatorBase::Operator>&
MakeIndexOperatorMap(GDict<int32_t, GComparatorBase::Operator>& values);
// The five page boxes 1 to 5, the media box first.
GDict<int32_t, int32_t>& MakeIndexValueMap_1to5(GDict<int32_t, int32_t>& values);
// Left, then right.
GDict<int32_t, GODocument::Binding>&
MakeIndexValueMap_1to2(GDict<int32_t, GODocument::Binding>& values);
// Item i stands for i, for the fourteen spot-suffix items.
GDict<int32_t, int32_t>& MakeIndexValueMap_Identity14(GDict<int32_t, int32_t>& values);
