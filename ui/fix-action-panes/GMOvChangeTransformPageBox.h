#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Scaling the page boxes by horizontal and vertical percentages about an anchor point of a page
// box.
class GMOvChangeTransformPageBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeTransformPageBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeTransformPageBox() override;
};
