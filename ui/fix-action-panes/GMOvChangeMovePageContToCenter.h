#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Centring the page content in a reference box less margins, across, up or both.
class GMOvChangeMovePageContToCenter : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMovePageContToCenter(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMovePageContToCenter() override;
};
