/*
 * Declares the pane that edits a spot-color count and a suffix option.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCheckNumSpotColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckNumSpotColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckNumSpotColors() override;
};
