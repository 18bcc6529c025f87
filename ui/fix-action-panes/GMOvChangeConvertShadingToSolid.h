#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The shading-to-solid fix: whether shadings of fills (0), strokes (1) or both (2) become solid
// colours.
class GMOvChangeConvertShadingToSolid : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeConvertShadingToSolid(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeConvertShadingToSolid() override;
};
