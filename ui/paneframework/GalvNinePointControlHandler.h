#pragma once

#include "core/geometry/GPositionSupport.h"
#include "ui/paneframework/GalvPaneHandler.h"

class GQUINinePointControl;

// The control's point bit of an anchor position; a value outside 1-8 gives the centre's bit.
int32_t PositionToNinePointMask(int32_t position);
// The anchor position of a point bit; a bit the control does not know gives the centre.
GPositionSupport::Position NinePointMaskToPosition(int32_t mask);

// A nine-point control bound to an anchor-position setting, both of its points standing for the
// one position.
class GalvNinePointControlHandler : public GalvPaneHandler {
public:
    GalvNinePointControlHandler(const GBuffer& key, GQUINinePointControl* control);
    ~GalvNinePointControlHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GQUINinePointControl* mControl;
};
