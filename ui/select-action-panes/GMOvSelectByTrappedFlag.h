#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection by the trapped flag: the state it must have and the metadata location it is read
// from.
class GMOvSelectByTrappedFlag : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByTrappedFlag(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByTrappedFlag() override;
};
