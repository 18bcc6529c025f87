#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selecting by black-point compensation: present at all, or of a given state.
class GMOvSelectBlackPointCompensation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectBlackPointCompensation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectBlackPointCompensation() override;
};
