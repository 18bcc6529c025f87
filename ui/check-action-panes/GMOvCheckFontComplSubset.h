#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The complete-or-subset check: embedded fonts must be complete, or subsets.
class GMOvCheckFontComplSubset : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFontComplSubset(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFontComplSubset() override;
};
