/*
 * Lets the popup builder kept with the check panes fill this pane, with two texts and the key
 * "SetPrint".
 */
#include "ui/fix-action-panes/GMOvChangeAnnotPrintSetting.h"

#include "ui/check-action-panes/GMOvAnnotPrintPopup.h"

GMOvChangeAnnotPrintSetting::GMOvChangeAnnotPrintSetting(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // "Printing" stores true, "Non-Printing" false.
    BuildAnnotPrintPopup(this, 492692, 492693, "SetPrint");
}

GMOvChangeAnnotPrintSetting::~GMOvChangeAnnotPrintSetting() = default;
