#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class QRadioButton;

// The page scaling factor: chosen automatically, set to a value or multiplied by one, and
// whether the effective sizes are kept. The automatic choice always keeps them.
class GMOvChangeScalingFactor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeScalingFactor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeScalingFactor() override;

    // The keep-values box is enabled only outside the automatic mode, and checked in it.
    void UpdateKeepEffectiveValues();

private:
    QRadioButton* mAutomatic = nullptr;
    GvvCheckBoxWithVariable* mKeepEffectiveValues = nullptr;
};
