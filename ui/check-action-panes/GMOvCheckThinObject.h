#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The thin-object check: strokes or filled rectangles, the least width they must have, and
// whether stroke and fill of one colour count as one.
class GMOvCheckThinObject : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckThinObject(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckThinObject() override;
};
