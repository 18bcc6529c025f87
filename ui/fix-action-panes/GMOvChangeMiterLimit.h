/*
 * A pane with one miter limit field, filled entirely by its constructor.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeMiterLimit : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMiterLimit(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMiterLimit() override;
};
