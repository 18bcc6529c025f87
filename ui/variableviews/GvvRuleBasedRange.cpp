/*
 * Lets the user edit two bounds, each with a whole-number box and a length box, of which a stacked
 * layout shows one. An edit in a box reaches BoundChanged, which sends the range text built from
 * the shown page. SetResultType switches both stacks together, and SetValue fills both pages.
 * While these two write to the boxes, mBusy holds BoundChanged back.
 */
#include "ui/variableviews/GvvRuleBasedRange.h"

#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "variables/GvOperatorInRange.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kGvvRuleBasedRangeAnd = 4400161;

// Drops the fraction towards zero and clamps to the range of int, since converting a double
// outside it is undefined: 2.9 gives 2, -2.9 gives -2, 3e9 gives 2147483647. NaN would pass both
// range tests, so it is caught first and gives 0.
int GvvRuleBasedRangeTruncated(double value) {
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (truncated >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(truncated);
}

} // namespace

GvvRuleBasedRange::GvvRuleBasedRange(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int bound = 0; bound < 2; ++bound) {
        mInts[bound] = new GQUIIntSpinBox(this);
        mUnits[bound] = new GQUIUnitSpinBox(this);
        mInts[bound]->setObjectName(bound ? QStringLiteral("UpperNumber")
                                          : QStringLiteral("LowerNumber"));
        mUnits[bound]->setObjectName(bound ? QStringLiteral("UpperLength")
                                           : QStringLiteral("LowerLength"));
        mInts[bound]->setMinimumWidth(50);
        mUnits[bound]->setMinimumWidth(50);
        mUnits[bound]->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        mStacks[bound] = new QStackedLayout();
        mStacks[bound]->addWidget(mInts[bound]);
        mStacks[bound]->addWidget(mUnits[bound]);
        mStacks[bound]->setCurrentIndex(0);
        connect(mInts[bound], QOverload<int>::of(&QSpinBox::valueChanged), this,
                &GvvRuleBasedRange::BoundChanged);
        connect(mUnits[bound], &GQUIUnitSpinBox::ValueChanged, this,
                &GvvRuleBasedRange::BoundChanged);
    }
    auto* label = new QLabel(GetLocalizedQString(kGvvRuleBasedRangeAnd), this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addLayout(mStacks[0]);
    layout->addWidget(label);
    layout->addLayout(mStacks[1]);
}

GvvRuleBasedRange::~GvvRuleBasedRange() = default;

int GvvRuleBasedRange::GetPage() const {
    return mStacks[0]->currentIndex();
}

GvValue GvvRuleBasedRange::GetRangeValue() const {
    if (GetPage() == 0)
        return GvOperatorInRange::FormatRange(mInts[0]->value(), mInts[1]->value());
    return GvOperatorInRange::FormatRange(mUnits[0]->value(), mUnits[1]->value());
}

QSize GvvRuleBasedRange::sizeHint() const {
    const QSize hint = layout()->sizeHint();
    return QSize(hint.width() + 65, hint.height());
}

void GvvRuleBasedRange::BoundChanged() {
    if (!mBusy)
        emit ValueChanged(GetRangeValue());
}

// The type doubles as the page index, so other types must not reach setCurrentIndex; they leave
// the page as it is. No signal is sent from here: a caller has to compare the value before and
// after, as GvvRuleBasedValue::Retype does.
void GvvRuleBasedRange::SetResultType(GvVariableTypes::Result inType) {
    if ((inType != GvVariableTypes::kNumber && inType != GvVariableTypes::kLength) ||
        inType == GetPage())
        return;
    // The former state is put back at the end instead of false, so a call made while the guard is
    // up leaves it up.
    const bool busy = mBusy;
    mBusy = true;
    for (int bound = 0; bound < 2; ++bound) {
        if (inType == GvVariableTypes::kLength)
            mUnits[bound]->setValue(mInts[bound]->value());
        else
            mInts[bound]->setValue(GvvRuleBasedRangeTruncated(mUnits[bound]->value()));
        mStacks[bound]->setCurrentIndex(inType);
    }
    mBusy = busy;
}

void GvvRuleBasedRange::SetValue(const GvValue& inValue) {
    double lower = 0;
    double upper = 0;
    // An equal value sends nothing, and a value that does not parse leaves the bounds alone.
    if (inValue == GetRangeValue() || !GvOperatorInRange::ParseRange(inValue, lower, upper))
        return;
    const bool busy = mBusy;
    mBusy = true;
    mInts[0]->setValue(GvvRuleBasedRangeTruncated(lower));
    mInts[1]->setValue(GvvRuleBasedRangeTruncated(upper));
    mUnits[0]->setValue(lower);
    mUnits[1]->setValue(upper);
    mBusy = busy;
    // One signal stands for up to four box changes. It carries the shown page's text: bounds 1.5
    // and 2.5 go out as 1 and 2 from the whole-number page.
    if (!busy)
        emit ValueChanged(GetRangeValue());
}
