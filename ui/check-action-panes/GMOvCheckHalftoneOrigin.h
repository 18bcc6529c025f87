#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The halftone-origin check: objects logged with the default origin, with another one, or with
// an origin compared with the one given, whose controls are live only for that third way.
class GMOvCheckHalftoneOrigin : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckHalftoneOrigin(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckHalftoneOrigin() override;
};
