#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The transparency removal: from all objects, or only from objects that also have the chosen
// properties (fill overprint, stroke overprint, a spot colour), which can be edited only then.
class GMOvRemoveTransparency : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvRemoveTransparency(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvRemoveTransparency() override;

private slots:
    void RadioButton2Clicked(bool inChecked);

private:
    GvvCheckBoxWithVariable* mProperties[3];
};
