/*
 * Declares a pane whose controls all come from AddEmptyPageFields.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCheckEmptyPage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckEmptyPage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckEmptyPage() override;
};
