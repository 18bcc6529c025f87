/*
 * A pane around one usage combo box, set once in the constructor and reachable from outside
 * through GetUsage.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The print usage a layer gets.
class GMOvChangeLayerUsage : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeLayerUsage(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeLayerUsage() override;

    QComboBox* GetUsage() const { return mUsage; }

private:
    QComboBox* mUsage;
};
