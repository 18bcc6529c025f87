#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The offset of the bleed outlines checked around the chosen contours.
class GMOvCheckBleedContours : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckBleedContours(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckBleedContours() override;
};
