/*
 * Shows one localized note and adds no handler, so the pane itself binds no setting.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveBlendModes.h"

#include "ui/GQUIStringConversion.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int32_t kChangeRemoveBlendModesNote = 5300880;

} // namespace

GMOvChangeRemoveBlendModes::GMOvChangeRemoveBlendModes(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* note = new QLabel(GetLocalizedQString(kChangeRemoveBlendModesNote), this);
    note->setObjectName(QStringLiteral("RemoveBlendModesNote"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(note);
    // The stretch follows the label and takes the spare width, which keeps the note at the leading
    // edge.
    row->addStretch(0);
}

GMOvChangeRemoveBlendModes::~GMOvChangeRemoveBlendModes() = default;
