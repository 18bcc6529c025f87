#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;

// The page scaling-factor check: whether a scaling factor must be used and, optionally, whether
// it must equal a given factor.
class GMOvCheckScalingFactor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckScalingFactor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckScalingFactor() override;

private slots:
    void UpdateEnabledStates();

private:
    QComboBox* mIsUsed;
    GvvCheckBoxWithVariable* mCheckFactor;
    QComboBox* mEqual;
    GvvLineEditWithVariable* mFactor;
};
