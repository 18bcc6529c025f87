#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font consolidation: whether the merged subsets of a font are subset or embedded again.
class GMOvChangeConsolidateFonts : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeConsolidateFonts(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeConsolidateFonts() override;
};
