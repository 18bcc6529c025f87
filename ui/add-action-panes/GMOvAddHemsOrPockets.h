#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The sides and corners that get hems or pockets between the trim and bleed boxes, and the
// margin inside the trim box.
class GMOvAddHemsOrPockets : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvAddHemsOrPockets(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddHemsOrPockets() override;
};
