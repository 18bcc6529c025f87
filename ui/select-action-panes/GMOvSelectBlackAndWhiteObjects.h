#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selecting black-and-white objects: how images are judged and the tolerance, a percentage.
class GMOvSelectBlackAndWhiteObjects : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectBlackAndWhiteObjects(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectBlackAndWhiteObjects() override;
};
