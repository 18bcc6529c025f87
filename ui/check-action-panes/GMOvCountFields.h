#pragma once

#include <cstdint>
#include <initializer_list>

class GvvLineEditWithVariable;
class QComboBox;
class QWidget;

// What the count panes share: a number field that takes whole numbers from 0 up (or a variable),
// and comparison popups filled from text ids.
GvvLineEditWithVariable* CreateCountField(QWidget* parent, int fixedWidth);
QComboBox* CreateComparisonPopup(QWidget* parent, std::initializer_list<int32_t> textIds);
