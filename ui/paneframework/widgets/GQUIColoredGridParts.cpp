/*
 * Makes and fills the entry boxes and labels of the coloured slider grids, and holds the clamp and
 * comparison they apply to amounts.
 */
#include "ui/paneframework/widgets/GQUIColoredGridParts.h"

#include "core/geometry/GComparisonTolerance.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"

#include <QLabel>

namespace coloredgrid {

namespace {
constexpr int kColoredGridEntryMaximumWidth = 50;
constexpr int kColoredGridEntryDecimals = 2;
} // namespace

GQUIDoubleSpinBoxWithLineEdit* MakeEntry(QWidget* parent, const QString& name, double minimum,
                                         double maximum) {
    auto* entry = new GQUIDoubleSpinBoxWithLineEdit(parent);
    entry->setObjectName(name);
    // Without tracking, typing 45 reports one change when editing ends, not one for 4 and another
    // for 45.
    entry->setKeyboardTracking(false);
    entry->setDecimals(kColoredGridEntryDecimals);
    entry->setButtonSymbols(QAbstractSpinBox::NoButtons);
    entry->setMaximumWidth(kColoredGridEntryMaximumWidth);
    entry->setRange(minimum, maximum);
    return entry;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void WriteEntry(GQUIDoubleSpinBoxWithLineEdit* entry, double number) {
    // Blocks until the function returns, so that valueChanged cannot reach a grid's slot and be
    // taken for user input.
    GQUISignalBlocker blocker(entry);
    entry->SetValue(number);
}

bool EntryShowsText(const GQUIDoubleSpinBoxWithLineEdit* entry) {
    return !entry->text().isEmpty();
}

double HoldToUnit(double value) {
    // The test is negated because comparisons with not-a-number are false; value <= 0.0 would let
    // it through.
    if (!(value > 0.0))
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

bool SameComponent(double a, double b) {
    return GComparisonTolerance::IsNearlyEqual(a, b);
}

} // namespace coloredgrid
