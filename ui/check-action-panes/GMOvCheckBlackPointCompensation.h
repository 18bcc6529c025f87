#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The black-point compensation check: none may be present, or it must have a given state.
class GMOvCheckBlackPointCompensation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckBlackPointCompensation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckBlackPointCompensation() override;
};
