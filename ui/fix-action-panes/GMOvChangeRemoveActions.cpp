/*
 * Hands the whole construction to the shared actiontypeboxes::Build, passing the pane itself and
 * the id of its text.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveActions.h"

#include "ui/check-action-panes/GMOvActionTypeBoxes.h"

namespace {

constexpr int32_t kRemoveActionsText = 5203400;

} // namespace

GMOvChangeRemoveActions::GMOvChangeRemoveActions(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    actiontypeboxes::Build(this, kRemoveActionsText);
}

GMOvChangeRemoveActions::~GMOvChangeRemoveActions() = default;
