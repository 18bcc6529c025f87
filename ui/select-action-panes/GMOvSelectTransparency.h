#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QRadioButton;

// The transparency selection: which sources of transparency count, and whether every
// transparent object is taken or only those that also have all or at least one of three
// properties (fill overprint, stroke overprint, a spot colour). The property boxes can be edited
// only while the second choice is made; the sources always.
class GMOvSelectTransparency : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectTransparency(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectTransparency() override;

private slots:
    void RadioButtonClicked(bool inChecked);

private:
    QRadioButton* mAll;
    QRadioButton* mOnly;
    GvvCheckBoxWithVariable* mProperties[3];
};
