#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The check that the page rotation is one chosen right angle.
class GMOvCheckPageRotation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageRotation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageRotation() override;
};
