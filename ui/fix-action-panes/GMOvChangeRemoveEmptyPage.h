/*
 * Declares the pane for removing empty pages, with no members beyond its base.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeRemoveEmptyPage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveEmptyPage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveEmptyPage() override;
};
