#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The repair check: whether the document needs or doesn't need repair when it is opened.
class GMOvCheckDocFlagsRepair : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocFlagsRepair(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocFlagsRepair() override;

    QComboBox* GetState() const { return mState; }

private:
    QComboBox* mState;
};
