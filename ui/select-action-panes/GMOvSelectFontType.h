#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-type select: text lines whose font is of the chosen type.
class GMOvSelectFontType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFontType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFontType() override;
};
