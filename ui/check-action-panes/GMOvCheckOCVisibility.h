#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Checks of the default visibility and of the presence in the layer configuration, for the
// layers an earlier action selected or for those whose name passes a test. Which of the two is
// read once, when the pane is built.
class GMOvCheckOCVisibility : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckOCVisibility(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckOCVisibility() override;

private slots:
    void PopupMenu_EqualsSelectionChanged(int inIndex);

private:
    // Only when the layers are chosen by name.
    QComboBox* mComparison;
};
