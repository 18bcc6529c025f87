#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fix that rotates each selected object by an angle, counterclockwise.
class GMOvChangeRotate : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRotate(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRotate() override;
};
