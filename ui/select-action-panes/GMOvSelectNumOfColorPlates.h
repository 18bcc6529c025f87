#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvSelectNumOfColorPlates : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectNumOfColorPlates(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectNumOfColorPlates() override;
};
