#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;
class QLabel;

// The flatness check: whether the limit is a minimum or a maximum, and the limit itself.
class GMOvCheckFlatness : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFlatness(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFlatness() override;

    QComboBox* GetOperator() const { return mOperator; }
    QLabel* GetLabel() const { return mLabel; }
    GvvLineEditWithVariable* GetFlatnessField() const { return mFlatness; }

private:
    QComboBox* mOperator;
    QLabel* mLabel;
    GvvLineEditWithVariable* mFlatness;
};
