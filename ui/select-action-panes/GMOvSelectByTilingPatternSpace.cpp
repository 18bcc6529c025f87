/*
 * Leaves the boxes and their bindings to BuildTilingPatternSpaceBoxes, passing it the pane, a text
 * id and the prefix that starts each setting key.
 */
#include "ui/select-action-panes/GMOvSelectByTilingPatternSpace.h"

#include "ui/check-action-panes/GMOvTilingPatternSpaceBoxes.h"

GMOvSelectByTilingPatternSpace::GMOvSelectByTilingPatternSpace(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // "SelectFill", "SelectStroke", "SelectImage", "SelectByColored", "SelectByUncolored".
    BuildTilingPatternSpaceBoxes(this, 5300250, "Select");
}

GMOvSelectByTilingPatternSpace::~GMOvSelectByTilingPatternSpace() = default;
