/*
 * Puts a localized label and a name field in one row and ties the field to the visitor's
 * "SelectionName" setting through a handler, all in the constructor.
 */
#include "ui/select-action-panes/GMOvSelectSave.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSaveSelectionAsText = 5203910;

} // namespace

GMOvSelectSave::GMOvSelectSave(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mName = new GvvLineEditWithVariable(this);
    mName->setObjectName(QStringLiteral("SelectionName"));
    mName->setFixedWidth(250);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSaveSelectionAsText), this));
    row->addWidget(mName, 1);
    row->addStretch(0);
    // Built with the pane as its parent, this layout becomes the pane's own; the row has no parent
    // until addLayout hands it over.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("SelectionName"), mName));
}

GMOvSelectSave::~GMOvSelectSave() = default;
