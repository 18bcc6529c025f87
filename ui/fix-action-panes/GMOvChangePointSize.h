#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The point-size fix: set the size of text to a value or change it by one.
class GMOvChangePointSize : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePointSize(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePointSize() override;
};
