#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The empty-layer check has nothing to set: the pane explains what the action needs before it.
class GMOvCheckEmptyLayers : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckEmptyLayers(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckEmptyLayers() override;
};
