/*
 * Declares a pane without state of its own; its constructor does the setup.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeOptOnAllSeps : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeOptOnAllSeps(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeOptOnAllSeps() override;
};
