#pragma once

#include <QWidget>

class GMOvVisitorPane;
class GOVisitorBase;

// The "Attributes" page of the paste pane: the pasted objects in the page's foreground or
// background, and whether the copies share one XObject. The handlers belong to the owning pane.
class GMOvPasteFromNamedClipboardAttributesTab : public QWidget {
public:
    GMOvPasteFromNamedClipboardAttributesTab(GOVisitorBase* visitor, QWidget* parent,
                                             GMOvVisitorPane* pane);
    ~GMOvPasteFromNamedClipboardAttributesTab() override;
};
