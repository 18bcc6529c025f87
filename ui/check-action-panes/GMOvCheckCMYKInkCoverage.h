#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;

// The object ink-coverage checks (minimum, maximum and exact coverage): the requirement on the
// total ink coverage of an object's colour, and whether images count, ignoring windows smaller
// than a square side. The comparison the user reads is the requirement; the select under the
// check stores the comparison that finds the objects failing it.
class GMOvCheckCMYKInkCoverage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckCMYKInkCoverage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckCMYKInkCoverage() override;

    QComboBox* GetComparison() const { return mComparison; }
    GvvLineEditWithVariable* GetCoverageField() const { return mCoverage; }
    GvvCheckBoxWithVariable* GetImagesBox() const { return mImages; }
    GvvUnitSpinBoxWithVariable* GetAreaField() const { return mArea; }

private slots:
    void DataEntry_InkCoverageImagesTextChanged();

private:
    QComboBox* mComparison;
    GvvLineEditWithVariable* mCoverage;
    GvvCheckBoxWithVariable* mImages;
    GvvUnitSpinBoxWithVariable* mArea;
};
