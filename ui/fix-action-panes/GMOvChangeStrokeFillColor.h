#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The stroke/fill colour fix: the stroke takes the fill colour, or the fill the stroke colour.
class GMOvChangeStrokeFillColor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeStrokeFillColor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeStrokeFillColor() override;
};
