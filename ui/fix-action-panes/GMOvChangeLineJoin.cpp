/*
 * Shows three line join styles through the shared line style builder, which is given the title,
 * the rows and the key "LineJoin".
 */
#include "ui/fix-action-panes/GMOvChangeLineJoin.h"

#include "core/text/GBuffer.h"
#include "ui/fix-action-panes/GMOvLineStyleChoice.h"

namespace {

// Each row pairs an image file with the id of its text.
const GMOvLineStyleRow kJoins[3] = {
    {"GMOv_non-boldedcorner.png", 470101},
    {"GMOv_semi-boldedcorner.png", 470102},
    {"GMOv_boldedcorner.png", 470103},
};

} // namespace

GMOvChangeLineJoin::GMOvChangeLineJoin(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildLineStyleChoice(this, 470100, kJoins, GBuffer("LineJoin"));
}

GMOvChangeLineJoin::~GMOvChangeLineJoin() = default;
