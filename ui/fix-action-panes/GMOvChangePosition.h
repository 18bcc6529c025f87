#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QLabel;
class QRadioButton;

// The fix that moves the selected objects: absolutely, an anchor point of each object (or of the
// whole selection) to a position in a page box, or relatively by an offset. Typing into a field
// of one mode chooses that mode.
class GMOvChangePosition : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePosition(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePosition() override;

private slots:
    void AbsValueChanged(double inValue);
    void RelValueChanged(double inValue);

private:
    QRadioButton* mAbsolute;
    QLabel* mMoveLabel;
    QComboBox* mCorner;
    QLabel* mOfLabel;
    QComboBox* mIndividual;
    QLabel* mToLabel;
    GvvUnitSpinBoxWithVariable* mAbsoluteX;
    GvvUnitSpinBoxWithVariable* mAbsoluteY;
    QLabel* mRelativeToLabel;
    QComboBox* mPageBox;
    QRadioButton* mRelative;
    GvvUnitSpinBoxWithVariable* mRelativeX;
    GvvUnitSpinBoxWithVariable* mRelativeY;
    GvvCheckBoxWithVariable* mUsePageRotation;
    GvvCheckBoxWithVariable* mUsePageScaling;
};
