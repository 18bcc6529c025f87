#pragma once

#include "core/containers/GDict.h"

#include <cstdint>

class QComboBox;
class QWidget;

// What the resolution check and select share: the image-kind popup ("any image", "color or
// grayscale image", "1-bit image" storing 0, 1, 2) and the comparison popup whose eight items
// store the resolution comparator codes (0 less than, 1 less than or equal to, 2 more than,
// 3 more than or equal to, 4 strictly between, 5 between, 6 equal to, 7 not equal to).
QComboBox* CreateResolutionImageKindPopup(QWidget* parent);
GDict<int32_t, int32_t>& MakeResolutionImageKindMap(GDict<int32_t, int32_t>& values);
QComboBox* CreateResolutionComparatorPopup(QWidget* parent);
GDict<int32_t, int32_t>& MakeResolutionComparatorMap(GDict<int32_t, int32_t>& values);
// The second limit and its "and" are shown for the two range items (6 and 7), hidden for the
// other six; any other index (none selected included) leaves them as they are.
void ShowResolutionRange(int index, QWidget* andLabel, QWidget* secondLimit);
