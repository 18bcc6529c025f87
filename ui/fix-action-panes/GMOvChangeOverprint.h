#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QToolButton;

// The overprint fixes: per flag a box that says whether it changes and a toggle that says on or
// off. The pane stores both requests itself on every change (999 leave, 2 on, 0 off).
class GMOvChangeOverprint : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeOverprint(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeOverprint() override;

private slots:
    void ListenToMessage();

private:
    void ReadRequests();
    void UpdateFillButton();
    void UpdateStrokeButton();
    void WriteRequests();

    GvvCheckBoxWithVariable* mFillCheck;
    QToolButton* mFillButton;
    GvvCheckBoxWithVariable* mStrokeCheck;
    QToolButton* mStrokeButton;
};
