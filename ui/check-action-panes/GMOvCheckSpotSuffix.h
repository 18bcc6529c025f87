#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The spot-suffix check: the suffix a spot colour with one must have.
class GMOvCheckSpotSuffix : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckSpotSuffix(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckSpotSuffix() override;
};
