#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The default-colour-space select: default spaces used at all, or other than PDF/X-3 allows.
class GMOvSelectDefaultColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectDefaultColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectDefaultColors() override;
};
