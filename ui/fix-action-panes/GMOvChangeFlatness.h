/*
 * Declares the pane for editing one flatness value of a visitor.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvChangeFlatness : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFlatness(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFlatness() override;
};
