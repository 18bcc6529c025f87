#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Every page set to the largest or the smallest page size of the document: whether the page
// rotation and scaling factor are left out of the sizes.
class GMOvChangeMinMaxBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMinMaxBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMinMaxBox() override;
};
