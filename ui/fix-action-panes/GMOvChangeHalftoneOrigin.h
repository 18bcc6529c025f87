#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The halftone-origin fix: the origin and the coordinate system it is given in.
class GMOvChangeHalftoneOrigin : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeHalftoneOrigin(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeHalftoneOrigin() override;
};
