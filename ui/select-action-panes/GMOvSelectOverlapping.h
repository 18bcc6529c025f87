#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects the objects of one selection that overlap those of another: only the rule to read.
class GMOvSelectOverlapping : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectOverlapping(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectOverlapping() override;
};
