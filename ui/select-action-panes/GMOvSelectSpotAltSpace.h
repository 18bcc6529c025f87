#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The spot alternate-space select: the alternate spaces whose spot colours are selected.
class GMOvSelectSpotAltSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectSpotAltSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectSpotAltSpace() override;
};
