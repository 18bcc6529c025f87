#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;

// Keeps the current selection under a name for a later restore.
class GMOvSelectSave : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectSave(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectSave() override;

    GvvLineEditWithVariable* GetSelectionName() const { return mName; }

private:
    GvvLineEditWithVariable* mName;
};
