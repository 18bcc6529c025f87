/*
 * Fills a popup with the names of the versions passed in and binds it to an integer setting, so
 * that callers choose which versions are offered and in which order.
 */
#include "ui/check-action-panes/GMOvPDFXVersionPopup.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/services/GOPDFXSupport.h"

#include <QComboBox>

void BuildPDFXVersionPopup(GMOvVisitorPane* pane, int32_t labelId, const int32_t* versions,
                           int32_t count) {
    // Placed, and so owned, by the row's layout.
    auto* popup = new QComboBox;
    GDict<int32_t, int32_t> values;
    // Item and map entry are made in the same step, which keeps them aligned: with versions {3,
    // 8}, item 1 shows the name of 8 and stores 8.
    for (int32_t i = 0; i < count; ++i) {
        popup->addItem(QStringFromGString(GOPDFXSupport::VersionName(versions[i])));
        values.Set(i, versions[i]);
    }
    BuildSingleFieldRow(pane, labelId, popup);
    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PDFXVersion"), popup, values));
}
