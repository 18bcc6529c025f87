#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects text and line art by the subtype of the ICC-tagged colour space of their fill or
// stroke, and other objects by that of their fill.
class GMOvSelectByICCTagSubType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByICCTagSubType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByICCTagSubType() override;
};
