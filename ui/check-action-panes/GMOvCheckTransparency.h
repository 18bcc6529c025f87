#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The transparency check: every transparent object, or only those that also have all or at
// least one of three properties (fill overprint, stroke overprint, a spot colour). The property
// boxes can be edited only while the second choice is made.
class GMOvCheckTransparency : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckTransparency(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckTransparency() override;

private slots:
    void RadioButtonClicked(bool inChecked);

private:
    GvvCheckBoxWithVariable* mProperties[3];
};
