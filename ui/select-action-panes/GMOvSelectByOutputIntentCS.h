#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The output-intent colour-space select: which intents, and the colour space they describe.
class GMOvSelectByOutputIntentCS : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByOutputIntentCS(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByOutputIntentCS() override;
};
