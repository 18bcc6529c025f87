/*
 * Edits two settings: whether the mere presence counts, through two radio buttons, and which state
 * is wanted, through a combo box. Button ids and combo box rows are translated to stored values by
 * maps. A connector links the combo box to the second button, while both settings keep their own
 * handlers whichever button is on.
 */
#include "ui/select-action-panes/GMOvSelectBlackPointCompensation.h"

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

constexpr int32_t kSelectBlackPointPresent = 5301650;
constexpr int32_t kSelectBlackPointState = 5301651;
// "On", "Off", "Default".
constexpr int32_t kSelectBlackPointItems = 5301653;

} // namespace

GMOvSelectBlackPointCompensation::GMOvSelectBlackPointCompensation(GOVisitorBase* visitor,
                                                                   QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* present = new QRadioButton(GetLocalizedQString(kSelectBlackPointPresent), this);
    auto* withState = new QRadioButton(GetLocalizedQString(kSelectBlackPointState), this);
    auto* presence = new QButtonGroup(this);
    // These ids are the keys of the boolean map below, so button and id have to stay paired.
    presence->addButton(present, 0);
    presence->addButton(withState, 1);
    auto* state = new QComboBox(this);
    // The texts have consecutive ids, 5301653 to 5301655, and their order decides which row means
    // which state.
    for (int32_t i = 0; i < 3; ++i)
        state->addItem(GetLocalizedQString(kSelectBlackPointItems + i));

    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(present);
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
    // The first button has no controls of its own, hence the null pane.
    connector->AddPane(present, nullptr);
    connector->AddPane(withState, state);

    // Button 0 stores true, button 1 false.
    GDict<int32_t, bool> any;
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("AnyBlackPointCompensation"), presence,
                                                     MakeIndexBoolMapInverted(any)));
    // Items "On", "Off", "Default" store the three-state values 2, 0, 1.
    GDict<int32_t, GTriState> states(5);
    // The rows follow the order of the texts and not that of the values, so a row number cannot be
    // stored as it is: row 2, "Default", stores 1. The map has to name each pair.
    states.Set(0, kTriStateYes);
    states.Set(1, kTriStateNo);
    states.Set(2, kTriStateAsk);
    AddHandler(
        new GalvPopupHandler<GTriState>(GBuffer("UseBlackPointCompensation"), state, states));
}

GMOvSelectBlackPointCompensation::~GMOvSelectBlackPointCompensation() = default;
