/*
 * Reports rendering as unavailable and answers each pane request with null.
 */
#include "ui/GovRenderedPaneNilFactory.h"

GovRenderedPaneNilFactory::~GovRenderedPaneNilFactory() = default;

bool GovRenderedPaneNilFactory::IsAvailable() {
    return false;
}

QWidget* GovRenderedPaneNilFactory::CreatePane(QWidget*) {
    return nullptr;
}
