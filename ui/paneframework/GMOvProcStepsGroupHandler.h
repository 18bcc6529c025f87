/*
 * Declares a pane handler that carries one string setting to and from its chooser.
 */
#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class GMOvProcStepsGroup;

// The processing-steps group chooser bound to its string setting.
class GMOvProcStepsGroupHandler : public GalvPaneHandler {
public:
    GMOvProcStepsGroupHandler(const GBuffer& key, GMOvProcStepsGroup* group);
    ~GMOvProcStepsGroupHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    // Same widget the base receives, kept by concrete type; the destructor doesn't delete it.
    GMOvProcStepsGroup* mGroup;
};
