#pragma once

#include "ui/GovRenderedPaneFactory.h"

// This program renders no previews: no pane, and the actions that need one do nothing.
class GovRenderedPaneNilFactory : public GovRenderedPaneFactory {
public:
    ~GovRenderedPaneNilFactory() override;
    bool IsAvailable() override;
    QWidget* CreatePane(QWidget* parent) override;
};
