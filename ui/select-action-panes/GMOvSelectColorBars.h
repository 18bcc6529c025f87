#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects colour bars by the size of their patches, with the objects near their border.
class GMOvSelectColorBars : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectColorBars(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectColorBars() override;
};
