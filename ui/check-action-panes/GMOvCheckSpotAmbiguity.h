#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QLabel;
class QRadioButton;

// The spot ambiguity check: how spot colour names compare, which of names and alternate values
// must agree, and how alternate values are compared while either must.
class GMOvCheckSpotAmbiguity : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckSpotAmbiguity(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckSpotAmbiguity() override;

private slots:
    // The evaluation method counts while either "must have identical" box is not unchecked.
    void HandleAlternatesCheckboxes();

private:
    GvvCheckBoxWithVariable* mAlternateValues;
    GvvCheckBoxWithVariable* mSpotName;
    QLabel* mMethodLabel;
    QRadioButton* mMethods[2];
};
