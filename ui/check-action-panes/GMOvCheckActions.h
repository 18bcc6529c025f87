#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The action-type check: the PDF action types the document may hold.
class GMOvCheckActions : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckActions(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckActions() override;
};
