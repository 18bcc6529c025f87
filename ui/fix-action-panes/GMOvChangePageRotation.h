#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Setting the pages' rotation to one of the four right angles.
class GMOvChangePageRotation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePageRotation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePageRotation() override;
};
