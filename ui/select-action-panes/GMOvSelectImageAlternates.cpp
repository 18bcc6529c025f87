/*
 * Hands the pane to BuildImageAlternatesButtons when it is constructed and adds no widgets,
 * handlers or slots of its own.
 */
#include "ui/select-action-panes/GMOvSelectImageAlternates.h"

#include "ui/check-action-panes/GMOvImageAlternatesButtons.h"

GMOvSelectImageAlternates::GMOvSelectImageAlternates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildImageAlternatesButtons(this);
}

GMOvSelectImageAlternates::~GMOvSelectImageAlternates() = default;
