/*
 * Passes the pane, a text id, the setting key and mTargets to BuildLinkTargetBoxes, which sets up
 * the boxes.
 */
#include "ui/select-action-panes/GMOvSelectExtLinkAnnot.h"

#include "ui/check-action-panes/GMOvLinkTargetBoxes.h"

GMOvSelectExtLinkAnnot::GMOvSelectExtLinkAnnot(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildLinkTargetBoxes(this, 472140, "LinkAnnotationTypes", mTargets);
}

GMOvSelectExtLinkAnnot::~GMOvSelectExtLinkAnnot() = default;
