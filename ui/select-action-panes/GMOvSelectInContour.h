#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Objects inside, outside or across the contour that a preceding selection's line art forms,
// with small gaps in that contour optionally ignored.
class GMOvSelectInContour : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectInContour(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectInContour() override;
};
