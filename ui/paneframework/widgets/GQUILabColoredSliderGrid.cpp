/*
 * Holds three components as 0-1 values and shows each through a slider with the same scale and an
 * entry box with its own range. The small slots only add a component index and pass on to
 * EntryChanged or SliderChanged. Those store the new component, let Refresh update the other
 * controls and emit ValueChanged. Refresh is told which control the change came from, so that this
 * one is left alone.
 */
#include "ui/paneframework/widgets/GQUILabColoredSliderGrid.h"

#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GQUIColoredGridParts.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSlider.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These four arrays share one index: 0 for L, 1 for a and 2 for b.
constexpr int32_t kLabNameTexts[3] = {11010025, 11010026, 11010027};
const char* const kLabRoles[3] = {"l", "a", "b"};
constexpr double kLabMinimum[3] = {0.0, -128.0, -128.0};
constexpr double kLabMaximum[3] = {100.0, 127.0, 127.0};

} // namespace

GQUILabColoredSliderGrid::GQUILabColoredSliderGrid(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (int32_t c = 0; c < 3; ++c) {
        const QString role = QString::fromLatin1(kLabRoles[c]);
        mNames[c] = coloredgrid::MakeLabel(this, role + QStringLiteral("Label"),
                                           GetLocalizedQString(kLabNameTexts[c]));
        mSliders[c] = new GQUIGrayColoredSlider(this);
        mSliders[c]->setObjectName(role + QStringLiteral("Slider"));
        {
            GQUISignalBlocker blocker(mSliders[c]);
            mSliders[c]->SetValue(0.0);
        }
        // L runs black to white, a and b white to black.
        mSliders[c]->SetStart(c == 0 ? 0.0 : 1.0);
        mSliders[c]->SetEnd(c == 0 ? 1.0 : 0.0);
        mEntries[c] = coloredgrid::MakeEntry(this, role + QStringLiteral("Entry"), kLabMinimum[c],
                                             kLabMaximum[c]);
        // Empty until the first SetLab: a box would otherwise claim a value never set.
        {
            GQUISignalBlocker blocker(mEntries[c]);
            mEntries[c]->clear();
        }
        grid->addWidget(mNames[c], c + 1, 0);
        grid->addWidget(mSliders[c], c + 1, 1);
        grid->addWidget(mEntries[c], c + 1, 2);
    }
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(grid);
    box->addStretch();
    // The signals carry a value but not which component it belongs to, so each control gets a slot
    // of its own. Connecting after the loop keeps the setup from reaching them.
    connect(mEntries[0], SIGNAL(valueChanged(double)), this, SLOT(LEntryChanged()));
    connect(mSliders[0], SIGNAL(ValueChanged(double)), this, SLOT(LSliderChanged()));
    connect(mEntries[1], SIGNAL(valueChanged(double)), this, SLOT(AEntryChanged()));
    connect(mSliders[1], SIGNAL(ValueChanged(double)), this, SLOT(ASliderChanged()));
    connect(mEntries[2], SIGNAL(valueChanged(double)), this, SLOT(BEntryChanged()));
    connect(mSliders[2], SIGNAL(ValueChanged(double)), this, SLOT(BSliderChanged()));
}

GQUILabColoredSliderGrid::~GQUILabColoredSliderGrid() = default;

// Maps a stored component to its box's range. For L, 0.5 shows 50; for a and b, 0.5 gives -128 +
// 255 * 0.5 = -0.5, so a shown 0 is stored as 128 / 255, about 0.502, and not as 0.5.
double GQUILabColoredSliderGrid::Shown(int32_t component) const {
    return kLabMinimum[component] +
           (kLabMaximum[component] - kLabMinimum[component]) * mComponents[component];
}

// Takes stored components in 0-1, not the shown numbers. One differing component or one box
// without text is enough to rewrite all three. That is why SetLab(0, 0, 0) on a new grid still
// fills the boxes, although the components already match.
void GQUILabColoredSliderGrid::SetLab(double l, double a, double b) {
    const double values[3] = {l, a, b};
    bool shown = true;
    for (int32_t c = 0; c < 3; ++c) {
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

void GQUILabColoredSliderGrid::GetLab(double& l, double& a, double& b) const {
    l = mSliders[0]->GetValue();
    a = mSliders[1]->GetValue();
    b = mSliders[2]->GetValue();
}

// The source is 2 * c for the slider of component c and 2 * c + 1 for its box, so 3 means the box
// of a. That control is skipped, which leaves text being typed untouched; kEverything, 6, matches
// none. The other components are written too, so one edit also writes boxes that were still empty.
void GQUILabColoredSliderGrid::Refresh(int32_t source) {
    for (int32_t c = 0; c < 3; ++c) {
        if (source != 2 * c) {
            // The slider announces each SetValue, so without the blocker SliderChanged would run
            // again from inside the refresh.
            GQUISignalBlocker blocker(mSliders[c]);
            mSliders[c]->SetValue(mComponents[c]);
        }
        if (source != 2 * c + 1)
            coloredgrid::WriteEntry(mEntries[c], Shown(c));
    }
}

// The inverse of Shown: 75 for L gives 0.75, and 0 for a gives (0 + 128) / 255, about 0.502.
// Holding to 0-1 covers a last value outside the box's range.
void GQUILabColoredSliderGrid::EntryChanged(int32_t component) {
    const double span = kLabMaximum[component] - kLabMinimum[component];
    mComponents[component] = coloredgrid::HoldToUnit(
        (mEntries[component]->GetLastValue() - kLabMinimum[component]) / span);
    Refresh(2 * component + 1);
    emit ValueChanged();
}

// The slider already works in 0-1, so its value is stored without conversion.
void GQUILabColoredSliderGrid::SliderChanged(int32_t component) {
    mComponents[component] = mSliders[component]->GetValue();
    Refresh(2 * component);
    emit ValueChanged();
}

void GQUILabColoredSliderGrid::LEntryChanged() {
    EntryChanged(0);
}

void GQUILabColoredSliderGrid::LSliderChanged() {
    SliderChanged(0);
}

void GQUILabColoredSliderGrid::AEntryChanged() {
    EntryChanged(1);
}

void GQUILabColoredSliderGrid::ASliderChanged() {
    SliderChanged(1);
}

void GQUILabColoredSliderGrid::BEntryChanged() {
    EntryChanged(2);
}

void GQUILabColoredSliderGrid::BSliderChanged() {
    SliderChanged(2);
}
