#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvUnitSpinBoxWithVariable;
class QComboBox;

// The line-width select: one of the six comparisons and the reference width.
class GMOvSelectLineWidth : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectLineWidth(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectLineWidth() override;

    QComboBox* GetComparison() const { return mComparison; }
    GvvUnitSpinBoxWithVariable* GetWidthField() const { return mWidth; }

private:
    QComboBox* mComparison;
    GvvUnitSpinBoxWithVariable* mWidth;
};
