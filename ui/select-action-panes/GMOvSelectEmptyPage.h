/*
 * Pane whose constructor leaves its fields to the shared AddEmptyPageFields.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvSelectEmptyPage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectEmptyPage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectEmptyPage() override;
};
