#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The annotation-flag check: annotations whose chosen flags are on, or off.
class GMOvCheckAnnotFlags : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckAnnotFlags(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckAnnotFlags() override;
};
