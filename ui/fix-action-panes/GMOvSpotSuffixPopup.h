#pragma once

#include "core/containers/GDict.h"

#include <cstdint>

class QComboBox;
class QWidget;

// The popup of the spot-colour suffixes the suffix actions share: item i stands for suffix i,
// "CV" first, then "None of above" last; `values` receives the identity map over the items.
QComboBox* NewSpotSuffixPopup(QWidget* parent, GDict<int32_t, int32_t>& values);
