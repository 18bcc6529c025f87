#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Removal of empty layers: the selected ones, or those whose name passes a test. Which of the two
// is read once, when the pane is built.
class GMOvRemoveEmptyLayers : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvRemoveEmptyLayers(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvRemoveEmptyLayers() override;

private slots:
    void PopupMenu_EqualsSelectionChanged(int inIndex);

private:
    // Only when the layers are chosen by name.
    QComboBox* mComparison;
};
