/*
 * Shows a single check box with a long label and binds it to the
 * "CreateSeparationFromDeviceNSpace" setting.
 */
#include "ui/fix-action-panes/GMOvChangeFixMissingColorants.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvMultilinedCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kFixMissingColorantsCreate = 5203960;
constexpr int kFixMissingColorantsWidth = 370;

} // namespace

GMOvChangeFixMissingColorants::GMOvChangeFixMissingColorants(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // This widget wraps a check box rather than being one, so two objects are in play: the layout
    // below takes the wrapper, while the handler takes the inner box from GetCheckBox().
    auto* create = new GvvMultilinedCheckBoxWithVariable(
        kFixMissingColorantsWidth, GetLocalizedQString(kFixMissingColorantsCreate), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(create);
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("CreateSeparationFromDeviceNSpace"),
                                       create->GetCheckBox()));
}

GMOvChangeFixMissingColorants::~GMOvChangeFixMissingColorants() = default;
