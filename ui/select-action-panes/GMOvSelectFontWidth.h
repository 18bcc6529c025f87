#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-width select: text whose used characters' widths differ by more than a tolerance.
class GMOvSelectFontWidth : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFontWidth(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFontWidth() override;
};
