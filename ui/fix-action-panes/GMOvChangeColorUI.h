#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The colour change: the fill colour, the stroke colour or both to set. "State" follows the two
// boxes: 1 neither, 2 fill only, 3 stroke only, 4 both; each colour pane is enabled by its box.
class GMOvChangeColorUI : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeColorUI(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeColorUI() override;
};
