#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QLabel;

// The image-resolution check: the effective resolution of an image kind must not be below, above,
// equal to, other than or between limits. The second limit shows only for the range comparisons;
// the action's id follows the image kind and the comparison.
class GMOvCheckImageResolution : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckImageResolution(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckImageResolution() override;

private slots:
    void ComparatorChanged(int inPopupIndex);

private:
    QLabel* mAnd;
    GvvLineEditWithVariable* mResolution2;
};
