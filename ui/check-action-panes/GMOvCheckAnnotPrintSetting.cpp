/*
 * Passes a label, an item list and a key to the shared popup builder; the list's item order
 * decides which bool is stored.
 */
#include "ui/check-action-panes/GMOvCheckAnnotPrintSetting.h"

#include "ui/check-action-panes/GMOvAnnotPrintPopup.h"

GMOvCheckAnnotPrintSetting::GMOvCheckAnnotPrintSetting(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // "print" stores true, "non-printing" false.
    BuildAnnotPrintPopup(this, 492682, 492683, "PrintSet");
}

GMOvCheckAnnotPrintSetting::~GMOvCheckAnnotPrintSetting() = default;
