#include "ui/check-action-panes/GMOvCheckOutputIntent.h"

#include "ui/check-action-panes/GMOvOutputIntentBoxes.h"

GMOvCheckOutputIntent::GMOvCheckOutputIntent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The second box reads "Page"; its key is the plural.
    BuildOutputIntentBoxes(this, 5203510, 5203511, 5203512);
}

GMOvCheckOutputIntent::~GMOvCheckOutputIntent() = default;
