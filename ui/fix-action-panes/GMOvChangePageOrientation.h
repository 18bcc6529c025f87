#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Turning pages to portrait, landscape or the most prevalent orientation, judged on a chosen
// page box, optionally only where the pages differ.
class GMOvChangePageOrientation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePageOrientation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePageOrientation() override;
};
