#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The access-control check: no permission dictionary allowed at all, or one without the chosen
// permission types.
class GMOvCheckAccessControl : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckAccessControl(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckAccessControl() override;
};
