#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The OPI-type check: which OPI versions image and form comments may use.
class GMOvCheckOPIType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckOPIType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckOPIType() override;
};
