#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The point-size checks of every flavour: the comparison and the size only.
class GMOvCheckTextPointSize : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckTextPointSize(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckTextPointSize() override;
};
