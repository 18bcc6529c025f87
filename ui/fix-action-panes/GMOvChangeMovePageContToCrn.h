#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GalvCheckPaneConnector;
class QComboBox;

// Pushing the page content to a side or corner of a reference box less margins. The two side
// popups together stand for the one corner code the action keeps.
class GMOvChangeMovePageContToCrn : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMovePageContToCrn(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMovePageContToCrn() override;

private slots:
    void PopupMenu_MoveSelectionChanged();

private:
    QComboBox* mHorizontalSide;
    QComboBox* mVerticalSide;
    GalvCheckPaneConnector* mHorizontalConnector;
    GalvCheckPaneConnector* mVerticalConnector;
};
