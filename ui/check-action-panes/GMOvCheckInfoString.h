#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The information-string check: an entry of the document information, where it is read from and
// the text it is compared with. The regular-expression option only applies to the equality
// operators.
class GMOvCheckInfoString : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckInfoString(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckInfoString() override;

public slots:
    void PopupMenu_OperatorMethodSelectionChanged(int inIndex);

private:
    void UpdateRegexVisibility();

    GvvCheckBoxWithVariable* mRegularExpression;
};
