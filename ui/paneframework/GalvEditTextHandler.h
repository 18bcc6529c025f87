#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class QTextEdit;

// A multi-line text field bound to a text setting.
class GalvEditTextHandler : public GalvPaneHandler {
public:
    GalvEditTextHandler(const GBuffer& key, QTextEdit* textEdit);
    ~GalvEditTextHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    QTextEdit* mTextEdit;
};
