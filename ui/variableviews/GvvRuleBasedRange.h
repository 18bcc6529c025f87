#pragma once

#include "variables/GvValue.h"
#include "variables/GvVariableTypes.h"

#include <QWidget>

class GQUIIntSpinBox;
class GQUIUnitSpinBox;
class QStackedLayout;

// The two bounds of the check "is in between", joined by "and": whole numbers for a Number
// variable, lengths for a Length variable. Its value is the range text "[lower,upper]", smaller
// bound first.
class GvvRuleBasedRange : public QWidget {
    Q_OBJECT
public:
    explicit GvvRuleBasedRange(QWidget* parent);
    ~GvvRuleBasedRange() override;

    GvValue GetRangeValue() const;
    QSize sizeHint() const override;
    // 0 whole numbers, 1 lengths.
    int GetPage() const;
    GQUIIntSpinBox* GetIntSpinBox(int bound) const { return mInts[bound]; }
    GQUIUnitSpinBox* GetUnitSpinBox(int bound) const { return mUnits[bound]; }

signals:
    void ValueChanged(const GvValue& inValue);

public slots:
    void SetValue(const GvValue& inValue);
    void SetResultType(GvVariableTypes::Result inType);

private:
    void BoundChanged();

    QStackedLayout* mStacks[2];
    GQUIIntSpinBox* mInts[2];
    GQUIUnitSpinBox* mUnits[2];
    bool mBusy = false;
};
