#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection by flatness compared with a number.
class GMOvSelectFlatness : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFlatness(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFlatness() override;
};
