/*
 * Declares the pane for a comparison, a reference number, fill and stroke.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCheckNumberOfColorPlates : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckNumberOfColorPlates(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckNumberOfColorPlates() override;
};
