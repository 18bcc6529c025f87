#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Checks that the horizontal and vertical scaling of objects differ by less than a percentage.
class GMOvCheckXYScalingDiff : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckXYScalingDiff(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckXYScalingDiff() override;
};
