#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Fitting the page content into a page box less margins: shrinking only, or scaling either way,
// placed at an anchor point.
class GMOvChangeShrinkToFit : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeShrinkToFit(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeShrinkToFit() override;
};
