/*
 * Keeps one level in step between a slider working in 0-1 and an entry box working in percent. A
 * slot takes the level from the control that changed, writes it to the other one and emits
 * ValueChanged. The slider is written under a signal blocker, because its SetValue announces even
 * values set by code.
 */
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"

#include "core/text/GString.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GQUIColoredGridParts.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGrayBrightnessText = 11010024;
constexpr int32_t kGrayPercentText = 19;

} // namespace

GQUIGrayColoredSliderGrid::GQUIGrayColoredSliderGrid(QWidget* parent, const GString& name,
                                                     int32_t direction)
    : QWidget(parent) {
    const bool named = !name.IsEmpty();
    mName = coloredgrid::MakeLabel(this, QStringLiteral("grayLabel"),
                                   named ? QStringFromGString(name)
                                         : GetLocalizedQString(kGrayBrightnessText));
    mSlider = new GQUIGrayColoredSlider(this);
    mSlider->setObjectName(QStringLiteral("graySlider"));
    {
        GQUISignalBlocker blocker(mSlider);
        mSlider->SetValue(0.0);
    }
    // A direction of kByName without a name matches neither branch, so the slider keeps its own
    // default levels, 0 to 1, which is black to white.
    if (direction == kBlackToWhite) {
        mSlider->SetStart(0.0);
        mSlider->SetEnd(1.0);
    } else if (direction == kWhiteToBlack || (direction == kByName && named)) {
        mSlider->SetStart(1.0);
        mSlider->SetEnd(0.0);
    }
    mEntry = coloredgrid::MakeEntry(this, QStringLiteral("grayEntry"), 0.0, 100.0);
    mUnit = coloredgrid::MakeLabel(this, QStringLiteral("grayUnit"),
                                   GetLocalizedQString(kGrayPercentText));
    auto* row = new QHBoxLayout;
    row->addWidget(mName);
    row->addWidget(mSlider, 1);
    row->addWidget(mEntry);
    row->addWidget(mUnit);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(row);
    box->addStretch();
    connect(mEntry, SIGNAL(valueChanged(double)), this, SLOT(GrayEntryChanged()));
    connect(mSlider, SIGNAL(ValueChanged(double)), this, SLOT(GraySliderChanged()));
}

GQUIGrayColoredSliderGrid::~GQUIGrayColoredSliderGrid() = default;

void GQUIGrayColoredSliderGrid::SetValue(double value) {
    // An equal level is not enough to skip the work: a box without text still has to be written.
    if (coloredgrid::SameComponent(value, mValue) && coloredgrid::EntryShowsText(mEntry))
        return;
    mValue = coloredgrid::HoldToUnit(value);
    {
        GQUISignalBlocker blocker(mSlider);
        mSlider->SetValue(mValue);
    }
    coloredgrid::WriteEntry(mEntry, 100.0 * mValue);
}

// Read from the slider, which agrees with mValue because each change of the level is either
// written to it or comes from it.
double GQUIGrayColoredSliderGrid::GetValue() const {
    return mSlider->GetValue();
}

void GQUIGrayColoredSliderGrid::SetSliderDisabled(bool disabled) {
    mSlider->setDisabled(disabled);
}

// QAbstractSpinBox deletes its former line edit when given a new one, so pointers to the old edit
// must not be kept. A null edit is ignored.
void GQUIGrayColoredSliderGrid::SetLineEdit(QLineEdit* edit) {
    mEntry->InstallLineEdit(edit);
}

void GQUIGrayColoredSliderGrid::GrayEntryChanged() {
    // An entry of 40 gives 0.4. The box connects its own slot in its constructor, before this one
    // is connected, so GetLastValue is already up to date. While the line edit is in NoEcho mode
    // it still returns the earlier number.
    mValue = coloredgrid::HoldToUnit(mEntry->GetLastValue() / 100.0);
    {
        // Otherwise GraySliderChanged would run, rewrite the box the user is typing in and emit a
        // second time.
        GQUISignalBlocker blocker(mSlider);
        mSlider->SetValue(mValue);
    }
    emit ValueChanged();
}

void GQUIGrayColoredSliderGrid::GraySliderChanged() {
    mValue = mSlider->GetValue();
    coloredgrid::WriteEntry(mEntry, 100.0 * mValue);
    emit ValueChanged();
}
