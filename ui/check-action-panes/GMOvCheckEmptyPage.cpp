#include "ui/check-action-panes/GMOvCheckEmptyPage.h"

#include "ui/check-action-panes/GMOvEmptyPageFields.h"

// Under the title "Check for empty pages".
GMOvCheckEmptyPage::GMOvCheckEmptyPage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    AddEmptyPageFields(this, 410497);
}

GMOvCheckEmptyPage::~GMOvCheckEmptyPage() = default;
