#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The output-intent removal: from the document, from pages or both.
class GMOvChangeRemoveOutputIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveOutputIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveOutputIntent() override;
};
