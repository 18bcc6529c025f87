/*
 * A pane with one line width field, filled entirely by its constructor.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeLineWidth : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeLineWidth(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeLineWidth() override;
};
