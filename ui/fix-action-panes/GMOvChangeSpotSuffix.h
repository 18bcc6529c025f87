#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The spot-suffix fix: the suffix the spot colour names get, or none.
class GMOvChangeSpotSuffix : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeSpotSuffix(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeSpotSuffix() override;
};
