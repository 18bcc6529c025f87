#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The stroke-adjustment fix: on or off; a stored default checks neither.
class GMOvChangeStrokeAdjustment : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeStrokeAdjustment(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeStrokeAdjustment() override;
};
