#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QTabWidget;

// Pasting what a copy action earlier in the list put into a clipboard: which clipboard, the
// foreground or background, the region the copies go in, how they repeat and where they are
// placed. The tab last shown is kept with the visitor, so its next pane opens on it.
class GMOvPasteFromNamedClipboard : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvPasteFromNamedClipboard(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvPasteFromNamedClipboard() override;

private slots:
    void currentTabChanged(int inIndex);

private:
    QTabWidget* mTabs = nullptr;
};
