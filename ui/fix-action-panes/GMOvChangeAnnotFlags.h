#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The annotation-flag fix: which flags are set on annotations, and whether on or off.
class GMOvChangeAnnotFlags : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeAnnotFlags(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAnnotFlags() override;
};
