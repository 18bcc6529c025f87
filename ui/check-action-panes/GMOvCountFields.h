#pragma once

#include <cstdint>
#include <initializer_list>

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QWidget;

// What the count panes share: a number field that takes whole numbers from 0 up (or a variable),
// and comparison popups filled from text ids.
GvvLineEditWithVariable* CreateCountField(QWidget* parent, int fixedWidth);
QComboBox* CreateComparisonPopup(QWidget* parent, std::initializer_list<int32_t> textIds);

// The colour-plate panes: a lead text over the fill and stroke boxes ("Fill", "Stroke"), then
// "Number of color plates must be" over the comparison ("Operator") and the count ("RefNum").
struct ColorPlateFields {
    QComboBox* comparison;
    GvvLineEditWithVariable* number;
    GvvCheckBoxWithVariable* fill;
    GvvCheckBoxWithVariable* stroke;
};
ColorPlateFields CreateColorPlateFields(QWidget* pane, int32_t leadText,
                                        std::initializer_list<int32_t> comparisonTexts);
