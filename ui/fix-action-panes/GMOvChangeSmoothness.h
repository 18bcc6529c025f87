#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The smoothness fix: the new tolerance of shading approximation, 0 to 1.
class GMOvChangeSmoothness : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeSmoothness(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeSmoothness() override;
};
