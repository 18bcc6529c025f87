#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;

// The object ink-coverage select: the comparison of an object's total ink coverage with a
// percentage, and whether images count, by windows of a square side.
class GMOvSelectCMYKInkCoverage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectCMYKInkCoverage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectCMYKInkCoverage() override;

    QComboBox* GetComparison() const { return mComparison; }
    GvvLineEditWithVariable* GetCoverageField() const { return mCoverage; }
    GvvCheckBoxWithVariable* GetImagesBox() const { return mImages; }
    GvvUnitSpinBoxWithVariable* GetAreaField() const { return mArea; }

private slots:
    void DataEntry_InkCoverageImagesTextChanged(double);

private:
    QComboBox* mComparison;
    GvvLineEditWithVariable* mCoverage;
    GvvCheckBoxWithVariable* mImages;
    GvvUnitSpinBoxWithVariable* mArea;
};
