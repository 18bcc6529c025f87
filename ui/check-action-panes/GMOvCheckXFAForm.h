#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The XFA form check: whether a present NeedsRendering key is logged too.
class GMOvCheckXFAForm : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckXFAForm(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckXFAForm() override;
};
