/*
 * Lays out a labelled popup above a check box and binds each to a setting key through a handler.
 * The pane has no slots and keeps no pointers to its widgets, so reading and writing the settings
 * is left to the handlers.
 */
#include "ui/fix-action-panes/GMOvChangeTrappedFlag.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeTrappedFlagLabel = 471382;
// "unknown", "true", "false", stored as 1, 2 and 3.
constexpr int32_t kChangeTrappedFlagStates = 471385;
constexpr int32_t kChangeTrappedFlagOnlyIfUnknownText = 471383;

} // namespace

GMOvChangeTrappedFlag::GMOvChangeTrappedFlag(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* state = new QComboBox(this);
    state->addItems(GetLocalizedQStringList(kChangeTrappedFlagStates));
    auto* onlyIfUnknown =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeTrappedFlagOnlyIfUnknownText), this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kChangeTrappedFlagLabel), this));
    row->addWidget(state);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(onlyIfUnknown);
    column->addStretch(1);

    // The count 3 must match the number of strings in the popup's list, and 1 is the value of the
    // first item: item 0, "unknown", stands for 1 and item 2, "false", for 3. Reordering the
    // strings would change what a stored value shows.
    GDict<int32_t, int32_t> states;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("TrappedFlag"), state,
                                             MakeIndexValueMap(states, 3, 1)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlyIfUnknown"), onlyIfUnknown));
}

GMOvChangeTrappedFlag::~GMOvChangeTrappedFlag() = default;
