/*
 * A pane for choosing the line join style, filled entirely by its constructor.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeLineJoin : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeLineJoin(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeLineJoin() override;
};
