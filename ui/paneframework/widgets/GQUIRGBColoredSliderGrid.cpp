/*
 * Shows one RGB colour as three rows of name, slider, entry and unit, with mComponents as the
 * shared state in 0 to 1. A change of a slider or an entry is written to its component, then
 * Refresh brings the other widgets in line with their signals blocked, and ValueChanged is emitted
 * last. The preference bridge decides through mPercent whether entries count to 100 or 255; a
 * change there rescales the display and leaves the components alone.
 */
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"

#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GQUIColoredGridParts.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSlider.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRGBNameTexts[3] = {11010004, 11010005, 11010006};
constexpr int32_t kRGBPercentText = 19;
// Prefixes of the widget names, as in redSlider; the index is the component number used
// throughout.
const char* const kRGBRoles[3] = {"red", "green", "blue"};

} // namespace

GQUIRGBColoredSliderGrid::GQUIRGBColoredSliderGrid(QWidget* parent) : QWidget(parent) {
    GQUIPreferenceBridge& bridge = GQUIPreferenceBridge::Instance();
    // Read before the entries are made, since Scale() gives them their maximum.
    mPercent = bridge.RGBValuesInPercent();
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (int32_t c = 0; c < 3; ++c) {
        const QString role = QString::fromLatin1(kRGBRoles[c]);
        mNames[c] = coloredgrid::MakeLabel(this, role + QStringLiteral("Label"),
                                           GetLocalizedQString(kRGBNameTexts[c]));
        mSliders[c] = new GQUIRGBColoredSlider(this);
        mSliders[c]->setObjectName(role + QStringLiteral("Slider"));
        mEntries[c] = coloredgrid::MakeEntry(this, role + QStringLiteral("Entry"), 0.0, Scale());
        mUnits[c] = coloredgrid::MakeLabel(this, role + QStringLiteral("Unit"),
                                           GetLocalizedQString(kRGBPercentText));
        // Rows start at 1, so row 0 of the layout stays empty.
        grid->addWidget(mNames[c], c + 1, 0);
        grid->addWidget(mSliders[c], c + 1, 1);
        grid->addWidget(mEntries[c], c + 1, 2);
        grid->addWidget(mUnits[c], c + 1, 3);
    }
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The grid layout was made without a parent; addLayout hands it to the box.
    box->addLayout(grid);
    box->addStretch();
    Refresh(kEverything);
    connect(mEntries[0], SIGNAL(valueChanged(double)), this, SLOT(REntryChanged()));
    connect(mSliders[0], SIGNAL(ValueChanged(double)), this, SLOT(RSliderChanged()));
    connect(mEntries[1], SIGNAL(valueChanged(double)), this, SLOT(GEntryChanged()));
    connect(mSliders[1], SIGNAL(ValueChanged(double)), this, SLOT(GSliderChanged()));
    connect(mEntries[2], SIGNAL(valueChanged(double)), this, SLOT(BEntryChanged()));
    connect(mSliders[2], SIGNAL(ValueChanged(double)), this, SLOT(BSliderChanged()));
    // Attached last, when all the widgets that Refresh touches exist. The destructor has to
    // detach, because the bridge outlives this grid and would notify a destroyed observer.
    bridge.Attach(this, 0);
}

GQUIRGBColoredSliderGrid::~GQUIRGBColoredSliderGrid() {
    GQUIPreferenceBridge::Instance().Detach(this);
}

void GQUIRGBColoredSliderGrid::SetRGB(double red, double green, double blue) {
    const double values[3] = {red, green, blue};
    bool shown = true;
    for (int32_t c = 0; c < 3; ++c) {
        // One component that differs, or one entry for which EntryShowsText is false, is enough to
        // rewrite the whole grid.
        if (!coloredgrid::SameComponent(values[c], mComponents[c]) ||
            !coloredgrid::EntryShowsText(mEntries[c]))
            shown = false;
    }
    if (shown)
        return;
    for (int32_t c = 0; c < 3; ++c)
        mComponents[c] = coloredgrid::HoldToUnit(values[c]);
    Refresh(kEverything);
}

void GQUIRGBColoredSliderGrid::GetRGB(double& red, double& green, double& blue) const {
    // Reads the sliders, not mComponents. Refresh runs before ValueChanged is emitted, so a slot
    // that calls this gets the new colour.
    red = mSliders[0]->GetValue();
    green = mSliders[1]->GetValue();
    blue = mSliders[2]->GetValue();
}

void GQUIRGBColoredSliderGrid::SetSlidersDisabled(bool red, bool green, bool blue) {
    mSliders[0]->setDisabled(red);
    mSliders[1]->setDisabled(green);
    mSliders[2]->setDisabled(blue);
    Refresh(kEverything);
}

void GQUIRGBColoredSliderGrid::SetLineEdits(QLineEdit* red, QLineEdit* green, QLineEdit* blue) {
    mEntries[0]->InstallLineEdit(red);
    mEntries[1]->InstallLineEdit(green);
    mEntries[2]->InstallLineEdit(blue);
}

void GQUIRGBColoredSliderGrid::Changed(Subject* subject) {
    GQUIPreferenceBridge& bridge = GQUIPreferenceBridge::Instance();
    if (subject != &bridge)
        return;
    // mPercent must change before Refresh, which scales the entries by it. A component of 0.2 then
    // reads 20 in percent or 51 out of 255.
    mPercent = bridge.RGBValuesInPercent();
    Refresh(kEverything);
}

void GQUIRGBColoredSliderGrid::Refresh(int32_t source) {
    const QString percent = GetLocalizedQString(kRGBPercentText);
    for (int32_t c = 0; c < 3; ++c) {
        const bool perByte = !mPercent && mSliders[c]->isEnabled();
        mUnits[c]->setText(perByte ? QStringLiteral("/255") : percent);
    }
    for (int32_t c = 0; c < 3; ++c) {
        // Lowering the maximum from 255 to 100 can clamp the number still in the entry and emit
        // valueChanged. Unblocked, that would reach EntryChanged and turn a mere change of scale
        // into a change of colour.
        GQUISignalBlocker blocker(mEntries[c]);
        mEntries[c]->setMaximum(Scale());
    }
    const double r = mComponents[0];
    const double g = mComponents[1];
    const double b = mComponents[2];
    for (int32_t c = 0; c < 3; ++c) {
        // The slider the change came from is left as it is. The other two need new ramps even
        // though their values stand, because their track colours contain the changed component.
        if (source != 2 * c) {
            GQUISignalBlocker blocker(mSliders[c]);
            if (c == 0)
                mSliders[c]->SetRedRamp(r, g, b);
            else if (c == 1)
                mSliders[c]->SetGreenRamp(r, g, b);
            else
                mSliders[c]->SetBlueRamp(r, g, b);
        }
        // The entry being edited is skipped, so its text is not rewritten under the user.
        if (source != 2 * c + 1)
            coloredgrid::WriteEntry(mEntries[c], Scale() * mComponents[c]);
    }
}

void GQUIRGBColoredSliderGrid::EntryChanged(int32_t component) {
    // The entry's number is brought back to 0 to 1 with the current scale: 51 out of 255 gives
    // 0.2.
    mComponents[component] = coloredgrid::HoldToUnit(mEntries[component]->GetLastValue() / Scale());
    // Names entry 2c + 1 as the source, so green's entry passes 3 and green's slider passes 2.
    Refresh(2 * component + 1);
    emit ValueChanged();
}

void GQUIRGBColoredSliderGrid::SliderChanged(int32_t component) {
    mComponents[component] = mSliders[component]->GetValue();
    Refresh(2 * component);
    emit ValueChanged();
}

void GQUIRGBColoredSliderGrid::REntryChanged() {
    EntryChanged(0);
}

void GQUIRGBColoredSliderGrid::RSliderChanged() {
    SliderChanged(0);
}

void GQUIRGBColoredSliderGrid::GEntryChanged() {
    EntryChanged(1);
}

void GQUIRGBColoredSliderGrid::GSliderChanged() {
    SliderChanged(1);
}

void GQUIRGBColoredSliderGrid::BEntryChanged() {
    EntryChanged(2);
}

void GQUIRGBColoredSliderGrid::BSliderChanged() {
    SliderChanged(2);
}
