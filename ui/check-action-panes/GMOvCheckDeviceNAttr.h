#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The DeviceN attribute check: the kind of colour space and the one attribute it must have.
class GMOvCheckDeviceNAttr : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDeviceNAttr(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDeviceNAttr() override;
};
