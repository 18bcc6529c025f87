/*
 * Builds a pane with three exclusive options, two of which have a number field of their own, and a
 * check box below them. A connector pairs each button with its field, and the handlers then tie
 * the controls to their settings. Besides that, UpdateKeepEffectiveValues makes the check box
 * follow the automatic option. It is connected and called only after the handlers are added, so it
 * has the last word on the check box when the pane opens.
 */
#include "ui/fix-action-panes/GMOvChangeScalingFactor.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/editing/GOVChangeScalingFactor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kScalingFactorSet = 5204700;
constexpr int32_t kScalingFactorMultiply = 5204701;
constexpr int32_t kScalingFactorAutomatic = 5204702;
constexpr int32_t kScalingFactorKeep = 5204703;
constexpr int kScalingFactorFieldWidth = 80;
// The smallest positive number that three decimals can express, so zero and negative factors fall
// outside the range.
constexpr double kScalingFactorMinimum = 0.001;
constexpr double kScalingFactorMaximum = 999999999999.0;
constexpr int32_t kScalingFactorDecimals = 3;

GvvLineEditWithVariable* MakeScalingFactorField(QWidget* pane) {
    auto* field = new GvvLineEditWithVariable(pane);
    field->setFixedWidth(kScalingFactorFieldWidth);
    field->setValidator(new GQUIDoubleValidator(kScalingFactorMinimum, kScalingFactorMaximum,
                                                kScalingFactorDecimals, field));
    return field;
}

// With stretch, a button and its field stay side by side at the left; without it, the widgets may
// use the full width of the row.
QHBoxLayout* ScalingFactorRow(std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    if (stretch)
        row->addStretch();
    return row;
}

// The action publishes its option as a long: button 0 chooses automatically (2), button 1 sets
// (0), button 2 multiplies (1).
GDict<int32_t, int32_t> ScalingFactorOptions() {
    GDict<int32_t, int32_t> options(5);
    options.Set(0, GOVChangeScalingFactor::kOptimalFactor);
    options.Set(1, GOVChangeScalingFactor::kSetFactor);
    options.Set(2, GOVChangeScalingFactor::kMultiplyFactor);
    return options;
}

} // namespace

GMOvChangeScalingFactor::GMOvChangeScalingFactor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mAutomatic = new QRadioButton(GetLocalizedQString(kScalingFactorAutomatic), this);
    auto* set = new QRadioButton(GetLocalizedQString(kScalingFactorSet), this);
    GvvLineEditWithVariable* setValue = MakeScalingFactorField(this);
    auto* multiply = new QRadioButton(GetLocalizedQString(kScalingFactorMultiply), this);
    GvvLineEditWithVariable* multiplyValue = MakeScalingFactorField(this);
    mKeepEffectiveValues =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kScalingFactorKeep), this);
    auto* options = new QButtonGroup(this);
    // The ids are the keys of ScalingFactorOptions and differ from the stored numbers: id 1 is
    // stored as 0, for example. A new button needs an entry there as well.
    options->addButton(mAutomatic, 0);
    options->addButton(set, 1);
    options->addButton(multiply, 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mAutomatic);
    column->addLayout(ScalingFactorRow({set, setValue}, true));
    column->addLayout(ScalingFactorRow({multiply, multiplyValue}, true));
    column->addLayout(ScalingFactorRow({mKeepEffectiveValues}, false));
    column->addStretch();

    // Filed before the handlers show the option, so that its button enables its own field.
    auto* connector = new GalvRadioPaneConnector(this);
    // The automatic option has no field, hence the null pane; it is still registered so that the
    // connector knows all three buttons.
    connector->AddPane(mAutomatic, nullptr);
    connector->AddPane(set, setValue);
    connector->AddPane(multiply, multiplyValue);

    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("ScalingFactorOptions"), options,
                                                        ScalingFactorOptions()));
    AddHandler(new GalvDataEntryHandler(GBuffer("ScalingFactorSet"), setValue));
    AddHandler(new GalvDataEntryHandler(GBuffer("ScalingFactorMultiply"), multiplyValue));
    AddHandler(
        new GalvCheckBoxHandler(GBuffer("KeepEffectiveValuesConstant"), mKeepEffectiveValues));
    // toggled comes both when the button is switched on and when another one replaces it, so this
    // single connection covers every change that matters. A switch between the other two options
    // leaves the check box alone.
    connect(mAutomatic, &QRadioButton::toggled, this,
            [this](bool) { UpdateKeepEffectiveValues(); });
    // The stored option was shown before the connection existed. With the automatic option this
    // call also checks the box, even if its handler showed it unchecked.
    UpdateKeepEffectiveValues();
}

GMOvChangeScalingFactor::~GMOvChangeScalingFactor() = default;

// While the automatic option is on, the box is checked and locked. Leaving that option unlocks it
// but does not bring back an earlier unchecked state: unchecked, then automatic, then set ends up
// checked.
void GMOvChangeScalingFactor::UpdateKeepEffectiveValues() {
    const bool automatic = mAutomatic->isChecked();
    mKeepEffectiveValues->setEnabled(!automatic);
    if (automatic)
        mKeepEffectiveValues->setChecked(true);
}
