#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fix that scales a selection: for width and height a rule (keep, follow the other side, a
// percentage, a new size, a size change, the size of a page box) with the parameters of that
// rule, and the anchor point that stays in place.
class GMOvChangeScaleSelection : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeScaleSelection(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeScaleSelection() override;
};
