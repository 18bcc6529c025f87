/*
 * Leaves the whole content to a shared column builder, called with this pane and two fixed
 * numbers, and keeps no state itself.
 */
#include "ui/select-action-panes/GMOvSelectByBlendingColorSpace.h"

#include "ui/paneframework/GMOvColorSpaceColumns.h"

GMOvSelectByBlendingColorSpace::GMOvSelectByBlendingColorSpace(GOVisitorBase* visitor,
                                                               QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildBlendingSpaceColumns(this, 5203280, 5203282);
}

GMOvSelectByBlendingColorSpace::~GMOvSelectByBlendingColorSpace() = default;
