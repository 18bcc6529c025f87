#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The missing-colorant fix: whether a colorant missing from the document is generated from its
// DeviceN alternate and tint transform.
class GMOvChangeFixMissingColorants : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFixMissingColorants(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFixMissingColorants() override;
};
