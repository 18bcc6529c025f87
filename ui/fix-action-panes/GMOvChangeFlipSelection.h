#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Flipping the selection horizontally or vertically about the centre of its bounding box or of
// its visible area.
class GMOvChangeFlipSelection : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFlipSelection(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFlipSelection() override;
};
