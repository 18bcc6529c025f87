#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;
class QLabel;

// The halftone-phase check: the kind of objects it looks at.
class GMOvCheckHalftonePhase : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckHalftonePhase(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckHalftonePhase() override;

    QLabel* GetLead() const { return mLead; }
    QComboBox* GetObjects() const { return mObjects; }

private:
    QLabel* mLead;
    QComboBox* mObjects;
};
