#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The binding select: the side a selected document is bound on.
class GMOvSelectByBinding : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByBinding(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByBinding() override;
};
