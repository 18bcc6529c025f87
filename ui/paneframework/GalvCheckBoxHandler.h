#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class GvvCheckBoxWithVariable;

// A check box bound to a bool setting. The partial state, shown while a variable stands for the
// box, writes true.
class GalvCheckBoxHandler : public GalvPaneHandler {
public:
    GalvCheckBoxHandler(const GBuffer& key, GvvCheckBoxWithVariable* checkBox);
    ~GalvCheckBoxHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GvvCheckBoxWithVariable* mCheckBox;
};
