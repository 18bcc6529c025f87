#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The information-dictionary check: the standard its entries must comply with.
class GMOvCheckInfoDictCompliance : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckInfoDictCompliance(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckInfoDictCompliance() override;
};
