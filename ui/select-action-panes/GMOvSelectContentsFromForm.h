#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QButtonGroup;

// Selects or deselects what a selected form paints, chosen by two radio buttons.
class GMOvSelectContentsFromForm : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectContentsFromForm(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectContentsFromForm() override;

    QButtonGroup* GetActionGroup() const { return mAction; }

private:
    QButtonGroup* mAction;
};
