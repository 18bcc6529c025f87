/*
 * Fills the pane through a shared builder of image-alternates buttons and adds no controls of its
 * own.
 */
#include "ui/check-action-panes/GMOvCheckImageAlternates.h"

#include "ui/check-action-panes/GMOvImageAlternatesButtons.h"

GMOvCheckImageAlternates::GMOvCheckImageAlternates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildImageAlternatesButtons(this);
}

GMOvCheckImageAlternates::~GMOvCheckImageAlternates() = default;
