#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects objects by the angle of their x axis against an angle in degrees.
class GMOvSelectRotated : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectRotated(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectRotated() override;
};
