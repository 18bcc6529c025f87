#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-width check: used characters whose widths differ by more than a tolerance.
class GMOvCheckFontWidth : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontWidth(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontWidth() override;
};
