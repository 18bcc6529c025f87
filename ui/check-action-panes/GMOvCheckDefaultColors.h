#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The default-colour-space check: default spaces used at all, or other than PDF/X-3 allows.
class GMOvCheckDefaultColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDefaultColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDefaultColors() override;
};
