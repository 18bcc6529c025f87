#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The largest gap between path ends that is closed, and whether only closed results count.
class GMOvChangeCloseGapsInContour : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCloseGapsInContour(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCloseGapsInContour() override;
};
