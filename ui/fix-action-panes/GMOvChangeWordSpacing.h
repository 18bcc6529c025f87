#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The word-spacing fix: the new spacing, negative values included.
class GMOvChangeWordSpacing : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeWordSpacing(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeWordSpacing() override;
};
