/*
 * Shows two popups, one for a state of the flag and one for the place it is read from, each in its
 * own labelled row. The constructor fills both popups, stacks the rows and then adds a handler for
 * each, with a setting key and a map from item index to stored value. The two maps start at
 * different numbers, so one cannot stand in for the other.
 */
#include "ui/check-action-panes/GMOvCheckDocTrapFlag.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckTrapFlagLabel = 471957;
// "unknown", "true", "false".
constexpr int32_t kCheckTrapFlagStates = 471385;
constexpr int32_t kCheckTrapFlagSourceLabel = 494380;
// The five metadata locations, the most recent first.
constexpr int32_t kCheckTrapFlagSources = 494382;

// The row is created without a parent and is taken over by the caller's addLayout; the label
// belongs to the pane.
QHBoxLayout* CheckTrapFlagRow(QWidget* pane, int32_t labelId, QComboBox* combo) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(combo);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvCheckDocTrapFlag::GMOvCheckDocTrapFlag(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* state = new QComboBox(this);
    state->setObjectName(QStringLiteral("TrappedFlag"));
    state->addItems(GetLocalizedQStringList(kCheckTrapFlagStates));
    auto* readFrom = new QComboBox(this);
    readFrom->setObjectName(QStringLiteral("ReadFrom"));
    readFrom->addItems(GetLocalizedQStringList(kCheckTrapFlagSources));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(CheckTrapFlagRow(this, kCheckTrapFlagLabel, state));
    column->addLayout(CheckTrapFlagRow(this, kCheckTrapFlagSourceLabel, readFrom));
    column->addStretch(1);

    // "unknown" 1, "true" 2, "false" 3; location i is i.
    GDict<int32_t, int32_t> states;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("TrappedFlag"), state,
                                             MakeIndexValueMap(states, 3, 1)));
    // Unlike the states, this map starts at 0, so the fifth item stores 4. The count 5 has to
    // match the list of locations.
    GDict<int32_t, int32_t> sources;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReadFrom"), readFrom,
                                             MakeIndexValueMap(sources, 5, 0)));
}

GMOvCheckDocTrapFlag::~GMOvCheckDocTrapFlag() = default;
