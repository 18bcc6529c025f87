#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class GMOvRenderedPane;
class GOColorPatchContents;

// Binds a rendered pane's colour patch to a colour setting (GOColorSpec). The setting takes no
// variable. Once connected, every new patch handed to the pane writes the patch colour back.
class GalvAcroRenderedPaneHandler : public GalvPaneHandler {
public:
    // Hands the patch (borrowed) to the pane at once.
    GalvAcroRenderedPaneHandler(const GBuffer& key, GMOvRenderedPane* pane,
                                GOColorPatchContents* patch);
    ~GalvAcroRenderedPaneHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    // A colour without colour space leaves the patch as it was.
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GMOvRenderedPane* mPane;
};
