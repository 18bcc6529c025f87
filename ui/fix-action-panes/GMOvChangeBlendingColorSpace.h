#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The blending-space fix: the colour space of page groups and of luminosity soft masks.
class GMOvChangeBlendingColorSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeBlendingColorSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeBlendingColorSpace() override;
};
