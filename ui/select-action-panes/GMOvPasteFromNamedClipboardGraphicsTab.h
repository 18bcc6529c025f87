#pragma once

#include <QWidget>

class GMOvVisitorPane;
class GOVisitorBase;

// The "Graphics" page of the paste pane: the clipboard to paste from, among the names the run's
// clipboard holds, and whether the clipboard is emptied after the paste. The handlers belong to
// the owning pane.
class GMOvPasteFromNamedClipboardGraphicsTab : public QWidget {
public:
    GMOvPasteFromNamedClipboardGraphicsTab(GOVisitorBase* visitor, QWidget* parent,
                                           GMOvVisitorPane* pane);
    ~GMOvPasteFromNamedClipboardGraphicsTab() override;
};
