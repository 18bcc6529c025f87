#pragma once

#include "core/containers/GTable.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;

// Overrides the rounding rules of the comparisons of text sizes, line weights and coordinates:
// per quantity keep the rule, restore the default one, or round to a number of decimals (the
// field shown only for the last).
class GMOvChangeRoundingRules : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRoundingRules(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRoundingRules() override;

    // In the order text size, line weight, coordinates.
    QComboBox* GetRule(int32_t index) const { return mRules[index]; }
    GvvLineEditWithVariable* GetDecimals(int32_t index) const { return mDecimals[index]; }

private slots:
    void UpdateVisibility();

private:
    GTable<QComboBox*> mRules;
    GTable<GvvLineEditWithVariable*> mDecimals;
};
