#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Selection of the objects in the layers whose name passes a test.
class GMOvSelectContentsByLayerName : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectContentsByLayerName(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectContentsByLayerName() override;

private slots:
    void PopupMenu_EqualsSelectionChanged(int inIndex);

private:
    QComboBox* mComparison;
};
