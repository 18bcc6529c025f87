#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The embed-font fix: embeds a subset (1038) or the complete program (1034). The choice is the
// action's id itself, so the pane turns one kind of the fix into the other.
class GMOvEmbedFont : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvEmbedFont(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvEmbedFont() override;

private slots:
    void WriteVisitor();

private:
    QComboBox* mWay;
};
