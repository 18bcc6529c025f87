/*
 * Builds a pane with a single check box, tied by a handler to the "CheckRemovedBySubsetting"
 * setting.
 */
#include "ui/check-action-panes/GMOvCheckMissingCharacters.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckMissingCharactersRemoved = 5203060;

} // namespace

GMOvCheckMissingCharacters::GMOvCheckMissingCharacters(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* removed =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckMissingCharactersRemoved), this);
    // The row has no parent when it is made; addLayout below hands it to the column. The stretches
    // in the row and the column keep the box at its natural size in the leading top corner.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(removed);
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckRemovedBySubsetting"), removed));
}

GMOvCheckMissingCharacters::~GMOvCheckMissingCharacters() = default;
