#pragma once

#include "core/text/GBuffer.h"
#include "ui/paneframework/GalvPaneHandler.h"

class GMOvHTOValuePane;

// The halftone-origin pane bound to its three settings at once: X and Y (doubles, each may stand
// for a variable) and the coordinate system (a long). Any change writes all three. The handler
// has no key of its own: the pane's parts have theirs.
class GalvHTOValuePaneHandler : public GalvPaneHandler {
public:
    GalvHTOValuePaneHandler(const GBuffer& xKey, const GBuffer& yKey,
                            const GBuffer& coordinateSystemKey, GMOvHTOValuePane* pane);
    ~GalvHTOValuePaneHandler() override;

    bool HandlesWidget(const QObject* sender) const override;
    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;
    bool GetKeyForWidget(const QObject* sender, GBuffer& key) const override;

private:
    GBuffer mXKey;
    GBuffer mYKey;
    GBuffer mCoordinateSystemKey;
    GMOvHTOValuePane* mPane;
};
