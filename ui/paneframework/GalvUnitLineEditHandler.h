#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class GvvUnitSpinBoxWithVariable;

// A length field bound to a number setting in points. Its line edit counts as the field, so a
// variable chosen there is bound under the handler's key.
class GalvUnitLineEditHandler : public GalvPaneHandler {
public:
    GalvUnitLineEditHandler(const GBuffer& key, GvvUnitSpinBoxWithVariable* spinBox);
    ~GalvUnitLineEditHandler() override;

    bool HandlesWidget(const QObject* sender) const override;
    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GvvUnitSpinBoxWithVariable* mSpinBox;
};
