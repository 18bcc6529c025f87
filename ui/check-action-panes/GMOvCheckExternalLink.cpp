/*
 * Leaves building the checkboxes to BuildLinkTargetBoxes, which gets the "Types" key and the
 * mTargets array.
 */
#include "ui/check-action-panes/GMOvCheckExternalLink.h"

#include "ui/check-action-panes/GMOvLinkTargetBoxes.h"

GMOvCheckExternalLink::GMOvCheckExternalLink(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildLinkTargetBoxes(this, 492701, "Types", mTargets);
}

GMOvCheckExternalLink::~GMOvCheckExternalLink() = default;
