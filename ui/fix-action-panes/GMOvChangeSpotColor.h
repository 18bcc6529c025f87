#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The pane of the fix that converts spot colours to their alternates: whether only spot colours
// with a CMYK or gray alternate are converted.
class GMOvChangeSpotColor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeSpotColor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeSpotColor() override;
};
