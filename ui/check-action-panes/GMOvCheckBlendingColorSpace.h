#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The blending-space check: the spaces allowed for transparency groups and luminosity soft masks.
class GMOvCheckBlendingColorSpace : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckBlendingColorSpace(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckBlendingColorSpace() override;
};
