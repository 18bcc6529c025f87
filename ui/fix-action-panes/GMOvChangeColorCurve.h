#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvCurvesEditor;

// The tone-curve fixes: one curve per colour channel, edited in a curves editor filling the pane.
// The curves reach the action only when an edit is finished.
class GMOvChangeColorCurve : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeColorCurve(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeColorCurve() override;

private slots:
    void WriteVisitor();

private:
    GMOvCurvesEditor* mEditor;
};
