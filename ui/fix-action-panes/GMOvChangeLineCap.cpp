/*
 * Shows three line cap styles through the shared line style builder, which is given the title, the
 * rows and the key "LineCap".
 */
#include "ui/fix-action-panes/GMOvChangeLineCap.h"

#include "core/text/GBuffer.h"
#include "ui/fix-action-panes/GMOvLineStyleChoice.h"

namespace {

// Each row pairs an image file with the id of its text.
const GMOvLineStyleRow kCaps[3] = {
    {"GMOv_squarelinecaps.png", 470001},
    {"GMOv_roundedlinecaps.png", 470002},
    {"GMOv_extendedsquarecaps.png", 470003},
};

} // namespace

GMOvChangeLineCap::GMOvChangeLineCap(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildLineStyleChoice(this, 470000, kCaps, GBuffer("LineCap"));
}

GMOvChangeLineCap::~GMOvChangeLineCap() = default;
