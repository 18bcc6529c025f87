#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The character-spacing fix: the new spacing in em, -30 to 30.
class GMOvChangeCharSpacing : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCharSpacing(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCharSpacing() override;
};
