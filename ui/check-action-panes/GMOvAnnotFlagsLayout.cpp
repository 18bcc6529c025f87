/*
 * Lays out a title, a grid of flag boxes and a state popup on the pane, and adds one handler for
 * each control. The flag loop drives everything about a box: its text, its key and its grid cell.
 * The layout is installed on the pane itself, so the pane must not have one already.
 */
#include "ui/check-action-panes/GMOvAnnotFlagsLayout.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/services/GOAnnotFlagNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int32_t kAnnotFlagsStateList = 4310461; // "On", "Off"
constexpr int32_t kAnnotFlagsLastFlag = 512;

} // namespace

void annotflagslayout::Build(GMOvVisitorPane* pane, int32_t titleText, int32_t stateText) {
    auto* grid = new QGridLayout(pane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(titleText), pane), 0, 0);
    int box = 0;
    for (int32_t flag = 1; flag <= kAnnotFlagsLastFlag; flag <<= 1, ++box) {
        auto* check =
            new GvvCheckBoxWithVariable(GetLocalizedQString(GetAnnotFlagTextID(flag)), pane);
        // Row 0 holds the title. Flag 16 is box 4 and lands in row 3, column 0; flag 512 is box 9,
        // in row 5, column 1. A thirteenth box would reach row 7, which the state row occupies.
        grid->addWidget(check, box / 2 + 1, box % 2);
        pane->AddHandler(new GalvCheckBoxHandler(GetAnnotFlagKey(flag), check));
    }
    auto* state = new QComboBox(pane);
    state->addItems(GetLocalizedQStringList(kAnnotFlagsStateList));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(stateText), pane));
    row->addWidget(state);
    row->addStretch(0);
    // Row 6 stays empty between the flags and the state.
    grid->addLayout(row, 7, 0, 1, 2);
    // The empty row 8 takes the spare height, which keeps the rows above together at the top.
    grid->setRowStretch(8, 1);
    GDict<int32_t, bool> states;
    pane->AddHandler(
        new GalvPopupHandler<bool>(GBuffer("Required"), state, MakeIndexBoolMapInverted(states)));
}
