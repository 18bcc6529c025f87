/*
 * Lays out a popup and two check boxes in the pane it is given and binds each to a setting through
 * a handler, with the check box texts and keys supplied by the caller.
 */
#include "ui/select-action-panes/GMOvOutputIntentProfileBoxes.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace {

// "Document output intents (before PDF/X-6)", "Effective output intents (since PDF/X-6)".
constexpr int32_t kOutputIntentProfileBoxesIntents[] = {5300850, 5300851};
constexpr int kOutputIntentProfileBoxesSpacing = 15;

} // namespace

void BuildOutputIntentProfileBoxes(GMOvVisitorPane* pane, int32_t fillTextId, const char* fillKey,
                                   int32_t strokeTextId, const char* strokeKey) {
    auto* intents = new QComboBox(pane);
    // The order of the array matters because the popup is bound by item index: item 0, the
    // document's intents, stands for false and item 1, the effective ones, for true.
    for (int32_t text : kOutputIntentProfileBoxesIntents)
        intents->addItem(QIcon(), GetLocalizedQString(text));
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(fillTextId), pane);
    auto* stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(strokeTextId), pane);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(intents);
    row->addStretch(1);
    // Constructing the layout with the pane installs it there. Qt does not replace a layout a
    // widget already has, so this must be called once, on a pane without a layout.
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addSpacing(kOutputIntentProfileBoxesSpacing);
    column->addWidget(fill);
    column->addWidget(stroke);
    column->addStretch(1);
    GDict<int32_t, bool> effective;
    pane->AddHandler(new GalvPopupHandler<bool>(GBuffer("UseEffectiveOutputIntent"), intents,
                                                MakeIndexBoolMap(effective)));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer(fillKey), fill));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer(strokeKey), stroke));
}
