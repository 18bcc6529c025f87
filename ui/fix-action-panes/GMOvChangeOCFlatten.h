#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QButtonGroup;

// Layer flattening: what the view keeps, as three radio buttons on "Flags". The description
// tells the two variants apart by the visitor's id.
class GMOvChangeOCFlatten : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeOCFlatten(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeOCFlatten() override;

    QButtonGroup* GetViewGroup() const { return mViewGroup; }

private:
    QButtonGroup* mViewGroup;
};
