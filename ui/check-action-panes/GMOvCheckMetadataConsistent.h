#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The metadata consistency check: whether a standard key found in the chosen metadata location
// must be present in both, and whether several creators are allowed.
class GMOvCheckMetadataConsistent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckMetadataConsistent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckMetadataConsistent() override;
};
