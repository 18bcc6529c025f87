#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;

// Selects pages on which every ink but black stays below a coverage inside a page box, ignoring
// areas smaller than a side.
class GMOvSelectPageByNonBlackInkCoverage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageByNonBlackInkCoverage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageByNonBlackInkCoverage() override;

    GvvLineEditWithVariable* GetCoverageField() const { return mCoverage; }
    GvvUnitSpinBoxWithVariable* GetAreaField() const { return mArea; }
    QComboBox* GetPageBox() const { return mPageBox; }

private:
    GvvLineEditWithVariable* mCoverage;
    GvvUnitSpinBoxWithVariable* mArea;
    QComboBox* mPageBox;
};
