#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QToolButton;

// Selects by fill and stroke overprint: per flag a box that says whether it counts and a toggle
// that says on or off. The pane reads and stores its four settings itself, all four on every
// change.
class GMOvSelectByOverprint : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByOverprint(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByOverprint() override;

private slots:
    void UpdateOnToggle(bool inIsChecked);

private:
    void LoadFromVisitor();
    void StoreToVisitor();
    void UpdateStateButtons();

    GvvCheckBoxWithVariable* mFillCheck;
    QToolButton* mFillButton;
    GvvCheckBoxWithVariable* mStrokeCheck;
    QToolButton* mStrokeButton;
};
