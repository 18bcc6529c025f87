#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;

// The page ink-coverage check: the total or each separation's coverage against a percentage
// inside a page box, optionally ignoring 0 % coverage or areas smaller than a side. The
// comparison the user reads is the requirement; the action stores the comparison that finds the
// areas failing it. Ignoring 0 % only makes sense where a 0 % area could fail, so the box follows
// the comparison and, while checked, stands for the smallest area.
class GMOvCheckInkCoverage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckInkCoverage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckInkCoverage() override;

    QComboBox* GetMeasure() const { return mMeasure; }
    QComboBox* GetComparison() const { return mComparison; }
    GvvLineEditWithVariable* GetCoverageField() const { return mCoverage; }
    GvvCheckBoxWithVariable* GetIgnoreZeroBox() const { return mIgnoreZero; }
    QLabel* GetAreaLabel() const { return mAreaLabel; }
    GvvUnitSpinBoxWithVariable* GetAreaField() const { return mArea; }
    QComboBox* GetPageBox() const { return mPageBox; }
    // The state the user last gave the ignore-zero box.
    bool GetRememberedIgnoreZero() const { return mRememberedIgnoreZero; }

private:
    void UpdateIgnoreZeroBox();
    void UpdateAreaFields();
    void RememberIgnoreZero();

    QComboBox* mMeasure;
    QComboBox* mComparison;
    GvvLineEditWithVariable* mCoverage;
    GvvCheckBoxWithVariable* mIgnoreZero;
    QLabel* mAreaLabel;
    GvvUnitSpinBoxWithVariable* mArea;
    QComboBox* mPageBox;
    bool mRememberedIgnoreZero = false;
};
