#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Whether ProcSet resources are added, removed, left as they are or chosen by the PDF version.
class GMOvChangeProcSet : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeProcSet(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeProcSet() override;
};
