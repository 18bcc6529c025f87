#pragma once

#include "core/containers/GDict.h"

#include <cstdint>
#include <initializer_list>

class GvvLineEditWithVariable;
class QComboBox;
class QWidget;

// What the count panes share: a number field that takes whole numbers from 0 up (or a variable),
// and comparison popups filled from text ids.
GvvLineEditWithVariable* CreateCountField(QWidget* parent, int fixedWidth);
QComboBox* CreateComparisonPopup(QWidget* parent, std::initializer_list<int32_t> textIds);

// Item index i stands for the value first + i.
template <typename T>
GDict<int32_t, T> MakeIndexValueMap(int32_t count, int32_t first) {
    GDict<int32_t, T> values;
    for (int32_t i = 0; i < count; ++i)
        values.Set(i, static_cast<T>(first + i));
    return values;
}
