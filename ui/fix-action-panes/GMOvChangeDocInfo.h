#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QPushButton;

// The document-information fix: one entry of the information dictionary, removed or set to a
// new value. A host's text variables go into the new value through the "Variable" button.
class GMOvChangeDocInfo : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeDocInfo(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeDocInfo() override;

public slots:
    void TextVariablesButtonClicked();

private:
    GvvLineEditWithVariable* mNewValue;
    QPushButton* mVariableButton;
};
