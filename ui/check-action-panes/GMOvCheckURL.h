#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The URL reachability check, optionally through a proxy: its address, port, user name and
// password. The password is typed masked and shown nowhere else.
class GMOvCheckURL : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckURL(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckURL() override;
};
