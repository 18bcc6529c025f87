#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fill rule paths get: non-zero winding or even-odd.
class GMOvChangeFillType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFillType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFillType() override;
};
