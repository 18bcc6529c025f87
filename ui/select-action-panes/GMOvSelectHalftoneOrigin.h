#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection by halftone origin: the default origin, another one, or an origin compared with the
// one given, whose controls are live only for that third way.
class GMOvSelectHalftoneOrigin : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectHalftoneOrigin(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectHalftoneOrigin() override;
};
