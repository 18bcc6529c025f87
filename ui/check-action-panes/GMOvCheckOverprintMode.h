#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The overprint-mode check: fill and stroke tested for the standard or the Illustrator mode.
class GMOvCheckOverprintMode : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckOverprintMode(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckOverprintMode() override;
};
