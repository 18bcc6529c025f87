#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Aligning or distributing the selected objects: the operation, with its picture, and what they
// are aligned against.
class GMOvChangeAlignObjects : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeAlignObjects(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAlignObjects() override;
};
