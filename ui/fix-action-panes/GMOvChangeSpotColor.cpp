/*
 * Builds a pane with one check box and binds it to the IfAlternateIsCMYKOrGray setting.
 */
#include "ui/fix-action-panes/GMOvChangeSpotColor.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kSpotColorRestrictionText = 410591;

} // namespace

GMOvChangeSpotColor::GMOvChangeSpotColor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* restriction =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSpotColorRestrictionText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(restriction);
    column->addStretch(1);
    // The key is the link between the box and the stored setting, so changing its spelling would
    // detach the box from values already saved under it. The label can change freely.
    AddHandler(new GalvCheckBoxHandler(GBuffer("IfAlternateIsCMYKOrGray"), restriction));
}

GMOvChangeSpotColor::~GMOvChangeSpotColor() = default;
