#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The overprint and knockout checks: whether strokes and fills must overprint (or knock out).
class GMOvCheckOverprint : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckOverprint(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckOverprint() override;
};
