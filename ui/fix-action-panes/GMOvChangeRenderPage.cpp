#include "ui/fix-action-panes/GMOvChangeRenderPage.h"

GMOvChangeRenderPage::GMOvChangeRenderPage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvRenderToImagePane(visitor, parent, {{5203102, "ApplyOverprint"}}) {}

GMOvChangeRenderPage::~GMOvChangeRenderPage() = default;
