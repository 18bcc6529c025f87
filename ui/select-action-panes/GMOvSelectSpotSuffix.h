#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The spot-suffix select: objects whose spot colour lacks the suffix chosen.
class GMOvSelectSpotSuffix : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectSpotSuffix(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectSpotSuffix() override;
};
