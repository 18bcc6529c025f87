#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The trapped-flag check: the value the flag must not have and where it is read from.
class GMOvCheckDocTrapFlag : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocTrapFlag(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocTrapFlag() override;
};
