#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QComboBox;
class QLabel;

// Adding trim and bleed marks around the page boxes, and their style.
class GMOvChangeAddPageBoxMarks : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeAddPageBoxMarks(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAddPageBoxMarks() override;

private slots:
    // The style is offered while either kind of mark is checked; the argument is not used.
    void AddStateChanged(int state);

private:
    GvvCheckBoxWithVariable* mTrimMarks;
    GvvCheckBoxWithVariable* mBleedMarks;
    QLabel* mStyleLabel;
    QComboBox* mStyle;
};
