#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The print usage a layer must have.
class GMOvCheckLayerUsage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckLayerUsage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckLayerUsage() override;

    QComboBox* GetUsage() const { return mUsage; }

private:
    QComboBox* mUsage;
};
