/*
 * Shows a single localized text and adds no handler of its own.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveFilespecKeys.h"

#include "ui/GQUIStringConversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveFilespecKeysText = 433440;

} // namespace

GMOvChangeRemoveFilespecKeys::GMOvChangeRemoveFilespecKeys(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kRemoveFilespecKeysText), this));
    // The stretch takes the height left over, so the text stays at the top of the pane.
    column->addStretch(0);
}

GMOvChangeRemoveFilespecKeys::~GMOvChangeRemoveFilespecKeys() = default;
