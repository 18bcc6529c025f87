/*
 * Builds the pane's content with one call to BuildAlternateSpaceColumn under a single text id,
 * adding no handlers here.
 */
#include "ui/check-action-panes/GMOvCheckSpotAltSpace.h"

#include "ui/paneframework/GMOvColorSpaceColumns.h"

GMOvCheckSpotAltSpace::GMOvCheckSpotAltSpace(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildAlternateSpaceColumn(this, 5203230);
}

GMOvCheckSpotAltSpace::~GMOvCheckSpotAltSpace() = default;
