#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Objects that overlap, or are overlapped by, any object on the page or one of the current
// selection.
class GMOvSelectOverlappingObjects : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectOverlappingObjects(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectOverlappingObjects() override;
};
