#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selecting by the process colorants used: cyan, magenta, yellow, black.
class GMOvSelectProcessColorant : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectProcessColorant(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectProcessColorant() override;
};
