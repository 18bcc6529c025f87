#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Checks that a chosen page box is defined.
class GMOvCheckPageBoxDefined : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageBoxDefined(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageBoxDefined() override;
};
