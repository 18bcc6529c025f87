/*
 * Supplies only the caption; actiontypeboxes::Build creates the layout, the boxes and their
 * handlers during construction, so this class needs no further code.
 */
#include "ui/check-action-panes/GMOvCheckActions.h"

#include "ui/check-action-panes/GMOvActionTypeBoxes.h"

namespace {

constexpr int32_t kAllowedActionsText = 5203405;

} // namespace

GMOvCheckActions::GMOvCheckActions(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    actiontypeboxes::Build(this, kAllowedActionsText);
}

GMOvCheckActions::~GMOvCheckActions() = default;
