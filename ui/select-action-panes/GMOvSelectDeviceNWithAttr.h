#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The DeviceN attribute select: fill or stroke, the kind of colour space and the attributes all
// present.
class GMOvSelectDeviceNWithAttr : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectDeviceNWithAttr(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectDeviceNWithAttr() override;
};
