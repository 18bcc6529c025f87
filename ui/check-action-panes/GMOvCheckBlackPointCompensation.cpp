/*
 * Builds two radio buttons, the second with a combo box of three states, and ties them to two
 * settings. The button group serves "AnyBlackPointCompensation" and the combo box
 * "UseBlackPointCompensation", each through its own handler. The constructor works in order:
 * widgets, layout, the connector that links the combo box to its radio button, then the handlers.
 */
#include "ui/check-action-panes/GMOvCheckBlackPointCompensation.h"

#include "core/localization/GTriState.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kBlackPointAbsentText = 5301660;
constexpr int32_t kBlackPointStateText = 5301661;
// "On", "Off", "Default".
constexpr int32_t kBlackPointStateItems = 5301653;

} // namespace

GMOvCheckBlackPointCompensation::GMOvCheckBlackPointCompensation(GOVisitorBase* visitor,
                                                                 QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* absent = new QRadioButton(GetLocalizedQString(kBlackPointAbsentText), this);
    auto* withState = new QRadioButton(GetLocalizedQString(kBlackPointStateText), this);
    auto* presence = new QButtonGroup(this);
    // The ids 0 and 1 are the keys by which the handler's bool map knows the buttons, so they must
    // stay in step with that map.
    presence->addButton(absent, 0);
    presence->addButton(withState, 1);
    auto* state = new QComboBox(this);
    // Item i takes text 5301653 + i, so the third item uses 5301655. The order of the items is
    // also the key order of the states map below.
    for (int32_t i = 0; i < 3; ++i)
        state->addItem(GetLocalizedQString(kBlackPointStateItems + i));

    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(absent);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->addWidget(withState);
    second->addWidget(state);
    second->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(first);
    column->addLayout(second);
    column->addStretch(1);

    // The state is chosen only while it is asked for.
    auto* connector = new GalvRadioPaneConnector(this);
    // The first button has no widget that depends on it, hence the null pane.
    connector->AddPane(absent, nullptr);
    connector->AddPane(withState, state);

    // The map is inverted: id 0, the absent button, stands for true and id 1 for false.
    GDict<int32_t, bool> any;
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("AnyBlackPointCompensation"), presence,
                                                     MakeIndexBoolMapInverted(any)));
    // Items "On", "Off", "Default" store the three-state values 2, 0, 1.
    GDict<int32_t, GTriState> states(5);
    states.Set(0, kTriStateYes);
    states.Set(1, kTriStateNo);
    states.Set(2, kTriStateAsk);
    AddHandler(
        new GalvPopupHandler<GTriState>(GBuffer("UseBlackPointCompensation"), state, states));
}

GMOvCheckBlackPointCompensation::~GMOvCheckBlackPointCompensation() = default;
