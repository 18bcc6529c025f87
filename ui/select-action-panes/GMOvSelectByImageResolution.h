#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QLabel;

// The image-resolution select: images of a kind whose effective resolution is below, above, equal
// to, other than or between limits. The second limit shows only for the range comparisons.
class GMOvSelectByImageResolution : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByImageResolution(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByImageResolution() override;

private slots:
    void ComparatorChanged(int inPopupIndex);

private:
    QLabel* mAnd;
    GvvLineEditWithVariable* mResolution2;
};
