/*
 * Offers three states in one labelled popup and stores the choice under
 * "UseBlackPointCompensation". The items come from consecutive text ids, and a dictionary from
 * item index to three-state value, handed to the popup's handler, gives them their meaning.
 */
#include "ui/fix-action-panes/GMOvChangeBlackPointCompensation.h"

#include "core/localization/GTriState.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeBlackPointLabel = 5301671;
// "On", "Off", "Default".
constexpr int32_t kChangeBlackPointItems = 5301653;

} // namespace

GMOvChangeBlackPointCompensation::GMOvChangeBlackPointCompensation(GOVisitorBase* visitor,
                                                                   QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* state = new QComboBox(this);
    // The text id is the first one plus the index, so item 2 takes 5301655.
    for (int32_t i = 0; i < 3; ++i)
        state->addItem(GetLocalizedQString(kChangeBlackPointItems + i));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kChangeBlackPointLabel), this));
    row->addWidget(state);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    // Items "On", "Off", "Default" store the three-state values 2, 0, 1.
    GDict<int32_t, GTriState> states(5);
    // Spelt out item by item, because the stored values do not follow the item order; moving an
    // item means moving its entry here.
    states.Set(0, kTriStateYes);
    states.Set(1, kTriStateNo);
    states.Set(2, kTriStateAsk);
    AddHandler(
        new GalvPopupHandler<GTriState>(GBuffer("UseBlackPointCompensation"), state, states));
}

GMOvChangeBlackPointCompensation::~GMOvChangeBlackPointCompensation() = default;
