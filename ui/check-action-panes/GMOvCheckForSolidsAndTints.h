#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;

// The solids-and-tints check: the effective solidness threshold, in percent.
class GMOvCheckForSolidsAndTints : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckForSolidsAndTints(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckForSolidsAndTints() override;

    GvvLineEditWithVariable* GetThresholdField() const { return mThreshold; }

private:
    GvvLineEditWithVariable* mThreshold;
};
