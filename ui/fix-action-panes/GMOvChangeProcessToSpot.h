#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The pane of the process-to-spot fix: whether the fix uses as few colour plates as it can (0)
// or keeps how the objects overprint (1).
class GMOvChangeProcessToSpot : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeProcessToSpot(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeProcessToSpot() override;
};
