#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Brings back a selection saved under a name: a popup of the list's named selections.
class GMOvSelectRestore : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectRestore(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectRestore() override;

    QComboBox* GetSelectionName() const { return mName; }

private:
    QComboBox* mName;
};
