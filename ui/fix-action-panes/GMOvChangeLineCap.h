/*
 * A pane for choosing the line cap style, filled entirely by its constructor.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeLineCap : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeLineCap(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeLineCap() override;
};
