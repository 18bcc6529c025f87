#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Whether the trim box stands for the contour the artwork's bleed is clipped around.
class GMOvChangeClipBleedAroundContour : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeClipBleedAroundContour(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeClipBleedAroundContour() override;
};
