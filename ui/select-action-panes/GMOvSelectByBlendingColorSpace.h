#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The blending-space select: the spaces of transparency groups and luminosity soft masks to select.
class GMOvSelectByBlendingColorSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByBlendingColorSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByBlendingColorSpace() override;
};
