#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Checks that objects are not rotated: the angle of their x axis compared with an angle in
// degrees.
class GMOvCheckRotated : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckRotated(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckRotated() override;
};
