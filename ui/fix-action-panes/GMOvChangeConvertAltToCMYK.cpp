/*
 * Offers a single check box and ties it to the IgnoreGray key through a check box handler, so the
 * pane keeps no state of its own.
 */
#include "ui/fix-action-panes/GMOvChangeConvertAltToCMYK.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kAltToCMYKIgnoreGray = 492721;

} // namespace

GMOvChangeConvertAltToCMYK::GMOvChangeConvertAltToCMYK(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* ignoreGray = new GvvCheckBoxWithVariable(GetLocalizedQString(kAltToCMYKIgnoreGray), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ignoreGray);
    column->addStretch(0);
    // The key must match the visitor's setting exactly, as it is the only link between the two.
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreGray"), ignoreGray));
}

GMOvChangeConvertAltToCMYK::~GMOvChangeConvertAltToCMYK() = default;
