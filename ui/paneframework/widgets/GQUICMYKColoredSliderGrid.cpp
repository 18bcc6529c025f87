/*
 * Keeps four ink amounts in mComponents and shows each as a slider and a percent entry in one row.
 * A change in a slider or entry goes through its slot to SliderChanged or EntryChanged, which
 * stores the amount, refreshes the other controls and emits ValueChanged. Refresh blocks the
 * controls' signals while it writes, so its updates do not come back as user changes.
 */
#include "ui/paneframework/widgets/GQUICMYKColoredSliderGrid.h"

#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GQUIColoredGridParts.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Indexed cyan, magenta, yellow, black, the order that the member arrays and the slots' component
// numbers share.
constexpr int32_t kCMYKNameTexts[4] = {11010000, 11010001, 11010002, 11010003};
constexpr int32_t kCMYKPercentText = 19;
const char* const kCMYKRoles[4] = {"cyan", "magenta", "yellow", "black"};

} // namespace

GQUICMYKColoredSliderGrid::GQUICMYKColoredSliderGrid(QWidget* parent,
                                                     GQUICMYKDisplayConversion conversion)
    : QWidget(parent) {
    auto* grid = new QGridLayout;
    // Only the slider column takes spare width; labels, entries and units keep their own.
    grid->setColumnStretch(1, 1);
    for (int32_t c = 0; c < 4; ++c) {
        const QString role = QString::fromLatin1(kCMYKRoles[c]);
        mNames[c] = coloredgrid::MakeLabel(this, role + QStringLiteral("Label"),
                                           GetLocalizedQString(kCMYKNameTexts[c]));
        mSliders[c] = new GQUICMYKColoredSlider(this, conversion);
        mSliders[c]->setObjectName(role + QStringLiteral("Slider"));
        mEntries[c] = coloredgrid::MakeEntry(this, role + QStringLiteral("Entry"), 0.0, 100.0);
        mUnits[c] = coloredgrid::MakeLabel(this, role + QStringLiteral("Unit"),
                                           GetLocalizedQString(kCMYKPercentText));
        grid->addWidget(mNames[c], c, 0);
        grid->addWidget(mSliders[c], c, 1);
        grid->addWidget(mEntries[c], c, 2);
        grid->addWidget(mUnits[c], c, 3);
    }
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(grid);
    // The stretch takes the spare height, so the rows stay together at the top.
    box->addStretch();
    Refresh(kEverything);
    connect(mEntries[0], SIGNAL(valueChanged(double)), this, SLOT(CEntryChanged()));
    connect(mSliders[0], SIGNAL(ValueChanged(double)), this, SLOT(CSliderChanged()));
    connect(mEntries[1], SIGNAL(valueChanged(double)), this, SLOT(MEntryChanged()));
    connect(mSliders[1], SIGNAL(ValueChanged(double)), this, SLOT(MSliderChanged()));
    connect(mEntries[2], SIGNAL(valueChanged(double)), this, SLOT(YEntryChanged()));
    connect(mSliders[2], SIGNAL(ValueChanged(double)), this, SLOT(YSliderChanged()));
    connect(mEntries[3], SIGNAL(valueChanged(double)), this, SLOT(KEntryChanged()));
    connect(mSliders[3], SIGNAL(ValueChanged(double)), this, SLOT(KSliderChanged()));
}

GQUICMYKColoredSliderGrid::~GQUICMYKColoredSliderGrid() = default;

// An emptied entry counts as not shown, so setting the same components again puts its number back;
// otherwise nearly equal input returns early and leaves the controls alone.
void GQUICMYKColoredSliderGrid::SetCMYK(double cyan, double magenta, double yellow, double black) {
    const double values[4] = {cyan, magenta, yellow, black};
    bool shown = true;
    for (int32_t c = 0; c < 4; ++c) {
        if (!coloredgrid::SameComponent(values[c], mComponents[c]) ||
            !coloredgrid::EntryShowsText(mEntries[c]))
            shown = false;
    }
    if (shown)
        return;
    // Held to 0-1 before storing, so 1.2 becomes 1 and its entry is given 100.
    for (int32_t c = 0; c < 4; ++c)
        mComponents[c] = coloredgrid::HoldToUnit(values[c]);
    Refresh(kEverything);
}

// Reads the sliders, not the entries, whose two decimals may round an amount. EntryChanged updates
// the slider before it emits ValueChanged, so listeners read the new amount here.
void GQUICMYKColoredSliderGrid::GetCMYK(double& cyan, double& magenta, double& yellow,
                                        double& black) const {
    cyan = mSliders[0]->GetValue();
    magenta = mSliders[1]->GetValue();
    yellow = mSliders[2]->GetValue();
    black = mSliders[3]->GetValue();
}

void GQUICMYKColoredSliderGrid::SetSlidersDisabled(bool cyan, bool magenta, bool yellow,
                                                   bool black) {
    mSliders[0]->setDisabled(cyan);
    mSliders[1]->setDisabled(magenta);
    mSliders[2]->setDisabled(yellow);
    mSliders[3]->setDisabled(black);
}

void GQUICMYKColoredSliderGrid::SetLineEdits(QLineEdit* cyan, QLineEdit* magenta, QLineEdit* yellow,
                                             QLineEdit* black) {
    mEntries[0]->InstallLineEdit(cyan);
    mEntries[1]->InstallLineEdit(magenta);
    mEntries[2]->InstallLineEdit(yellow);
    mEntries[3]->InstallLineEdit(black);
}

// The source is a control code: 2 * i for slider i, 2 * i + 1 for entry i, and 8, which matches
// neither, to write everything. The named control is skipped because it already holds the amount.
// For magenta's entry the source is 3: all four sliders and entries 0, 2 and 3 are written.
void GQUICMYKColoredSliderGrid::Refresh(int32_t source) {
    const double c = mComponents[0];
    const double m = mComponents[1];
    const double y = mComponents[2];
    const double k = mComponents[3];
    for (int32_t i = 0; i < 4; ++i) {
        if (source != 2 * i) {
            // Each track depends on the other three inks, so one change recolours those tracks
            // too. The ramp call ends in SetValue, whose ValueChanged would otherwise run
            // SliderChanged.
            GQUISignalBlocker blocker(mSliders[i]);
            if (i == 0)
                mSliders[i]->SetCyanRamp(c, m, y, k);
            else if (i == 1)
                mSliders[i]->SetMagentaRamp(c, m, y, k);
            else if (i == 2)
                mSliders[i]->SetYellowRamp(c, m, y, k);
            else
                mSliders[i]->SetBlackRamp(c, m, y, k);
        }
        if (source != 2 * i + 1)
            coloredgrid::WriteEntry(mEntries[i], 100.0 * mComponents[i]);
    }
}

void GQUICMYKColoredSliderGrid::EntryChanged(int32_t component) {
    // An entry of 37.5 percent is stored as 0.375.
    mComponents[component] = coloredgrid::HoldToUnit(mEntries[component]->GetLastValue() / 100.0);
    Refresh(2 * component + 1);
    emit ValueChanged();
}

void GQUICMYKColoredSliderGrid::SliderChanged(int32_t component) {
    mComponents[component] = mSliders[component]->GetValue();
    // The moved slider needs no new ramp, as its own ink runs from 0 to 1 whatever its amount is.
    Refresh(2 * component);
    emit ValueChanged();
}

void GQUICMYKColoredSliderGrid::CEntryChanged() {
    EntryChanged(0);
}

void GQUICMYKColoredSliderGrid::CSliderChanged() {
    SliderChanged(0);
}

void GQUICMYKColoredSliderGrid::MEntryChanged() {
    EntryChanged(1);
}

void GQUICMYKColoredSliderGrid::MSliderChanged() {
    SliderChanged(1);
}

void GQUICMYKColoredSliderGrid::YEntryChanged() {
    EntryChanged(2);
}

void GQUICMYKColoredSliderGrid::YSliderChanged() {
    SliderChanged(2);
}

void GQUICMYKColoredSliderGrid::KEntryChanged() {
    EntryChanged(3);
}

void GQUICMYKColoredSliderGrid::KSliderChanged() {
    SliderChanged(3);
}
