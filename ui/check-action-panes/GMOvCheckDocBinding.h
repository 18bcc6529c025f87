#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The binding check: the side the document must not be bound on.
class GMOvCheckDocBinding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocBinding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocBinding() override;
};
