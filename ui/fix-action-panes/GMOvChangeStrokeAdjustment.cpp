/*
 * Builds a pane with an on and an off radio button and binds the pair to a three-valued setting.
 * The button ids given to the group are the keys of the map that turns a choice into a state, with
 * an extra key for the case that no button is checked.
 */
#include "ui/fix-action-panes/GMOvChangeStrokeAdjustment.h"

#include "core/localization/GTriState.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kStrokeAdjustmentLabel = 470700;
constexpr int32_t kStrokeAdjustmentOn = 470701;
constexpr int32_t kStrokeAdjustmentOff = 470702;

} // namespace

GMOvChangeStrokeAdjustment::GMOvChangeStrokeAdjustment(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* on = new QRadioButton(GetLocalizedQString(kStrokeAdjustmentOn), this);
    auto* off = new QRadioButton(GetLocalizedQString(kStrokeAdjustmentOff), this);
    auto* group = new QButtonGroup(this);
    // The ids must match the keys set below: 0 is on and maps to yes, 1 is off and maps to no.
    group->addButton(on, 0);
    group->addButton(off, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kStrokeAdjustmentLabel), this));
    column->addWidget(on);
    column->addWidget(off);
    column->addStretch(1);

    // The default (1) stands for no button: a stored default checks neither.
    GDict<int32_t, GTriState> states(5);
    // QButtonGroup reports -1 as its checked id when no button is checked, hence this key for the
    // third state.
    states.Set(-1, kTriStateAsk);
    states.Set(0, kTriStateYes);
    states.Set(1, kTriStateNo);
    AddHandler(
        new GalvRadioButtonGroupHandler<GTriState>(GBuffer("StrokeAdjustment"), group, states));
}

GMOvChangeStrokeAdjustment::~GMOvChangeStrokeAdjustment() = default;
