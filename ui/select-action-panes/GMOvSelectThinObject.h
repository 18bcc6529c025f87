#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection of strokes or filled rectangles narrower than a width.
class GMOvSelectThinObject : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectThinObject(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectThinObject() override;
};
