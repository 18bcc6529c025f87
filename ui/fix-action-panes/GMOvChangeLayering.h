#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Moving objects forward, backward, to the front or to the back.
class GMOvChangeLayering : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeLayering(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeLayering() override;
};
