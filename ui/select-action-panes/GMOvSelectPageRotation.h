#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Selects pages turned by one of the four right angles.
class GMOvSelectPageRotation : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageRotation(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageRotation() override;

    QComboBox* GetAngle() const { return mAngle; }

private:
    QComboBox* mAngle;
};
