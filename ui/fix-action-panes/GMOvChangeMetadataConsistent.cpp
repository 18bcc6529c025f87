/*
 * Builds a pane with one check box and ties it to the flag "AllowMultipleAuthors" through a check
 * box handler, so the pane needs no slot or member of its own.
 */
#include "ui/fix-action-panes/GMOvChangeMetadataConsistent.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeMetadataConsistentCreatorsText = 5203160;

} // namespace

GMOvChangeMetadataConsistent::GMOvChangeMetadataConsistent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* creators = new GvvCheckBoxWithVariable(
        GetLocalizedQString(kChangeMetadataConsistentCreatorsText), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(creators);
    // Takes the spare height, so that the check box stays at the top of a tall pane.
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("AllowMultipleAuthors"), creators));
}

GMOvChangeMetadataConsistent::~GMOvChangeMetadataConsistent() = default;
