#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class GMOvMutatorColorLineEdit;

// Binds a colour percentage field to a double setting, which a variable may stand for.
class GalvColorLineEditHandler : public GalvPaneHandler {
public:
    GalvColorLineEditHandler(const GBuffer& key, GMOvMutatorColorLineEdit* widget);
    ~GalvColorLineEditHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GMOvMutatorColorLineEdit* mField;
};
