#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Splitting pages in half across, up or by their orientation, based on a page box.
class GMOvChangeSplitPagesInHalf : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeSplitPagesInHalf(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeSplitPagesInHalf() override;
};
