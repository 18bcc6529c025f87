/*
 * Shows a word-wrapped note and nothing to edit. No handler is registered here, so the visitor is
 * just passed on to the base class.
 */
#include "ui/select-action-panes/GMOvSelectFontSubsetted.h"

#include "ui/GQUIStringConversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectFontSubsettedNote = 400099;

} // namespace

GMOvSelectFontSubsetted::GMOvSelectFontSubsetted(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* note = new QLabel(GetLocalizedQString(kSelectFontSubsettedNote), this);
    note->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(note);
    column->addStretch(1);
}

GMOvSelectFontSubsetted::~GMOvSelectFontSubsetted() = default;
