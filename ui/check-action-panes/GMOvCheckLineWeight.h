#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvUnitSpinBoxWithVariable;
class QComboBox;

// The line-weight check: whether the limit is a minimum or a maximum, and the limit itself.
class GMOvCheckLineWeight : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckLineWeight(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckLineWeight() override;

    QComboBox* GetBound() const { return mBound; }
    GvvUnitSpinBoxWithVariable* GetWidthField() const { return mWidth; }

private:
    QComboBox* mBound;
    GvvUnitSpinBoxWithVariable* mWidth;
};
