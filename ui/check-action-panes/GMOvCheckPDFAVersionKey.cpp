/*
 * Shows a labelled popup and ties it to the setting "Version" through a map from popup index to
 * stored value, filled from a small table.
 */
#include "ui/check-action-panes/GMOvCheckPDFAVersionKey.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckPDFAVersionKeyLabel = 5203120;
// "PDF/A-1a" to "PDF/A-2u", stored by their own numbering 0 to 4.
constexpr int32_t kCheckPDFAVersionKeyItems = 5203125;
// The position in the table is the popup index, so it needs one entry for each localized item, in
// the same order.
const int32_t kCheckPDFAVersionKeyValues[] = {0, 1, 2, 3, 4};

} // namespace

GMOvCheckPDFAVersionKey::GMOvCheckPDFAVersionKey(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* popup = new QComboBox(this);
    popup->addItems(GetLocalizedQStringList(kCheckPDFAVersionKeyItems));
    BuildSingleFieldRow(this, kCheckPDFAVersionKeyLabel, popup);

    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    // Gives the pairs 0 to 0 up to 4 to 4. If the items were reordered, reordering the table alike
    // would keep the stored values right.
    for (int32_t value : kCheckPDFAVersionKeyValues)
        values.Set(index++, value);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), popup, values));
}

GMOvCheckPDFAVersionKey::~GMOvCheckPDFAVersionKey() = default;
