/*
 * Builds a pane that shows one localized explanation and offers no input. No handler is added and
 * the visitor is only passed on to the base class, so this class itself neither reads nor stores a
 * setting.
 */
#include "ui/fix-action-panes/GMOvChangeSelectionToForm.h"

#include "ui/GQUIStringConversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectionToFormText = 5300550; // three lines

} // namespace

GMOvChangeSelectionToForm::GMOvChangeSelectionToForm(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kSelectionToFormText), this);
    explanation->setObjectName(QStringLiteral("Explanation"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(explanation);
    // The stretch here and the one below the row take the spare space, which keeps the text at the
    // top left.
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
}

GMOvChangeSelectionToForm::~GMOvChangeSelectionToForm() = default;
