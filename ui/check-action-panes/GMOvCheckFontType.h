#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font-type check: texts whose font is of the chosen type. The action's id follows the type.
class GMOvCheckFontType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontType() override;
};
