/*
 * Drives the enabled or visible state of dependent widgets from a combo box: the current index
 * picks a flag, and ApplyToPane puts it on one widget, both when that widget is added and again on
 * every index change.
 */
#include "ui/paneframework/GalvPopupPaneConnector.h"

#include <QComboBox>
#include <QWidget>

GalvPopupPaneConnector::GalvPopupPaneConnector(QObject* parent, QComboBox* comboBox,
                                               const GTable<bool>& flags, int32_t mode)
    : QObject(parent), mComboBox(comboBox), mFlags(flags), mMode(mode) {
    connect(mComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(PopupChanged()));
}

GalvPopupPaneConnector::~GalvPopupPaneConnector() = default;

void GalvPopupPaneConnector::AddPane(QWidget* widget) {
    mDependents.Append(widget);
    // Applied right away, since currentIndexChanged does not fire for the item that is already
    // current.
    ApplyToPane(widget);
}

void GalvPopupPaneConnector::ApplyToPane(QWidget* widget) const {
    const int index = mComboBox->currentIndex();
    // No current item, or an item without a flag, leaves the widget as it is.
    if (!widget || index < 0 || index >= mFlags.GetCount())
        return;
    // With flags {false, true} and mode kEnable, index 1 enables the widget, while index 2 has
    // already returned above.
    const bool flag = mFlags[index];
    if (mMode == kEnable)
        widget->setEnabled(flag);
    else if (mMode == kShow)
        widget->setVisible(flag);
}

void GalvPopupPaneConnector::PopupChanged() {
    for (int32_t i = 0; i < mDependents.GetCount(); ++i)
        ApplyToPane(mDependents[i]);
}
