#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The varnish plate: its separation name and whether it overprints.
class GMOvChangeCreateVarnish : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCreateVarnish(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCreateVarnish() override;
};
