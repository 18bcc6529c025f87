#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;

// The roll of the selection stack: how many selections take part and how far they roll.
class GMOvSelectOperatorROLL : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectOperatorROLL(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectOperatorROLL() override;

    GvvLineEditWithVariable* GetDepthField() const { return mDepth; }
    GvvLineEditWithVariable* GetDistanceField() const { return mDistance; }

private:
    GvvLineEditWithVariable* mDepth;
    GvvLineEditWithVariable* mDistance;
};
