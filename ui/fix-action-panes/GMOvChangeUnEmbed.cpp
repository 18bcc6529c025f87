/*
 * Shows one check box and binds it to its setting key through a handler, with no slots or state of
 * its own.
 */
#include "ui/fix-action-panes/GMOvChangeUnEmbed.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeUnEmbedFailIfUnsafe = 473270;

} // namespace

GMOvChangeUnEmbed::GMOvChangeUnEmbed(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* failIfUnsafe =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeUnEmbedFailIfUnsafe), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(failIfUnsafe);
    // The stretch takes the spare height, so the check box stays at the top of a taller pane.
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("FailIfUnsafe"), failIfUnsafe));
}

GMOvChangeUnEmbed::~GMOvChangeUnEmbed() = default;
