#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The date fix: where a missing creation or modification date is taken from.
class GMOvChangeDocumentDates : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeDocumentDates(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeDocumentDates() override;
};
