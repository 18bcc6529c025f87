#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GQUIPositionGrid;
class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class QComboBox;
class QRadioButton;

// Moving a page box onto an anchor point of another page box, onto a coordinate or by an offset.
class GMOvChangeMovePageBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMovePageBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMovePageBox() override;

private slots:
    // Writes the grid's position under "AnchorPoint" at once.
    void AnchorPositionGridChanged();
    // Enables the controls of the first checked choice; with none checked nothing changes.
    void UpdateEnabling();

private:
    QComboBox* mSourceBox = nullptr;
    QComboBox* mTargetBox = nullptr;
    QRadioButton* mToBox = nullptr;
    QRadioButton* mToCoordinate = nullptr;
    QRadioButton* mByOffset = nullptr;
    GvvUnitSpinBoxWithVariable* mNewOriginX = nullptr;
    GvvUnitSpinBoxWithVariable* mNewOriginY = nullptr;
    GvvUnitSpinBoxWithVariable* mXTranslation = nullptr;
    GvvUnitSpinBoxWithVariable* mYTranslation = nullptr;
    GQUIPositionGrid* mGrid = nullptr;
    GvvCheckBoxWithVariable* mRotation = nullptr;
};
