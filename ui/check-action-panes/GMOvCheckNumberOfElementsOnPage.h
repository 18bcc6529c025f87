/*
 * Declares the pane that compares a number of page elements with a limit.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCheckNumberOfElementsOnPage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckNumberOfElementsOnPage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckNumberOfElementsOnPage() override;
};
