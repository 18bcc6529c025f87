#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The spot alternate-space check: the spaces a spot colour's alternate may be.
class GMOvCheckSpotAltSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckSpotAltSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckSpotAltSpace() override;
};
