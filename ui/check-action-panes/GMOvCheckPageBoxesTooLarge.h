#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Checks that a chosen page box lies inside the media box.
class GMOvCheckPageBoxesTooLarge : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPageBoxesTooLarge(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPageBoxesTooLarge() override;
};
