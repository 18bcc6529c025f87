#pragma once

#include <QString>

class GQUIDoubleSpinBoxWithLineEdit;
class QLabel;
class QWidget;

// The pieces every coloured slider grid builds alike.
namespace coloredgrid {

// An entry box of a grid: two decimals, no step buttons, no keyboard tracking, at most 50
// pixels wide, with the range given.
GQUIDoubleSpinBoxWithLineEdit* MakeEntry(QWidget* parent, const QString& name, double minimum,
                                         double maximum);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text);
// Writes the number with the entry's signals blocked.
void WriteEntry(GQUIDoubleSpinBoxWithLineEdit* entry, double number);
// Whether the entry's line edit holds any text.
bool EntryShowsText(const GQUIDoubleSpinBoxWithLineEdit* entry);
// Clamps into 0-1; not-a-number gives 0.
double HoldToUnit(double value);
// Both nearly equal under the global tolerance.
bool SameComponent(double a, double b);

} // namespace coloredgrid
