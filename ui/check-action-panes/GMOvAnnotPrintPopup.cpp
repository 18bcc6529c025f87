/*
 * Fills a popup, places it with its label through the shared row builder and binds it to a bool
 * setting.
 */
#include "ui/check-action-panes/GMOvAnnotPrintPopup.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

void BuildAnnotPrintPopup(GMOvVisitorPane* pane, int32_t labelId, int32_t listId,
                          const char* key) {
    auto* print = new QComboBox(pane);
    // The items must be there before the handler reads, because selecting an index in an empty
    // popup shows nothing.
    print->addItems(GetLocalizedQStringList(listId));
    BuildSingleFieldRow(pane, labelId, print);

    GDict<int32_t, bool> states;
    pane->AddHandler(
        new GalvPopupHandler<bool>(GBuffer(key), print, MakeIndexBoolMapInverted(states)));
}
