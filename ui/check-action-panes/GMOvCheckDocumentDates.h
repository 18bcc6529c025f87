#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The date check: where the creation and modification dates are read from.
class GMOvCheckDocumentDates : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocumentDates(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocumentDates() override;
};
