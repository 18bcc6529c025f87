/*
 * Keeps a slider and a number field in step for each row and converts between the range shown and
 * the range delivered. The slider counts whole steps from 0, the field holds the shown number, and
 * the delivered value is worked out from the field when asked for. A change of either widget
 * arrives in a slot shared by all rows, which finds its row through sender(), updates the partner
 * and emits SliderGridChanged. The exchange between the two ends because setting a value a widget
 * already has emits nothing.
 */
#include "ui/paneframework/widgets/GQUISliderGrid.h"

#include "core/text/GString.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/AbsoluteJumpStyle.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"
#include "ui/paneframework/widgets/KeyInputSuppressor.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kGridSliderMinimumWidth = 50;
constexpr int kGridFieldMaximumWidth = 50;

// Counts how often the steps can be divided by ten before they reach 1 or less: 1 gives 0
// decimals, 10 gives 1, 25 and 100 give 2.
int32_t DecimalsOfStepsPerUnit(int32_t stepsPerUnit) {
    int32_t decimals = 0;
    for (double steps = stepsPerUnit; steps > 1.0; steps /= 10.0)
        ++decimals;
    return decimals;
}

// A slider end from a product of the range and its steps, kept inside what a slider can hold.
int GridSliderEnd(double steps) {
    // Written as a negation so that NaN also ends at 0.
    if (!(steps > 0.0))
        return 0;
    if (steps >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(std::lround(steps));
}

} // namespace

GQUISliderGrid::GQUISliderGrid(QWidget* parent, int32_t rowCount) : QWidget(parent) {
    mLayout = new QGridLayout(this);
    mLayout->setColumnStretch(1, 1);
    // A negative row count gives a grid without rows.
    mRows.resize(size_t(std::max<int32_t>(rowCount, 0)));
    for (size_t i = 0; i < mRows.size(); ++i) {
        Row& row = mRows[i];
        const int line = int(i);
        row.mName = new QLabel(this);
        row.mSlider = new QSlider(Qt::Horizontal, this);
        row.mSlider->setObjectName(QStringLiteral("Slider%1").arg(line));
        row.mSlider->setMinimumWidth(kGridSliderMinimumWidth);
        row.mSlider->setRange(0, 100);
        // setStyle does not take ownership, so the row keeps the style alive.
        row.mStyle = std::make_unique<AbsoluteJumpStyle>();
        row.mSlider->setStyle(row.mStyle.get());
        row.mSlider->installEventFilter(new KeyInputSuppressor(this));
        row.mField = new GQUIDoubleSpinBox(this);
        row.mField->setObjectName(QStringLiteral("Field%1").arg(line));
        // Without keyboard tracking the field reports a number when it is finished, not at each
        // key. Otherwise EntryChanged would snap half-typed input.
        row.mField->setKeyboardTracking(false);
        row.mField->setButtonSymbols(QAbstractSpinBox::NoButtons);
        row.mField->setMaximumWidth(kGridFieldMaximumWidth);
        row.mField->setRange(0.0, 100.0);
        row.mField->setDecimals(0);
        row.mField->setValue(0.0);
        row.mUnit = new QLabel(this);
        mLayout->addWidget(row.mName, line, 0);
        mLayout->addWidget(row.mSlider, line, 1);
        mLayout->addWidget(row.mField, line, 2);
        mLayout->addWidget(row.mUnit, line, 3);
        connect(row.mSlider, SIGNAL(valueChanged(int)), this, SLOT(SliderChanged(int)));
        connect(row.mField, SIGNAL(valueChanged(double)), this, SLOT(EntryChanged()));
    }
    // Taken once, while the labels are still empty.
    setMinimumWidth(sizeHint().width());
}

GQUISliderGrid::~GQUISliderGrid() {
    // The styles go before the sliders that use them.
    for (Row& row : mRows)
        row.mSlider->setStyle(nullptr);
}

void GQUISliderGrid::SetLabel(const GString& text, int32_t row) {
    if (HasRow(row))
        mRows[size_t(row)].mName->setText(QStringFromGString(text));
}

void GQUISliderGrid::SetUnitLabel(const GString& text, int32_t row) {
    if (HasRow(row))
        mRows[size_t(row)].mUnit->setText(QStringFromGString(text));
}

void GQUISliderGrid::SetRange(double minimum, double maximum, int32_t stepsPerUnit, int32_t row) {
    // Without a step per unit there is no step grid to put the slider on.
    if (!HasRow(row) || stepsPerUnit < 1)
        return;
    Row& entry = mRows[size_t(row)];
    // The row's numbers are stored before the widgets change: a smaller slider range can clamp the
    // position and emit valueChanged, and SliderChanged then computes with these numbers.
    entry.mDisplayMinimum = minimum;
    entry.mDisplayMaximum = maximum;
    // The value range is reset here too, so SetValueRange has to be called after SetRange to last.
    entry.mValueMinimum = minimum;
    entry.mValueMaximum = maximum;
    entry.mStepsPerUnit = stepsPerUnit;
    // The slider always starts at 0: a range of -5 to 5 with 10 steps per unit gives positions 0
    // to 100.
    entry.mSlider->setRange(0, GridSliderEnd((maximum - minimum) * stepsPerUnit));
    // Decimals come before the range, because a double spin box rounds its limits to the decimals
    // it has.
    entry.mField->setDecimals(DecimalsOfStepsPerUnit(stepsPerUnit));
    entry.mField->setRange(minimum, maximum);
}

void GQUISliderGrid::SetValueRange(double minimum, double maximum, int32_t row) {
    if (!HasRow(row))
        return;
    mRows[size_t(row)].mValueMinimum = minimum;
    mRows[size_t(row)].mValueMaximum = maximum;
}

int GQUISliderGrid::SnapToStep(const Row& row, double shown) const {
    // Counts steps from the shown minimum. With -5 to 5 and 10 steps per unit, 1.26 lies 6.26
    // above the minimum, which is 62.6 steps and rounds to 63, shown as 1.3. Numbers below the
    // minimum count as 0 steps.
    const double steps =
        std::round(row.mStepsPerUnit *
                   std::max(0.0, std::min(row.mDisplayMaximum, shown) - row.mDisplayMinimum));
    if (!(steps > 0.0))
        return 0;
    return std::min(GridSliderEnd(steps), row.mSlider->maximum());
}

void GQUISliderGrid::SetValue(double value, int32_t row) {
    if (!HasRow(row))
        return;
    const Row& entry = mRows[size_t(row)];
    // Maps the value range linearly onto the shown range: with 0 to 1 delivered and 0 to 100
    // shown, 0.42 becomes 42.
    const double shown = (value - entry.mValueMinimum) *
                             (entry.mDisplayMaximum - entry.mDisplayMinimum) /
                             (entry.mValueMaximum - entry.mValueMinimum) +
                         entry.mDisplayMinimum;
    const int step = SnapToStep(entry, shown);
    // The field gets the snapped number, not the one passed in, so GetValue may differ from the
    // argument by up to half a step.
    entry.mField->setValue(entry.mDisplayMinimum + double(step) / entry.mStepsPerUnit);
    entry.mSlider->setValue(step);
}

double GQUISliderGrid::GetValue(int32_t row) const {
    if (!HasRow(row))
        return 0.0;
    const Row& entry = mRows[size_t(row)];
    // The inverse of the mapping in SetValue: a field at 42 gives 0.42 for a value range of 0 to
    // 1.
    return (entry.mField->value() - entry.mDisplayMinimum) *
               (entry.mValueMaximum - entry.mValueMinimum) /
               (entry.mDisplayMaximum - entry.mDisplayMinimum) +
           entry.mValueMinimum;
}

int32_t GQUISliderGrid::RowOfSender() const {
    // sender() is set only while a slot runs from a signal; a direct call finds no row and gets
    // -1, on which both slots return.
    const QObject* from = sender();
    for (size_t i = 0; i < mRows.size(); ++i) {
        if (from == mRows[i].mSlider || from == mRows[i].mField)
            return int32_t(i);
    }
    return -1;
}

void GQUISliderGrid::EntryChanged() {
    const int32_t row = RowOfSender();
    if (row < 0)
        return;
    const Row& entry = mRows[size_t(row)];
    const double shown = entry.mField->value();
    const int step = SnapToStep(entry, shown);
    const double snapped = entry.mDisplayMinimum + double(step) / entry.mStepsPerUnit;
    // The decimals alone may allow numbers between two steps. With 5 steps per unit from 0, the
    // field accepts 0.5, which is 2.5 steps, rounds to 3 and is corrected to 0.6. The blocker
    // keeps this correction from entering the slot again.
    if (snapped != shown) {
        GQUISignalBlocker blocker(entry.mField);
        entry.mField->setValue(snapped);
    }
    entry.mSlider->setValue(step);
    emit SliderGridChanged(row);
}

void GQUISliderGrid::SliderChanged(int inValue) {
    const int32_t row = RowOfSender();
    if (row < 0)
        return;
    const Row& entry = mRows[size_t(row)];
    // Turns steps back into the shown number: position 63 at 10 steps per unit from -5 gives 1.3.
    entry.mField->setValue(double(inValue) / entry.mStepsPerUnit + entry.mDisplayMinimum);
    emit SliderGridChanged(row);
}
