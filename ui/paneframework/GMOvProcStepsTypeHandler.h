#pragma once

#include "core/text/GBuffer.h"
#include "ui/paneframework/GalvPaneHandler.h"

class GMOvProcStepsType;

// The processing-steps type chooser bound to its string setting. It also reads the group
// setting, to show the group's page, but never writes it.
class GMOvProcStepsTypeHandler : public GalvPaneHandler {
public:
    GMOvProcStepsTypeHandler(const GBuffer& groupKey, const GBuffer& typeKey,
                             GMOvProcStepsType* type);
    ~GMOvProcStepsTypeHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GMOvProcStepsType* mType;
    GBuffer mGroupKey;
};
