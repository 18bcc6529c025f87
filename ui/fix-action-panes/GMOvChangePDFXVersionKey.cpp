#include "ui/fix-action-panes/GMOvChangePDFXVersionKey.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>
#include <QIcon>

namespace {

constexpr int32_t kChangePDFXVersionKeyLabel = 492601;
// "PDF/X-1a:2001" to "PDF/X-6p", one text each.
constexpr int32_t kChangePDFXVersionKeyFirstItem = 492602;
// The standards' codes in item order: the PDF/A codes 6 and 7 have no item here.
const int32_t kChangePDFXVersionKeyCodes[] = {0, 1, 2, 3, 4, 5, 8, 9};

} // namespace

GMOvChangePDFXVersionKey::GMOvChangePDFXVersionKey(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* version = new QComboBox(this);
    version->setObjectName(QStringLiteral("Version"));
    GDict<int32_t, int32_t> codes;
    int32_t index = 0;
    for (int32_t code : kChangePDFXVersionKeyCodes) {
        version->addItem(QIcon(), GetLocalizedQString(kChangePDFXVersionKeyFirstItem + index));
        codes.Set(index++, code);
    }
    BuildSingleFieldRow(this, kChangePDFXVersionKeyLabel, version);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), version, codes));
}

GMOvChangePDFXVersionKey::~GMOvChangePDFXVersionKey() = default;
