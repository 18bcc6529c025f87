#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The DeviceN/NChannel removal fix: three boxes, together the bit set of the kinds removed.
class GMOvChangeRemoveNChannel : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveNChannel(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveNChannel() override;
};
