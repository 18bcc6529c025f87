#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The permission checks, one pane for all nine: which permission the document must or must not
// grant.
class GMOvCheckDocPermissions : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocPermissions(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocPermissions() override;

    QComboBox* GetPermission() const { return mPermission; }
    QComboBox* GetState() const { return mState; }

private:
    QComboBox* mPermission;
    QComboBox* mState;
};
