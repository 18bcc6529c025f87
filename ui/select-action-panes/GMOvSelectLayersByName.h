#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Selection of layers by a test of their name.
class GMOvSelectLayersByName : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectLayersByName(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectLayersByName() override;

private slots:
    void PopupMenu_EqualsSelectionChanged(int inIndex);

private:
    QComboBox* mComparison;
};
