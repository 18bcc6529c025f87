#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The binding fix: the side the document is bound on.
class GMOvChangeBinding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeBinding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeBinding() override;
};
