#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The action removal: the PDF action types removed from the document.
class GMOvChangeRemoveActions : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveActions(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveActions() override;
};
