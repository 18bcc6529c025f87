/*
 * Appends three fixed choices to a combo box; a null combo box is ignored.
 */
#include "ui/check-action-panes/GMOvFillStrokeItems.h"

#include "ui/GQUIStringConversion.h"

#include <QComboBox>

#include <cstdint>

namespace {

// Callers may store the item's index, so reordering these would change what stored values mean.
constexpr int32_t kFillStrokeItemTexts[] = {473251, 473252, 473253};

} // namespace

void AddFillStrokeItems(QWidget* pane, QComboBox* comboBox) {
    (void)pane;
    if (!comboBox)
        return;
    for (int32_t text : kFillStrokeItemTexts)
        comboBox->addItem(GetLocalizedQString(text));
}
