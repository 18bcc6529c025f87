#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The annotation selection by flags: the flags tested, and whether they must be on or off.
class GMOvSelectAnnotFlags : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectAnnotFlags(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectAnnotFlags() override;
};
