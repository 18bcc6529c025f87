#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fix that moves the selected objects into a new form: the pane only explains the action,
// which has no settings.
class GMOvChangeSelectionToForm : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeSelectionToForm(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeSelectionToForm() override;
};
