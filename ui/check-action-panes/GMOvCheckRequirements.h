#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The requirements check: any requirement at all, or only requirements of the chosen types.
class GMOvCheckRequirements : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckRequirements(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckRequirements() override;
};
