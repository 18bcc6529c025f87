#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Checks that two page boxes, when both are defined, do not differ.
class GMOvCheckPageBoxesDifferent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageBoxesDifferent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageBoxesDifferent() override;
};
