/*
 * Passes the whole layout to BuildBlendingSpaceColumns, giving it this pane and the numbers
 * 5203285 and 5203286.
 */
#include "ui/check-action-panes/GMOvCheckBlendingColorSpace.h"

#include "ui/paneframework/GMOvColorSpaceColumns.h"

GMOvCheckBlendingColorSpace::GMOvCheckBlendingColorSpace(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildBlendingSpaceColumns(this, 5203285, 5203286);
}

GMOvCheckBlendingColorSpace::~GMOvCheckBlendingColorSpace() = default;
