/*
 * Declares a visitor pane that adds just a constructor and an overriding destructor to its base.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCheckNumberOfNodesOnPage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckNumberOfNodesOnPage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckNumberOfNodesOnPage() override;
};
