#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Selection of layers by their print usage.
class GMOvSelectLayersByUsage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectLayersByUsage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectLayersByUsage() override;

    QComboBox* GetUsage() const { return mUsage; }

private:
    QComboBox* mUsage;
};
