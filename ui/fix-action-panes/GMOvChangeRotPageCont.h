#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Turning the page content counterclockwise about an anchor point of a page box.
class GMOvChangeRotPageCont : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRotPageCont(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRotPageCont() override;
};
