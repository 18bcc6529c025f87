#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The black-point compensation fix: on, off or the default.
class GMOvChangeBlackPointCompensation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeBlackPointCompensation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeBlackPointCompensation() override;
};
