#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The information-dictionary fix: the standard its entries are made to comply with.
class GMOvChangeInfoDictCompliance : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeInfoDictCompliance(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeInfoDictCompliance() override;
};
