/*
 * Passes itself and a text id to the shared builder of the alternate-space column, which supplies
 * the content.
 */
#include "ui/select-action-panes/GMOvSelectSpotAltSpace.h"

#include "ui/paneframework/GMOvColorSpaceColumns.h"

GMOvSelectSpotAltSpace::GMOvSelectSpotAltSpace(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildAlternateSpaceColumn(this, 5203210);
}

GMOvSelectSpotAltSpace::~GMOvSelectSpotAltSpace() = default;
