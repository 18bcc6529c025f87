#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QButtonGroup;

// How a selection of annotations carries over to their appearance contents: "SelectAction" 0
// selects the contents of selected annotations, 1 everything but the contents of the others.
class GMOvSelectAnnotAppearanceContentsFromAnnot : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectAnnotAppearanceContentsFromAnnot(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectAnnotAppearanceContentsFromAnnot() override;

private slots:
    void RadioButtonGroupClicked(int inButtonId);
};
