#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects pages whose media box does not start at the origin: nothing to set, only the rule.
class GMOvSelectMediaBoxOrigin : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectMediaBoxOrigin(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectMediaBoxOrigin() override;
};
