/*
 * A pane whose two popups set a purpose and a spot colour behaviour.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeApplyTranferFunc : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeApplyTranferFunc(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeApplyTranferFunc() override;
};
