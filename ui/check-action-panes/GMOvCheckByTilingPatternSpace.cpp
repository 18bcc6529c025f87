/*
 * Hands this pane to BuildTilingPatternSpaceBoxes, which builds the boxes; the prefix "Check"
 * begins the setting names listed in the constructor.
 */
#include "ui/check-action-panes/GMOvCheckByTilingPatternSpace.h"

#include "ui/check-action-panes/GMOvTilingPatternSpaceBoxes.h"

GMOvCheckByTilingPatternSpace::GMOvCheckByTilingPatternSpace(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // "CheckFill", "CheckStroke", "CheckImage", "CheckByColored", "CheckByUncolored".
    BuildTilingPatternSpaceBoxes(this, 5300260, "Check");
}

GMOvCheckByTilingPatternSpace::~GMOvCheckByTilingPatternSpace() = default;
