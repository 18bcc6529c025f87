#include "ui/fix-action-panes/GMOvChangeRemoveOutputIntent.h"

#include "ui/check-action-panes/GMOvOutputIntentBoxes.h"

GMOvChangeRemoveOutputIntent::GMOvChangeRemoveOutputIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildOutputIntentBoxes(this, 5203290, 5203291, 5203292);
}

GMOvChangeRemoveOutputIntent::~GMOvChangeRemoveOutputIntent() = default;
