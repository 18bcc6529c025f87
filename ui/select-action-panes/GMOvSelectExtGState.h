#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection by what an object's graphics state holds.
class GMOvSelectExtGState : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectExtGState(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectExtGState() override;
};
