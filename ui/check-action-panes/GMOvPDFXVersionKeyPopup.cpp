#include "ui/check-action-panes/GMOvPDFXVersionKeyPopup.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <QComboBox>
#include <QIcon>

namespace {

// "PDF/X-1a:2001" to "PDF/X-6p", one text each.
constexpr int32_t kGMOvPDFXVersionKeyPopupFirstItem = 492602;
// The standards' codes in item order: the PDF/A codes 6 and 7 have no item here.
const int32_t kGMOvPDFXVersionKeyPopupCodes[] = {0, 1, 2, 3, 4, 5, 8, 9};

} // namespace

void BuildPDFXVersionKeyPopup(GMOvVisitorPane* pane, int32_t labelId) {
    auto* version = new QComboBox(pane);
    version->setObjectName(QStringLiteral("Version"));
    GDict<int32_t, int32_t> codes;
    int32_t index = 0;
    for (int32_t code : kGMOvPDFXVersionKeyPopupCodes) {
        version->addItem(QIcon(), GetLocalizedQString(kGMOvPDFXVersionKeyPopupFirstItem + index));
        codes.Set(index++, code);
    }
    BuildSingleFieldRow(pane, labelId, version);
    pane->AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), version, codes));
}
