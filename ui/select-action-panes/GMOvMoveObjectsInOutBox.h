#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class QComboBox;

// The actions that move objects into, or out of, a page box or the printing area. The pane
// writes "PageBox" and "UsePrintingArea" itself: a box clears the printing area, the printing
// area keeps the last box.
class GMOvMoveObjectsInBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvMoveObjectsInBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvMoveObjectsInBox() override;

private slots:
    void PopupMenu_PageBoxSelectionChanged(int inIndex);

private:
    QComboBox* mPageBox;
};

class GMOvMoveObjectsOutBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvMoveObjectsOutBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvMoveObjectsOutBox() override;

private slots:
    void PopupMenu_PageBoxSelectionChanged(int inIndex);

private:
    QComboBox* mPageBox;
};
