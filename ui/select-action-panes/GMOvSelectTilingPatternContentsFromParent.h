#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QButtonGroup;

// Selection of tiling-pattern contents by their parent objects: the pane writes its one setting
// itself, so the setting cannot stand for a variable.
class GMOvSelectTilingPatternContentsFromParent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectTilingPatternContentsFromParent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectTilingPatternContentsFromParent() override;

private slots:
    void RadioButtonGroupClicked(int inButtonId);

private:
    QButtonGroup* mGroup;
};
