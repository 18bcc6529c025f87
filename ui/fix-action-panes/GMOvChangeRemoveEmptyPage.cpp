#include "ui/fix-action-panes/GMOvChangeRemoveEmptyPage.h"

#include "ui/check-action-panes/GMOvEmptyPageFields.h"

// The removal of empty pages: no title.
GMOvChangeRemoveEmptyPage::GMOvChangeRemoveEmptyPage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    AddEmptyPageFields(this, 0);
}

GMOvChangeRemoveEmptyPage::~GMOvChangeRemoveEmptyPage() = default;
