#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The output-intent check: whether intents of the document and of pages are reported.
class GMOvCheckOutputIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckOutputIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckOutputIntent() override;
};
