#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// Selects the forms around selected content; one check box for nested forms.
class GMOvSelectFormFromContents : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFormFromContents(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFormFromContents() override;

    GvvCheckBoxWithVariable* GetNestedForms() const { return mNestedForms; }

private:
    GvvCheckBoxWithVariable* mNestedForms;
};
