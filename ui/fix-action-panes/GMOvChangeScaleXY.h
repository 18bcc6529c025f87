#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Scaling the page content by horizontal and vertical percentages about an anchor point of a page
// box, or of the content itself.
class GMOvChangeScaleXY : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeScaleXY(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeScaleXY() override;
};
