#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects objects in areas crowded with line-art or clip nodes.
class GMOvSelectDenseGraphics : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectDenseGraphics(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectDenseGraphics() override;
};
