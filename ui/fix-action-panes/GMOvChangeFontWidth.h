#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-width fix: fonts with corrupt character widths are repaired, vertical metrics on
// request.
class GMOvChangeFontWidth : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFontWidth(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFontWidth() override;
};
