#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QButtonGroup;
class QRadioButton;

// Whether objects are filled and whether they are stroked: each as a box that asks for a change
// and an "On" and "Off" button. An unchecked box leaves the property as it is, which a hidden
// third button of the group stands for.
class GMOvChangeFillStroke : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFillStroke(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFillStroke() override;

private slots:
    void CheckBox_FillClicked(int inState);
    void CheckBox_StrokeClicked(int inState);
    void RadioButtonsFillClicked(int inId);
    void RadioButtonsStrokeClicked(int inId);

private:
    GvvCheckBoxWithVariable* mSetFill = nullptr;
    GvvCheckBoxWithVariable* mSetStroke = nullptr;
    QButtonGroup* mFillGroup = nullptr;
    QButtonGroup* mStrokeGroup = nullptr;
};
