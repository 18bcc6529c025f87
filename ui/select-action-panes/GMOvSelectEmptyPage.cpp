#include "ui/select-action-panes/GMOvSelectEmptyPage.h"

#include "ui/check-action-panes/GMOvEmptyPageFields.h"

// The select of empty pages: no title.
GMOvSelectEmptyPage::GMOvSelectEmptyPage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    AddEmptyPageFields(this, 0);
}

GMOvSelectEmptyPage::~GMOvSelectEmptyPage() = default;
