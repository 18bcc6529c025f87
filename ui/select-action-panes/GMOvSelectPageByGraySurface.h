#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;

// Selects pages by their share of non-gray surface: less or more than a percentage of the page
// box, colours close to gray by a tolerance counting as gray.
class GMOvSelectPageByGraySurface : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageByGraySurface(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageByGraySurface() override;

    QComboBox* GetComparison() const { return mComparison; }
    GvvLineEditWithVariable* GetSurfaceField() const { return mSurface; }
    GvvLineEditWithVariable* GetToleranceField() const { return mTolerance; }
    QComboBox* GetPageBox() const { return mPageBox; }

private:
    QComboBox* mComparison;
    GvvLineEditWithVariable* mSurface;
    GvvLineEditWithVariable* mTolerance;
    QComboBox* mPageBox;
};
