/*
 * Translates between anchor positions and the control's point masks, using one table for both
 * directions, and binds the control to the setting.
 */
#include "ui/paneframework/GalvNinePointControlHandler.h"

#include "ui/GQUINinePointControl.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"

namespace {

// Indexed by the position value.
constexpr int32_t kPositionMasks[9] = {
    GQUINinePointControl::kCentre,       GQUINinePointControl::kBottomLeft,
    GQUINinePointControl::kTopLeft,      GQUINinePointControl::kBottomRight,
    GQUINinePointControl::kTopRight,     GQUINinePointControl::kMiddleLeft,
    GQUINinePointControl::kTopCentre,    GQUINinePointControl::kMiddleRight,
    GQUINinePointControl::kBottomCentre,
};

} // namespace

// The range test keeps the index inside the nine entries. Position 2 gives kTopLeft; 0, -1 and 9
// give kCentre.
int32_t PositionToNinePointMask(int32_t position) {
    if (position < 1 || position > 8)
        return GQUINinePointControl::kCentre;
    return kPositionMasks[position];
}

GPositionSupport::Position NinePointMaskToPosition(int32_t mask) {
    // The index found is the result, so the table's order must follow the numbering of
    // GPositionSupport::Position: kTopLeft is found at 2 and becomes position 2.
    for (int32_t position = 0; position < 9; ++position)
        if (kPositionMasks[position] == mask)
            return static_cast<GPositionSupport::Position>(position);
    return GPositionSupport::kCentre;
}

GalvNinePointControlHandler::GalvNinePointControlHandler(const GBuffer& key,
                                                         GQUINinePointControl* control)
    : GalvPaneHandler(key, control), mControl(control) {}

GalvNinePointControlHandler::~GalvNinePointControlHandler() = default;

void GalvNinePointControlHandler::Connect(GMOvVisitorPane* pane) {
    QObject::connect(mControl, SIGNAL(ValueChanged()), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvNinePointControlHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    const int32_t mask =
        PositionToNinePointMask(ReadChoiceSetting<GPositionSupport::Position>(visitor, GetKey()));
    mControl->SetValue(mask, mask);
}

void GalvNinePointControlHandler::WriteToVisitor(GOVisitorBase* visitor) {
    int32_t referencePoint = 0;
    int32_t objectPoint = 0;
    mControl->GetValue(referencePoint, objectPoint);
    // Only the reference point is stored. If the two points differ, the object point is dropped,
    // and the next read sets both to the reference point.
    WriteChoiceSetting(visitor, GetKey(), NinePointMaskToPosition(referencePoint));
}
