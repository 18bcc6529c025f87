/*
 * Builds a pane with one labelled popup and ties it to the "Version" setting through a handler.
 * The constructor does all the work: texts fill the popup, and a dictionary turns item positions
 * into the stored numbers.
 */
#include "ui/fix-action-panes/GMOvChangePDFAVersionKey.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangePDFAVersionKeyLabel = 5203140;
// "PDF/A-1a" to "PDF/A-2u", stored by their own numbering 0 to 4.
constexpr int32_t kChangePDFAVersionKeyItems = 5203125;
const int32_t kChangePDFAVersionKeyValues[] = {0, 1, 2, 3, 4};

} // namespace

GMOvChangePDFAVersionKey::GMOvChangePDFAVersionKey(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* popup = new QComboBox(this);
    popup->addItems(GetLocalizedQStringList(kChangePDFAVersionKeyItems));
    BuildSingleFieldRow(this, kChangePDFAVersionKeyLabel, popup);

    // Keyed by item position, so a value added to the array needs its text at the same place in
    // the list.
    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    for (int32_t value : kChangePDFAVersionKeyValues)
        values.Set(index++, value);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), popup, values));
}

GMOvChangePDFAVersionKey::~GMOvChangePDFAVersionKey() = default;
